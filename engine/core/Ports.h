#pragma once
// Ports: how one module calls another that may not be there. A port is an interface `I` with a
// nested class `I::Inert` (derived from `I`, stateless) that behaves as "not installed". A
// provider installs itself for `I` and keeps the returned Connection; when the Connection goes
// (destroyed, moved over, or Disconnect), the provider is uninstalled. A caller asks for `I`
// and gets the installed provider or the inert default; it never tests whether one is there.
//
// Several providers of one port stack: the newest install is the one callers get, and when it
// goes the one installed before it is back (a scene's screen and the next scene's screen
// overlap during a scene switch). A fallback install sits below every other provider. Handles
// may outlive the registry (a component destroyed after its world): they then do nothing.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Signal.h"

namespace engine {

namespace detail {
/// A new small number per call (one per port type, from PortId).
std::size_t NextPortId();
template <class I>
std::size_t PortId() {
    static const std::size_t id = NextPortId();
    return id;
}
}  // namespace detail

class Ports {
  public:
    Ports() = default;
    Ports(const Ports&) = delete;
    Ports& operator=(const Ports&) = delete;

    /// Installs `provider` (not owned; it must outlive the handle) as I's port, above every
    /// provider installed before; uninstalled when the returned handle goes.
    template <class I>
    [[nodiscard]] Connection Install(I& provider) {
        return Add(detail::PortId<I>(), &provider, /*bottom=*/false);
    }
    /// As Install, but below every other provider of I: callers get `provider` only while no
    /// other is installed (a stand-in that must not hide the real module).
    template <class I>
    [[nodiscard]] Connection InstallFallback(I& provider) {
        return Add(detail::PortId<I>(), &provider, /*bottom=*/true);
    }
    /// I's current provider, or I's inert default (shared by every registry; never null).
    template <class I>
    I& Get() const {
        if (void* p = Top(detail::PortId<I>())) return *static_cast<I*>(p);
        static typename I::Inert inert;
        return inert;
    }

  private:
    struct Entry {
        std::uint64_t key;
        void* provider;
    };
    struct Table {
        std::vector<std::vector<Entry>> slots;  // by port id, bottom first
        std::uint64_t nextKey = 1;
    };

    Connection Add(std::size_t id, void* provider, bool bottom);
    void* Top(std::size_t id) const;

    std::shared_ptr<Table> table_ = std::make_shared<Table>();
};

}  // namespace engine
