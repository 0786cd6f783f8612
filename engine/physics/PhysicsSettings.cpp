/*
 * Reads layer names and collision lists from JSON and writes them to the world's layer table.
 * Names are read first, because a name's position in the list is its layer number and the
 * collision lists refer to layers by name. Everything is gathered in local containers until the
 * last check has passed.
 */
#include "engine/physics/PhysicsSettings.h"

#include <map>
#include <set>

#include "engine/core/JsonText.h"
#include "engine/core/World.h"

namespace engine {

using nlohmann::json;

bool LoadPhysicsSettings(World& world, const json& doc, std::string& error) {
    if (!doc.is_object()) {
        error = "expected an object with \"layers\" and \"collide\"";
        return false;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "layers" && it.key() != "collide" && it.key() != "comment") {
            error = "field '" + it.key() + "': unknown field";
            return false;
        }
    if (!doc.contains("layers") || !doc["layers"].is_array() || doc["layers"].empty()) {
        error = "field 'layers': expected a list of layer names";
        return false;
    }
    const json& list = doc["layers"];
    // Layer masks hold one bit per layer in 32 bits.
    if (list.size() > 32) {
        error = "field 'layers': at most 32 layers, found " + std::to_string(list.size());
        return false;
    }
    std::vector<std::string> names;
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string where = "field 'layers[" + std::to_string(i) + "]': ";
        if (!list[i].is_string() || list[i].get<std::string>().empty()) {
            error = where + "expected a layer name";
            return false;
        }
        std::string n = list[i].get<std::string>();
        if (std::find(names.begin(), names.end(), n) != names.end()) {
            error = where + "layer '" + n + "' is named twice";
            return false;
        }
        names.push_back(n);
    }
    auto indexOf = [&](const std::string& n) {
        auto it = std::find(names.begin(), names.end(), n);
        return it == names.end() ? -1 : static_cast<int>(it - names.begin());
    };
    std::map<int, std::set<int>> only;  // layer -> the layers it collides with
    if (doc.contains("collide")) {
        const json& c = doc["collide"];
        if (!c.is_object()) {
            error = "field 'collide': expected an object of layer name -> list of layer names";
            return false;
        }
        for (auto it = c.begin(); it != c.end(); ++it) {
            std::string where = "field 'collide." + it.key() + "': ";
            int a = indexOf(it.key());
            if (a < 0) {
                error = where + "unknown layer '" + it.key() + "'";
                return false;
            }
            if (!it.value().is_array()) {
                error = where + "expected a list of layer names";
                return false;
            }
            // Creates the entry even for an empty list, which leaves the layer colliding with
            // nothing; a layer with no entry accepts every other.
            auto& set = only[a];
            for (auto& v : it.value()) {
                int b = v.is_string() ? indexOf(v.get<std::string>()) : -1;
                if (b < 0) {
                    error = where + "unknown layer " + JsonBrief(v);
                    return false;
                }
                set.insert(b);
            }
        }
    }
    // No check can fail from here on, so the table is not left half replaced.
    LayerTable& table = world.layers();
    table.SetNames(names);
    for (int a = 0; a < 32; ++a)
        for (int b = a; b < 32; ++b) {
            // Both sides must agree. With Default 0, Scenery 1, Hand 2 and only "Hand":
            // ["Scenery"] given, pair (1, 2) collides, while (0, 2) does not because Hand leaves
            // out 0. Pair (2, 2) fails too: a listed layer must name itself to collide with
            // itself.
            bool aSees = !only.count(a) || only[a].count(b);
            bool bSees = !only.count(b) || only[b].count(a);
            table.SetCollides(a, b, aSees && bSees);
        }
    return true;
}

}  // namespace engine
