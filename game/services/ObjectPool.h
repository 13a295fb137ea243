#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "game/services/ObjectPoolData.h"

namespace game {

// Inactive copies of one template waiting under a container object, handed out
// and taken back instead of being created and destroyed each time. Copies carry
// the template's name, so a copy finds its pool by its own name.
class ObjectPool {
  public:
    // Makes data.poolStartSize copies under the container.
    ObjectPool(ObjectPoolData data, engine::Transform& container);

    const std::string& Name() const { return TemplateName(_PoolData.objectTemplate); }
    EmptyPoolHandling Handling() const { return _PoolData.emptyPoolHandling; }

    // A copy placed at the pose and activated, or none (a `none` pool with every
    // copy in use).
    engine::GameObject* RetrievePooledObject(const engine::Vec3& position, const engine::Quat& rotation);
    // Takes a copy back (or, for an object this pool did not hand out: `none`
    // deactivates it, `recycle` destroys it, `expand` adopts it).
    void PoolObjectBack(engine::GameObject& obj);

    size_t SpawnedCount();
    size_t AvailableCount();

    // What the pool did so far: copies it made (poolStartSize at creation, then any it
    // had to add), copies it handed out (a recycled one counts again).
    int StartSize() const { return _PoolData.poolStartSize; }
    int CopiesMade() const { return _copiesMade; }
    int Handouts() const { return _handouts; }

  private:
    engine::GameObject& MakeCopy();
    void Prune();

    ObjectPoolData _PoolData;
    std::vector<engine::Ref<engine::GameObject>> _SpawnedPool;  // in use, oldest first
    std::vector<engine::Ref<engine::GameObject>> _AvailablePool;
    engine::Ref<engine::Transform> _container;
    int _copiesMade = 0;
    int _handouts = 0;
};

}  // namespace game
