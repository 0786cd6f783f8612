/*
 * Logs each fault as an error of its own and reports whether there was one; an empty list logs
 * nothing and gives false.
 */
#include "src/levelplay/OwnFaults.h"

#include <string>

#include "engine/core/Faults.h"
#include "src/common/JDebug.h"

bool OwnFaults::Log(std::string_view type, const engine::Faults& faults, std::string_view then) {
    for (const engine::Fault& f : faults.list())
        JDebug::SetErrorMessage(std::string(type) + " on '" + f.object + "': field '" + f.field +
                                "': " + f.message + "; " + std::string(then));
    return !faults.empty();
}
