#pragma once
// A list of callbacks with connections that disconnect themselves when they go out of scope.
// Main thread only.
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Connection {
  public:
    Connection() = default;
    explicit Connection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
    Connection(Connection&& o) noexcept : disconnect_(std::move(o.disconnect_)) {
        o.disconnect_ = nullptr;
    }
    Connection& operator=(Connection&& o) noexcept {
        if (this != &o) {
            Disconnect();
            disconnect_ = std::move(o.disconnect_);
            o.disconnect_ = nullptr;
        }
        return *this;
    }
    ~Connection() { Disconnect(); }
    void Disconnect() {
        if (disconnect_) disconnect_();
        disconnect_ = nullptr;
    }

  private:
    std::function<void()> disconnect_;
};

template <class... Args>
class Signal {
  public:
    /// The callback stays connected while the returned Connection lives (it may outlive the
    /// signal).
    [[nodiscard]] Connection Connect(std::function<void(Args...)> fn) {
        auto slot = std::make_shared<Slot>(Slot{std::move(fn)});
        slots_->push_back(slot);
        std::weak_ptr<SlotList> weakList = slots_;
        std::weak_ptr<Slot> weakSlot = slot;
        return Connection([weakList, weakSlot] {
            auto s = weakSlot.lock();
            if (!s) return;
            s->connected = false;
            if (auto list = weakList.lock()) std::erase(*list, s);
        });
    }
    /// Calls the callbacks in connection order. One connected during the emit waits for the
    /// next emit; one disconnected during it (its owner may be gone) is not called.
    void Emit(Args... args) {
        auto copy = *slots_;
        for (auto& s : copy)
            if (s->connected) s->fn(args...);
    }
    std::size_t size() const { return slots_->size(); }

  private:
    struct Slot {
        std::function<void(Args...)> fn;
        bool connected = true;
    };
    using SlotList = std::vector<std::shared_ptr<Slot>>;
    std::shared_ptr<SlotList> slots_ = std::make_shared<SlotList>();
};

}  // namespace engine
