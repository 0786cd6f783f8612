#pragma once
// A list of callbacks with connections that disconnect themselves when they go out of scope.
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Connection {
public:
    Connection() = default;
    explicit Connection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
    Connection(Connection&& o) noexcept : disconnect_(std::move(o.disconnect_)) { o.disconnect_ = nullptr; }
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
    /// The callback stays connected while the returned Connection lives.
    [[nodiscard]] Connection Connect(std::function<void(Args...)> fn) {
        auto id = next_++;
        slots_->push_back({id, std::move(fn)});
        std::weak_ptr<std::vector<Slot>> weak = slots_;
        return Connection([weak, id] {
            if (auto s = weak.lock()) std::erase_if(*s, [id](const Slot& x) { return x.id == id; });
        });
    }
    void Emit(Args... args) {
        auto copy = *slots_;  // a callback may disconnect itself
        for (auto& s : copy) s.fn(args...);
    }
    std::size_t size() const { return slots_->size(); }

private:
    struct Slot {
        std::uint64_t id;
        std::function<void(Args...)> fn;
    };
    std::shared_ptr<std::vector<Slot>> slots_ = std::make_shared<std::vector<Slot>>();
    std::uint64_t next_ = 1;
};

}  // namespace engine
