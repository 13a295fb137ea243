#pragma once

#include <cstdint>

namespace engine {

// The shared block a live Object and all weak references to it point at. The
// object clears `target` when it is destroyed; the block itself lives until the
// last reference lets go. The main loop is single-threaded, so counts are plain.
struct RefBlock {
    class Object* target = nullptr;
    uint32_t count = 0;  // references plus one for the live object

    void Retain() { ++count; }
    void Release() {
        if (--count == 0) {
            Free();
        }
    }
    // Out of line: keeps the delete out of every inlined Ref copy.
    void Free();
};

// Base of everything a Ref<T> can point at (GameObject, Component, Transform).
// Not copyable or movable: its address is its identity.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // True once Destroy() was called on it (or on its object); it stays usable
    // until the end of the frame, then it is gone and every Ref to it reads empty.
    bool IsDestroyPending() const { return _destroyPending; }

    RefBlock* Block() const { return _block; }

  protected:
    void MarkDestroyPending() { _destroyPending = true; }

  private:
    friend class DestroyQueue;
    friend class ComponentLifecycle;
    RefBlock* _block;
    bool _destroyPending = false;
};

}  // namespace engine
