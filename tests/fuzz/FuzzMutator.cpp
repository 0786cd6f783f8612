/*
 * Turns an input into a slightly different one, working on the parsed document when it is JSON and
 * on the raw bytes otherwise or now and then. Learn collects keys and short texts from the seeds,
 * and both kinds of mutation draw on that dictionary beside the fixed lists below. Mutate picks
 * the path and the number of steps, and each step picks a place and an edit at random. All choices
 * come from the one generator, so within one build the same seed and the same sequence of calls
 * give the same outputs.
 */
#include "tests/fuzz/FuzzMutator.h"

#include <algorithm>
#include <set>

#include "engine/core/JsonText.h"

using nlohmann::json;

namespace {

// Numbers at the edges of what loaders, the physics and the store accept: int and float
// limits, the world and size ranges, the nesting and time caps, and past them.
const char* const kNumbers[] = {"0",
                                "-0.0",
                                "1",
                                "-1",
                                "0.5",
                                "2",
                                "63",
                                "64",
                                "65",
                                "255",
                                "256",
                                "1000",
                                "1000.5",
                                "10000",
                                "10001",
                                "-10001",
                                "3600",
                                "3601",
                                "1e6",
                                "1e9",
                                "1e15",
                                "1e30",
                                "-1e30",
                                "1e38",
                                "3.5e38",
                                "1e39",
                                "-1e39",
                                "1e300",
                                "-1e300",
                                "1e-30",
                                "1e-45",
                                "1e-7",
                                "2147483647",
                                "2147483648",
                                "-2147483648",
                                "-2147483649",
                                "4294967295",
                                "4294967296",
                                "9223372036854775807",
                                "-9223372036854775808",
                                "18446744073709551615",
                                "1e999",
                                "-1e999"};

// Values of other kinds, for "a wrong type anywhere".
const char* const kValues[] = {"null",
                               "true",
                               "false",
                               "\"\"",
                               "\"x\"",
                               "[]",
                               "{}",
                               "[0]",
                               "[0, 0]",
                               "[1e30, -1e30]",
                               "[0, 0, 0]",
                               "[[0, 0]]",
                               "{\"type\": \"x\"}",
                               "\"#ZZZZZZ\"",
                               "\"#FF00FFAA\"",
                               "[\"x\"]",
                               "{\"name\": 5}",
                               "[null]"};

// Byte-level insertions: syntax that breaks, comments, bytes that are not UTF-8.
const char* const kTokens[] = {"{",       "}",  "[",  "]",  ",",  ":",    "\"",   "\\u0000",
                               "\\ud800", "/*", "*/", "//", "\n", "\xff", "\xc3", "\xed\xa0\x80",
                               "1e999",   "-",  "e",  "."};

}  // namespace

FuzzMutator::FuzzMutator(std::uint64_t seed) : rng_(seed) {
    // The fixed tokens and numbers go in first and keep their place at the front, because Learn
    // cuts the list back to exactly this part. It also means the list is not empty before the
    // first Learn.
    for (const char* t : kTokens) tokens_.emplace_back(t);
    for (const char* n : kNumbers) tokens_.emplace_back(n);
}

// Merges the new words into the old ones through sets, so repeated calls add no duplicates and the
// order does not depend on the walk. Text that does not parse leaves the dictionary as it was.
void FuzzMutator::Learn(std::string_view seed) {
    std::string error;
    auto doc = engine::ParseJsonText(seed, "seed", error);
    if (!doc) return;
    std::set<std::string> keys(keys_.begin(), keys_.end()), texts(texts_.begin(), texts_.end());
    // An explicit stack instead of recursion, so a deeply nested seed does not use up the call
    // stack in this walk.
    std::vector<const json*> todo = {&*doc};
    while (!todo.empty()) {
        const json* j = todo.back();
        todo.pop_back();
        if (j->is_object()) {
            for (auto it = j->begin(); it != j->end(); ++it) {
                keys.insert(it.key());
                todo.push_back(&it.value());
            }
        } else if (j->is_array()) {
            for (const json& e : *j) todo.push_back(&e);
        } else if (j->is_string() && j->get_ref<const std::string&>().size() < 64) {
            // Only texts under 64 bytes get here; longer ones are left out of the dictionary.
            texts.insert(j->get<std::string>());
        }
    }
    keys_.assign(keys.begin(), keys.end());
    texts_.assign(texts.begin(), texts.end());
    // Drops the keys of earlier calls before adding the merged set, or they would pile up. With 20
    // tokens and 43 numbers the list goes back to 63 entries. Keys are quoted but not escaped,
    // since they are only spliced into raw bytes.
    tokens_.resize(std::size(kTokens) + std::size(kNumbers));
    for (const std::string& k : keys_) tokens_.push_back("\"" + k + "\"");
}

