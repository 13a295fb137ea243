/*
 * Keeps one object pool per template name for a scene and routes spawning and despawning through
 * them. Awake claims the single global instance and builds the profile pools, and Start opens
 * them. The free functions reach the pools through that instance and check that it is open before
 * using them. A copy finds its way back by its object name, so a pooled object must still carry
 * its template's name when it is despawned.
 */
#include "game/services/PoolsManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace game {

namespace {
// Set by the first manager to awake and cleared by that same manager in OnDestroy or its
// destructor; it owns nothing.
PoolsManager* g_instance = nullptr;
}

PoolsManager::PoolsManager(std::vector<ObjectPoolProfile> profiles_, bool allowExtraPools)
    : allowExtraPoolsToBeCreated(allowExtraPools), profiles(std::move(profiles_)) {}

PoolsManager::~PoolsManager() {
    // Only the registered manager clears the pointer, so destroying a duplicate leaves the working
    // one reachable.
    if (g_instance == this) {
        g_instance = nullptr;
    }
}

PoolsManager* PoolsManager::Instance() {
    return g_instance;
}

void PoolsManager::Awake() {
    if (g_instance != nullptr && g_instance != this) {
        // _registered stays false here, so Start leaves this duplicate closed and its profiles
        // build no pools.
        return;  // the first manager of the scene keeps the pools
    }
    g_instance = this;
    _registered = true;
    for (const ObjectPoolProfile& profile : profiles) {
        for (const ObjectPoolData& data : profile.data) {
            const std::string& name = TemplateName(data.objectTemplate);
            // When two profiles list the same template, the first entry wins and the later one's
            // settings are dropped.
            if (_pools.contains(name)) {
                engine::Log::Error(name + " pool already exists");
                continue;
            }
            CreatePool(data);
            _profilePools.push_back(name);
        }
    }
}

bool PoolsManager::FromProfile(const std::string& templateName) const {
    return std::find(_profilePools.begin(), _profilePools.end(), templateName) != _profilePools.end();
}

void PoolsManager::Start() {
    // Opening waits for Start, so a PooledSpawn between Awake and Start still makes a plain object
    // although the pools already exist.
    _poolOpen = _registered;
}

void PoolsManager::OnDestroy() {
    if (g_instance == this) {
        g_instance = nullptr;
    }
    _poolOpen = false;
}

// Callers check first that the name has no pool, because the assignment into _pools would replace
// an existing one and destroy it.
ObjectPool& PoolsManager::CreatePool(ObjectPoolData data) {
    if (!_poolsRootContainter) {
        _poolsRootContainter = &GetScene().CreateObject("_RootPoolsContainer");
    }
    // Copied before data is moved into the pool, since it is needed afterwards as the map key.
    const std::string name = TemplateName(data.objectTemplate);
    engine::GameObject& container = _poolsRootContainter->CreateChild(name + "_Pool");
    auto pool = std::make_unique<ObjectPool>(std::move(data), container.GetTransform());
    ObjectPool& ref = *pool;
    _pools[name] = std::move(pool);
    // The reference stays valid while other pools are added, because the map holds each pool
    // through a unique_ptr.
    return ref;
}

ObjectPool* PoolsManager::FindPool(const std::string& templateName) {
    auto found = _pools.find(templateName);
    return found != _pools.end() ? found->second.get() : nullptr;
}

ObjectPool* PoolsManager::GetPool(const engine::Template& objectTemplate) {
    if (ObjectPool* pool = FindPool(TemplateName(objectTemplate))) {
        return pool;
    }
    if (!allowExtraPoolsToBeCreated || !objectTemplate.IsValid()) {
        return nullptr;
    }
    // Starts with one copy and the expand setting, as there is no profile to tell how many will be
    // needed.
    return &CreatePool({objectTemplate, 1, EmptyPoolHandling::expand});
}

engine::GameObject* PooledSpawn(const engine::Template* objectTemplate, const engine::Vec3& position,
                                const engine::Quat& rotation) {
    if (objectTemplate == nullptr || !objectTemplate->IsValid()) {
        return nullptr;
    }
    PoolsManager* manager = PoolsManager::Instance();
    if (manager != nullptr && manager->PoolOpen()) {
        if (ObjectPool* pool = manager->GetPool(*objectTemplate)) {
            engine::GameObject* copy = pool->RetrievePooledObject(position, rotation);
            if (copy == nullptr) {
                engine::Log::Info("No more " + TemplateName(*objectTemplate) + " objects available");
            }
            // An exhausted pool yields null rather than a plain object, so callers must handle
            // null even while the pools are open.
            return copy;
        }
        engine::Log::Warning("Invalid target pool of type: " + TemplateName(*objectTemplate));
    }
    // Reached when the pools are closed or GetPool gave none, which for a valid template means
    // extra pools are not allowed.
    if (manager != nullptr) {
        manager->CountPlainSpawn();
    }
    engine::Runtime* runtime = engine::Runtime::Current();
    if (runtime == nullptr) {
        return nullptr;
    }
    return &objectTemplate->Instantiate(runtime->Scenes().ActiveScene(), position, rotation);
}

engine::GameObject* PooledSpawn(const std::string& templateName, const engine::Vec3& position,
                                const engine::Quat& rotation) {
    PoolsManager* manager = PoolsManager::Instance();
    // Without a template there is nothing to instantiate, so this overload neither creates a pool
    // nor falls back to a plain object.
    ObjectPool* pool = manager != nullptr && manager->PoolOpen() ? manager->FindPool(templateName) : nullptr;
    if (pool == nullptr) {
        return nullptr;
    }
    engine::GameObject* copy = pool->RetrievePooledObject(position, rotation);
    if (copy == nullptr) {
        engine::Log::Info("No more " + templateName + " objects available");
    }
    return copy;
}

void PooledDespawn(engine::GameObject* obj) {
    if (obj == nullptr) {
        return;
    }
    PoolsManager* manager = PoolsManager::Instance();
    if (manager == nullptr || !manager->PoolOpen()) {
        engine::Destroy(obj);
        return;
    }
    if (ObjectPool* pool = manager->FindPool(obj->Name())) {
        pool->PoolObjectBack(*obj);
        return;
    }
    engine::Log::Warning("No Suitable pool object Found");
    // With the pools open, an object whose name matches no pool is only switched off; it is not
    // destroyed and stays in memory.
    obj->SetActive(false);
}

}  // namespace game
