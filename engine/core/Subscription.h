#pragma once

#include <cstdint>
#include <memory>
#include <utility>

namespace engine {

// What an Event hands its subscriptions so they can remove their handler even
// after the event moved; when the event is gone the weak link reads empty.
class EventLink {
  public:
    virtual ~EventLink() = default;
    virtual void Unsubscribe(uint64_t id) = 0;
};

// The handle of one handler on an Event<...>. Unsubscribes when reset, reassigned
// or destroyed; outliving the event is harmless. Move-only.
class [[nodiscard]] Subscription {
  public:
    Subscription() = default;
    Subscription(std::weak_ptr<EventLink> link, uint64_t id) : _link(std::move(link)), _id(id) {}
    Subscription(Subscription&& other) noexcept
        : _link(std::move(other._link)), _id(std::exchange(other._id, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _link = std::move(other._link);
            _id = std::exchange(other._id, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (auto link = _link.lock()) {
            link->Unsubscribe(_id);
        }
        _link.reset();
        _id = 0;
    }
    // True while the handler is registered on a living event.
    bool Active() const { return _id != 0 && !_link.expired(); }

  private:
    std::weak_ptr<EventLink> _link;
    uint64_t _id = 0;
};

}  // namespace engine
