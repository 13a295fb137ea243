/*
 * Hands out copies of one template and takes them back: a copy in use is in the spawned list, a
 * free one in the available list. RetrievePooledObject moves a copy from available to spawned;
 * PoolObjectBack moves it back and puts it under the container again. When no copy is free,
 * emptyPoolHandling decides. The lists hold Refs whose objects can die elsewhere, so they are
 * pruned before they are counted or searched.
 */
#include "game/services/ObjectPool.h"

#include <algorithm>

namespace game {

ObjectPool::ObjectPool(ObjectPoolData data, engine::Transform& container)
    : _PoolData(std::move(data)), _container(container) {
    for (int i = 0; i < _PoolData.poolStartSize; ++i) {
        _AvailablePool.emplace_back(MakeCopy());
    }
}

engine::GameObject& ObjectPool::MakeCopy() {
    engine::GameObject& copy = _PoolData.objectTemplate.Instantiate(*_container);
    copy.SetActive(false);
    copy.SetName(Name());
    ++_copiesMade;
    return copy;
}

void ObjectPool::Prune() {
    // Copies destroyed elsewhere (with a scene, or by their new parent) are gone.
    std::erase_if(_SpawnedPool, [](const auto& ref) { return !ref.IsAlive(); });
    std::erase_if(_AvailablePool, [](const auto& ref) { return !ref.IsAlive(); });
}

size_t ObjectPool::SpawnedCount() {
    Prune();
    return _SpawnedPool.size();
}

size_t ObjectPool::AvailableCount() {
    Prune();
    return _AvailablePool.size();
}

engine::GameObject* ObjectPool::RetrievePooledObject(const engine::Vec3& position,
                                                     const engine::Quat& rotation) {
    Prune();
    // Without its container the pool can neither add nor recycle a copy, but it still hands out
    // free ones.
    if (_AvailablePool.empty() && _container) {
        switch (_PoolData.emptyPoolHandling) {
            case EmptyPoolHandling::expand:
                _AvailablePool.emplace_back(MakeCopy());
                break;
            case EmptyPoolHandling::recycle: {
                if (_SpawnedPool.empty()) {
                    return nullptr;
                }
                engine::Ref<engine::GameObject> oldest = _SpawnedPool.front();
                _SpawnedPool.erase(_SpawnedPool.begin());
                // Moved to the back, the copy counts as the newest: A, B, C becomes B, C, A, and
                // the next recycle takes B.
                _SpawnedPool.push_back(oldest);
                engine::GameObject& copy = *oldest;
                // Off and on again, so that OnEnable starts the copy afresh, as FxDespownerHelper
                // needs to replay its effect.
                copy.SetActive(false);
                copy.GetTransform().SetParent(nullptr);
                copy.GetTransform().SetPositionAndRotation(position, rotation);
                copy.SetName(Name());
                copy.SetActive(true);
                ++_handouts;
                return &copy;
            }
            case EmptyPoolHandling::none:
                return nullptr;
        }
    }
    if (_AvailablePool.empty()) {
        return nullptr;
    }
    // The copy returned last goes out first.
    engine::Ref<engine::GameObject> taken = _AvailablePool.back();
    _AvailablePool.pop_back();
    _SpawnedPool.push_back(taken);
    engine::GameObject& copy = *taken;
    copy.GetTransform().SetParent(nullptr);
    // Placed before it is activated, so whatever runs on activation sees the new pose.
    copy.GetTransform().SetPositionAndRotation(position, rotation);
    copy.SetActive(true);
    ++_handouts;
    return &copy;
}

void ObjectPool::PoolObjectBack(engine::GameObject& obj) {
    Prune();
    auto inUse =
        std::find_if(_SpawnedPool.begin(), _SpawnedPool.end(), [&](const auto& ref) { return ref == &obj; });
    if (inUse != _SpawnedPool.end()) {
        _SpawnedPool.erase(inUse);
        obj.SetActive(false);
        _AvailablePool.emplace_back(obj);
        if (_container) {
            obj.GetTransform().SetParent(_container.Get());
        }
        return;
    }
    // A second return of the same copy must not list it twice, or two callers would get the same
    // object.
    const bool alreadyFree = std::any_of(_AvailablePool.begin(), _AvailablePool.end(),
                                         [&](const auto& ref) { return ref == &obj; });
    switch (_PoolData.emptyPoolHandling) {
        case EmptyPoolHandling::none:
            obj.SetActive(false);
            break;
        case EmptyPoolHandling::recycle:
            if (!alreadyFree) {
                engine::Destroy(obj);
            }
            break;
        case EmptyPoolHandling::expand:
            obj.SetActive(false);
            if (_container) {
                obj.GetTransform().SetParent(_container.Get());
            }
            if (!alreadyFree) {
                _AvailablePool.emplace_back(obj);
            }
            // An adopted object takes the pool's name, by which copies find their pool.
            obj.SetName(Name());
            break;
    }
}

}  // namespace game
