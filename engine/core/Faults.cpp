/*
 * Gathers faults of authored data and turns them into text. Collect walks the world's objects and
 * hands this collector to each component's Validate, which reports through Add or RequireIndex;
 * both append to one list, and Lines formats it in that order.
 */
#include "engine/core/Faults.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine {

std::string Fault::Text() const {
    return file + ": object '" + object + "' field '" + field + "': " + message;
}

Faults::Faults(std::string file) : file_(std::move(file)) {}

void Faults::Add(const Object* object, std::string field, std::string message) {
    list_.push_back(
        {file_, object ? object->Path() : std::string("-"), std::move(field), std::move(message)});
}

bool Faults::RequireIndex(const Object* object, std::string field, int index, std::string_view list,
                          std::size_t size) {
    // The sign is tested before the cast, because -1 as a size_t would be a huge number. An empty
    // list has no valid index.
    if (index >= 0 && static_cast<std::size_t>(index) < size) return true;
    Add(object, std::move(field),
        std::to_string(index) + " is outside " + std::string(list) + " (" + std::to_string(size) +
            (size == 1 ? " entry)" : " entries)"));
    return false;
}

void Faults::Collect(const World& world) {
    for (const auto& object : world.objects())
        for (const auto& component : object->components()) component->Validate(*this);
}

std::vector<std::string> Faults::Lines() const {
    std::vector<std::string> out;
    out.reserve(list_.size());
    for (const Fault& f : list_) out.push_back(f.Text());
    return out;
}

}  // namespace engine