json FuzzMutator::Interesting() {
    // Half the picks are numbers, a quarter values of other kinds and a quarter learned texts.
    // While no text is known, that last quarter gives numbers too.
    const std::size_t pick = Below(4);
    std::string text;
    if (pick == 0)
        text = kValues[Below(std::size(kValues))];
    else if (pick == 1 && !texts_.empty())
        return texts_[Below(texts_.size())];
    else
        text = kNumbers[Below(std::size(kNumbers) - 2)];  // "1e999" does not parse
    // parse throws on text it rejects and nothing here catches it, so kValues must hold valid JSON
    // and the numbers out of range must stay the last two of kNumbers.
    return json::parse(text);
}

const std::string& FuzzMutator::Token() {
    return tokens_[Below(tokens_.size())];
}

// Makes one edit at a random node. False means the edit drawn does not fit the node, such as a
// removal at the root, and the document is untouched. The node list is rebuilt on each call
// because an edit can leave its pointers dangling.
bool FuzzMutator::MutateTree(json& doc, const json* other) {
    // Every node, with its parent (null for the root) for deletions.
    struct Node {
        json* node;
        json* parent;
    };
    std::vector<Node> nodes = {{&doc, nullptr}};
    // The list grows while it is walked, so it is indexed rather than iterated. The limit is
    // checked between nodes, so one wide list or object can still carry it past 20000.
    for (std::size_t i = 0; i < nodes.size() && nodes.size() < 20000; ++i) {
        json* j = nodes[i].node;
        if (j->is_object())
            for (auto& [k, v] : j->items()) nodes.push_back({&v, j});
        else if (j->is_array())
            for (json& e : *j) nodes.push_back({&e, j});
    }
    // Returns a copy, not a reference: the caller may assign it to a node that lies inside the
    // part chosen.
    auto randomNode = [&](const json& tree) -> json {
        std::vector<const json*> all = {&tree};
        for (std::size_t i = 0; i < all.size() && all.size() < 20000; ++i) {
            if (all[i]->is_structured())
                for (const json& e : *all[i]) all.push_back(&e);
        }
        return *all[Below(all.size())];
    };
    Node n = nodes[Below(nodes.size())];
    json& j = *n.node;
    switch (Below(9)) {
        case 0:  // a value of another kind, or an edge number
            j = Interesting();
            return true;
        case 1:  // a number pushed to an extreme
            if (!j.is_number()) return false;
            switch (Below(4)) {
                case 0:
                    // The number goes through double, so an integer comes out as floating point: 5
                    // turns into -5.0 here, 50000000000.0 or 6.0 in the cases below.
                    j = -j.get<double>();
                    break;
                case 1:
                    j = j.get<double>() * 1e10;
                    break;
                case 2:
                    j = j.get<double>() + 1;
                    break;
                default:
                    j = Interesting();
                    break;
            }
            return true;
        case 2:  // a part removed
            if (!n.parent) return false;
            if (n.parent->is_object()) {
                // A node does not know its key or index, so it is found again by address. The
                // return right after erase matters, as the iterator is no longer valid.
                for (auto it = n.parent->begin(); it != n.parent->end(); ++it)
                    if (&it.value() == n.node) {
                        n.parent->erase(it);
                        return true;
                    }
            } else {
                for (std::size_t i = 0; i < n.parent->size(); ++i)
                    if (&(*n.parent)[i] == n.node) {
                        n.parent->erase(i);
                        return true;
                    }
            }
            return false;
        case 3:  // an entry of a list repeated
            if (!j.is_array() || j.empty()) return false;
            {
                // Copied first, because push_back can move the list's storage and a reference into
                // it would dangle. Half the time 1 to 4 copies are added, otherwise 1 to 200.
                const json copy = j[Below(j.size())];
                for (std::size_t k = 1 + Below(Below(2) ? 4 : 200); k > 0; --k) j.push_back(copy);
            }
            return true;
        case 4:  // a key of the game added or a key renamed to one
            if (!j.is_object() || keys_.empty()) return false;
            // An empty object has no key to rename, so it gets an added one; this also keeps Below
            // from being called with 0.
            if (Below(2) || j.empty()) {
                j[keys_[Below(keys_.size())]] = Below(2) ? Interesting() : randomNode(doc);
            } else {
                // The value is taken out before erase destroys the entry. If the new key is
                // already present its value is replaced, so the object can end up one entry
                // shorter.
                auto it = std::next(j.begin(), static_cast<long>(Below(j.size())));
                json value = it.value();
                j.erase(it);
                j[keys_[Below(keys_.size())]] = std::move(value);
            }
            return true;
        case 5:  // nested deeper: in lists or as children, past the caps sometimes
        {
            // Two times in three this gives 1 to 8 levels, otherwise 60 to 359.
            const std::size_t levels = Below(3) ? 1 + Below(8) : 60 + Below(300);
            json wrapped = std::move(j);
            for (std::size_t k = 0; k < levels; ++k) {
                if (Below(2)) {
                    wrapped = json::array({std::move(wrapped)});
                } else {
                    // A round of this kind nests two deep, the object and its list of children, so
                    // 100 of them add 200 levels of JSON.
                    json o = {{"name", "n"}, {"children", json::array()}};
                    o["children"].push_back(std::move(wrapped));
                    wrapped = std::move(o);
                }
            }
            j = std::move(wrapped);
            return true;
        }
        case 6:  // a part of this input or of another put here
            // The part may be an ancestor of this node, which then holds a copy of the tree around
            // it.
            j = other && Below(2) ? randomNode(*other) : randomNode(doc);
            return true;
        case 7:  // a text of the game (a component type, a prefab, a layer...)
            if (texts_.empty()) return false;
            j = texts_[Below(texts_.size())];
            return true;
        default:  // a list emptied or shuffled
            if (!j.is_array()) return false;
            if (Below(2))
                j = json::array();
            else
                std::shuffle(j.begin(), j.end(), rng_);
            return true;
    }
}

