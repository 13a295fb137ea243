#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

// The components the loop calls for one pass (Update, FixedUpdate, LateUpdate or
// the pending Start calls). Removal leaves a hole that is closed after the pass, so
// components may be added and removed while the list is walked: components added
// during a pass are first visited by the next pass.
class TickList {
  public:
    enum Kind : uint8_t { kUpdate = 0, kFixedUpdate = 1, kLateUpdate = 2, kStart = 3 };

    explicit TickList(Kind kind) : _kind(kind) {}
    void Add(Component& component);
    void Remove(Component& component);
    size_t Size() const { return _items.size() - _holes; }

    template <class F>
    void ForEach(F&& f) {
        const size_t count = _items.size();
        ++_walking;
        for (size_t i = 0; i < count; ++i) {
            if (Component* c = _items[i]) {
                f(*c);
            }
        }
        if (--_walking == 0 && _holes > 0) {
            Compact();
        }
    }

  private:
    void Compact();
    Kind _kind;
    std::vector<Component*> _items;
    size_t _holes = 0;
    int _walking = 0;
};

}  // namespace engine
