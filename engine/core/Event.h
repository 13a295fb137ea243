#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Check.h"
#include "engine/core/Subscription.h"

namespace engine {

// A multicast event: handlers subscribe and get a Subscription that removes them
// when it is reset or destroyed.
//
//   Event<int> OnLapChanged;
//   _lapSub = race.OnLapChanged.Subscribe([this](int lap) { ShowLap(lap); });
//   OnLapChanged.Raise(3);
//
// Raising with no subscribers does nothing. Handlers run in subscription order and
// may subscribe or unsubscribe any handler (also themselves) and raise the event
// again while it is raised: a handler added during a raise is first called by the
// next raise, a handler removed during a raise is not called after its removal.
// A handler may even destroy the event: the raise then ends after that handler.
template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    Event() : _state(std::make_shared<State>()) {}
    ~Event() { Clear(); }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Subscription Subscribe(Handler handler) {
        if (!SPLITSLOPE_CHECK(static_cast<bool>(handler), "an event handler must be callable")) {
            return {};  // raising it would throw
        }
        const uint64_t id = ++_state->nextId;
        _state->handlers.push_back(Entry{id, std::make_shared<Handler>(std::move(handler))});
        return Subscription(std::weak_ptr<EventLink>(_state), id);
    }

    void Raise(Args... args) {
        if (_state->handlers.empty()) {
            return;
        }
        // Held for the raise: a handler may destroy the event's owner.
        const std::shared_ptr<State> keep = _state;
        State& state = *keep;
        const size_t count = state.handlers.size();
        ++state.raising;
        for (size_t i = 0; i < count; ++i) {
            if (state.handlers[i].id == 0) {
                continue;
            }
            // Held for the call: the handler may unsubscribe itself (and its captures)
            // or subscribe others, which can move the list.
            const std::shared_ptr<Handler> handler = state.handlers[i].handler;
            (*handler)(args...);
        }
        if (--state.raising == 0 && state.removed) {
            state.Compact();
        }
    }
    void operator()(Args... args) { Raise(std::forward<Args>(args)...); }

    size_t SubscriberCount() const {
        size_t n = 0;
        for (const Entry& e : _state->handlers) {
            n += e.id != 0 ? 1 : 0;
        }
        return n;
    }
    bool HasSubscribers() const { return SubscriberCount() > 0; }
    // Removes every handler; their Subscriptions become inactive.
    void Clear() {
        for (Entry& e : _state->handlers) {
            e.id = 0;
        }
        _state->removed = true;
        if (_state->raising == 0) {
            _state->Compact();
        }
    }

  private:
    struct Entry {
        uint64_t id;
        std::shared_ptr<Handler> handler;
    };
    struct State final : EventLink {
        std::vector<Entry> handlers;
        uint64_t nextId = 0;
        int raising = 0;
        bool removed = false;

        void Unsubscribe(uint64_t id) override {
            for (Entry& e : handlers) {
                if (e.id == id) {
                    e.id = 0;
                    removed = true;
                    break;
                }
            }
            if (raising == 0 && removed) {
                Compact();
            }
        }
        void Compact() {
            std::erase_if(handlers, [](const Entry& e) { return e.id == 0; });
            removed = false;
        }
    };
    std::shared_ptr<State> _state;
};

}  // namespace engine