// Makes one edit on the bytes with no regard for syntax. An empty string can only grow, through a
// token or a piece of the other input; the remaining cases leave it empty.
void FuzzMutator::MutateBytes(std::string& s, const std::string& other) {
    // The end counts as a position too, so an insertion can append.
    const std::size_t at = s.empty() ? 0 : Below(s.size() + 1);
    switch (Below(7)) {
        case 0:
            if (!s.empty()) s[Below(s.size())] ^= static_cast<char>(1u << Below(8));
            break;
        case 1:
            if (!s.empty()) s[Below(s.size())] = static_cast<char>(Below(256));
            break;
        case 2:
            s.insert(at, Token());
            break;
        case 3:
            // erase stops at the end of the string, so position 8 and length 5 in 10 bytes remove
            // just 2.
            if (!s.empty())
                s.erase(Below(s.size()), 1 + Below(std::min<std::size_t>(s.size(), 64)));
            break;
        case 4:
            if (!s.empty()) {
                // The start lies before the end, so at least one byte remains and Below gets no 0.
                // substr makes a copy, so the string can be inserted into itself.
                const std::size_t from = Below(s.size());
                s.insert(at,
                         s.substr(from, 1 + Below(std::min<std::size_t>(s.size() - from, 256))));
            }
            break;
        case 5:
            if (!other.empty()) {
                const std::size_t from = Below(other.size());
                s.insert(at, other.substr(
                                 from, 1 + Below(std::min<std::size_t>(other.size() - from, 512))));
            }
            break;
        default:
            // Cuts the tail off at the position drawn: 0 empties the string and the full length
            // leaves it alone.
            s.resize(at);
            break;
    }
}

std::string FuzzMutator::Mutate(const std::string& input, const std::string& other,
                                std::size_t maxLen) {
    std::string out = input;
    const std::size_t count = 1 + Below(4);
    std::string error;
    auto doc = engine::ParseJsonText(out, "input", error);
    // An input that parses takes the tree path three times in four; the rest of the time its bytes
    // are edited like those of broken input.
    if (doc && Below(4) != 0) {
        auto second = engine::ParseJsonText(other, "other", error);
        bool changed = false;
        // The |= does not short-circuit, so all the steps run even after one has succeeded.
        for (std::size_t i = 0; i < count; ++i)
            changed |= MutateTree(*doc, second ? &*second : nullptr);
        // Written out again only after an edit took hold; if none fitted, the input's own text and
        // layout are returned.
        if (changed) out = engine::DumpJson(*doc, Below(2) ? -1 : 1);
    } else {
        for (std::size_t i = 0; i < count; ++i) MutateBytes(out, other);
    }
    // Nesting and repetition can grow the text a lot. The cut goes by bytes, so it can end in the
    // middle of a token or a character.
    if (out.size() > maxLen) out.resize(maxLen);
    return out;
}
