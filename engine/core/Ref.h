#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include "engine/core/Check.h"
#include "engine/core/Object.h"

namespace engine {

// A weak reference to a GameObject, Component or Transform. It reads as empty
// (Get() == nullptr, false in a condition) once the target has been destroyed at
// the end of a frame. Copying costs one non-atomic increment. Two Refs compare
// equal when they point at the same live target (all empty Refs are equal).
//
//   Ref<Rider> _rider = rider;       // from a pointer
//   if (auto* r = _rider.Get()) ...  // null once the rider is gone
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _block(target ? static_cast<const Object*>(target)->Block() : nullptr) { Retain(); }
    Ref(T& target) : Ref(&target) {}
    Ref(const Ref& other) : _block(other._block) { Retain(); }
    Ref(Ref&& other) noexcept : _block(std::exchange(other._block, nullptr)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}
    ~Ref() { Release(); }

    Ref& operator=(const Ref& other) {
        if (_block != other._block) {
            Ref copy(other);
            std::swap(_block, copy._block);
        }
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        std::swap(_block, other._block);
        return *this;
    }

    // The target, or nullptr once it was destroyed (or for an empty Ref).
    T* Get() const {
        if (!_block || !_block->target) {
            return nullptr;
        }
        return static_cast<T*>(_block->target);
    }
    T* operator->() const { return Get(); }
    // The target itself; a Ref without a live target is a broken invariant (checked).
    T& operator*() const {
        T* target = Get();
        SPLITSLOPE_CHECK_FATAL(target != nullptr, "a Ref was dereferenced after its target was destroyed");
        return *target;
    }
    explicit operator bool() const { return Get() != nullptr; }
    // True when the target lives and no Destroy() is pending on it.
    bool IsAlive() const {
        T* t = Get();
        return t && !t->IsDestroyPending();
    }
    void Reset() {
        Release();
        _block = nullptr;
    }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

  private:
    void Retain() {
        if (_block) {
            _block->Retain();
        }
    }
    void Release() {
        if (_block) {
            _block->Release();
        }
    }
    RefBlock* _block = nullptr;
};

}  // namespace engine
