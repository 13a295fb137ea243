/*
 * Keeps component pointers in one array and each component's index on the component itself, so
 * adding and removing need no search.
 */
#include "engine/core/TickList.h"

#include "engine/core/Component.h"

namespace engine {

void TickList::Add(Component& component) {
    int32_t& slot = component._tickSlots[_kind];
    if (slot >= 0) {
        return;
    }
    slot = static_cast<int32_t>(_items.size());
    _items.push_back(&component);
}

void TickList::Remove(Component& component) {
    int32_t& slot = component._tickSlots[_kind];
    if (slot < 0) {
        return;
    }
    // Nulled, not erased, so the indices of a running walk stay valid.
    _items[static_cast<size_t>(slot)] = nullptr;
    slot = -1;
    ++_holes;
    // Holes are closed after the next pass; close them early only when they pile up.
    if (_walking == 0 && _holes > 64 && _holes * 2 > _items.size()) {
        // With 130 slots the 66th hole gets here: 66 > 64 and 132 > 130.
        Compact();
    }
}

void TickList::Compact() {
    size_t out = 0;
    for (size_t i = 0; i < _items.size(); ++i) {
        if (Component* c = _items[i]) {
            c->_tickSlots[_kind] = static_cast<int32_t>(out);
            _items[out++] = c;
        }
    }
    _items.resize(out);
    _holes = 0;
}

}  // namespace engine
