/*
 * Turns the --grant text into typed amounts and adds them to the balances, in two separate steps.
 * Parsing touches no balance and stops at the first bad pair, so a mistake in the last pair
 * discards the good ones before it. Applying checks the build variant before the first amount is
 * added.
 */
#include "src/devtools/Grant.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "src/common/JDebug.h"
#include "src/economy/CurrencyManager.h"
#include "src/economy/CurrencyTypeNames.h"
#include "src/levels/VersionControl.h"

namespace {

constexpr const char* kBalances = "Coin, Eraser, SlowTime or AutoMove";

}  // namespace

std::optional<std::vector<GrantAmount>> ParseGrant(std::string_view text, std::string& error) {
    std::vector<GrantAmount> grant;
    if (text.empty()) {
        error = "--grant needs Name=Amount pairs such as Coin=1000,Eraser=3";
        return std::nullopt;
    }
    std::size_t start = 0;
    // The `<=` gives a trailing comma one more pass: "Coin=5," has size 7, start becomes 7, and
    // the empty part is refused as not Name=Amount. Without that comma start ends at size + 1 and
    // the loop stops.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view part = text.substr(start, comma - start);
        std::string quoted = "'";
        quoted.append(part);
        quoted += '\'';
        const std::size_t equals = part.find('=');
        if (equals == std::string_view::npos) {
            error = "--grant: " + quoted + " is not Name=Amount";
            return std::nullopt;
        }
        const std::string_view name = part.substr(0, equals);
        const std::string_view number = part.substr(equals + 1);
        const auto type = CurrencyTypeFromName(name);
        // HandSkin is a currency type but not one of the balances in kBalances, so it is refused
        // like an unknown name.
        if (!type || *type == CurrencyType::HandSkin) {
            error = "--grant: " + quoted + ": '" + std::string(name) + "' is not a balance (" +
                    kBalances + ")";
            return std::nullopt;
        }
        std::int64_t amount = 0;
        auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), amount);
        // from_chars stops at the first character it cannot use, so the end check refuses "3x" and
        // "2.5"; a value beyond 64 bits fails through ec. A minus sign passes, a plus sign or
        // leading space does not.
        if (number.empty() || ec != std::errc() || end != number.data() + number.size()) {
            error = "--grant: " + quoted + ": '" + std::string(number) + "' is not a whole number";
            return std::nullopt;
        }
        if (std::any_of(grant.begin(), grant.end(),
                        [&](const GrantAmount& g) { return g.currencyType == *type; })) {
            error = "--grant: " + quoted + ": " + std::string(name) + " is given twice";
            return std::nullopt;
        }
        grant.push_back({*type, amount});
        start = comma + 1;
    }
    return grant;
}

bool ApplyGrant(const std::vector<GrantAmount>& grant, CurrencyManager& manager,
                std::ostream& err) {
    const VersionBuild build = VersionControl::Instance().CurrentBuild();
    if (build == VersionBuild::Production) {
        err << "zorvik: --grant works only in an Internal build; this build is "
            << VersionBuildName(build) << " (resources/VersionSetting.json)\n";
        return false;
    }
    for (const GrantAmount& g : grant) {
        manager.AddCurrency(g.currencyType, g.amount);
        JDebug::SetMessage("Granted " + std::to_string(g.amount) + " " +
                           CurrencyTypeName(g.currencyType));
    }
    return true;
}
