#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace engine {

// Which component owns a collider (the rider a track prop was touched by): a hash lookup by collider id, so a
// destroyed collider can never be mistaken for a new one at the same address, and an owner that is gone reads
// as absent.
template <class T>
class ColliderRegistry {
  public:
    void Register(const Collider& collider, T& owner) { _owners[collider.ColliderId()] = Ref<T>(owner); }
    void Unregister(const Collider& collider) { _owners.erase(collider.ColliderId()); }
    // The owner, or null for a collider that belongs to no one (or to an owner that was destroyed).
    T* Find(const Collider* collider) const {
        if (collider == nullptr) {
            return nullptr;
        }
        auto it = _owners.find(collider->ColliderId());
        return it != _owners.end() ? it->second.Get() : nullptr;
    }
    std::size_t Size() const { return _owners.size(); }
    void Clear() { _owners.clear(); }

  private:
    std::unordered_map<std::uint64_t, Ref<T>> _owners;
};

}  // namespace engine
