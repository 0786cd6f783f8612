#pragma once
// Component types by name, for scene files.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class ComponentRegistry {
  public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    template <class T>
    void Register() {
        factories_[T::kTypeName] = [] { return std::make_unique<T>(); };
    }
    /// A new component of the named type, or null when the name is unknown.
    std::unique_ptr<Component> Create(const std::string& type) const {
        auto it = factories_.find(type);
        return it == factories_.end() ? nullptr : it->second();
    }
    bool Has(const std::string& type) const { return factories_.count(type) != 0; }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& [k, v] : factories_) out.push_back(k);
        return out;
    }

  private:
    std::map<std::string, Factory> factories_;
};

}  // namespace engine
