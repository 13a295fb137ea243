#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "game/services/ObjectPool.h"
#include "game/services/ObjectPoolData.h"

namespace game {

// The pools of one scene, one per template name. The pools open when the manager
// starts running (its first frame); until then, and without a manager, spawning
// creates plain objects and despawning destroys them.
class PoolsManager : public engine::Component {
  public:
    explicit PoolsManager(std::vector<ObjectPoolProfile> profiles = {},
                          bool allowExtraPoolsToBeCreated = true);
    ~PoolsManager() override;

    static PoolsManager* Instance();

    bool allowExtraPoolsToBeCreated = true;
    std::vector<ObjectPoolProfile> profiles;

    bool PoolOpen() const { return _poolOpen; }
    // The template's pool; with allowExtraPoolsToBeCreated a missing one is made
    // (one copy, growing on demand), else none.
    ObjectPool* GetPool(const engine::Template& objectTemplate);
    // The pool of that template name, or none.
    ObjectPool* FindPool(const std::string& templateName);
    // Every pool by template name, and whether a profile set it up (else it was made on demand).
    const std::map<std::string, std::unique_ptr<ObjectPool>, std::less<>>& Pools() const { return _pools; }
    bool FromProfile(const std::string& templateName) const;
    // Spawns this manager could not serve from a pool (not open yet, or no pool for the
    // template): each made a plain object.
    int PlainSpawns() const { return _plainSpawns; }
    void CountPlainSpawn() { ++_plainSpawns; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    ObjectPool& CreatePool(ObjectPoolData data);

    std::map<std::string, std::unique_ptr<ObjectPool>, std::less<>> _pools;
    std::vector<std::string> _profilePools;
    int _plainSpawns = 0;
    engine::Ref<engine::GameObject> _poolsRootContainter;
    bool _registered = false;
    bool _poolOpen = false;
};

// Takes a copy of the template from its pool, placed at the pose; without an open
// pools manager, a new object of the active scene. None for no template, or when
// the pool has nothing to give.
engine::GameObject* PooledSpawn(const engine::Template* objectTemplate, const engine::Vec3& position,
                                const engine::Quat& rotation);
// A copy from the open pool of that template name (an effect named rather than held); none
// without an open pools manager, without such a pool, or when the pool has nothing to give.
engine::GameObject* PooledSpawn(const std::string& templateName, const engine::Vec3& position,
                                const engine::Quat& rotation);
// Gives an object back to its pool; without an open pools manager it is destroyed.
void PooledDespawn(engine::GameObject* obj);

}  // namespace game
