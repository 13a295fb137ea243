/*
 * Exercises pooled spawning and despawning against a PoolsManager that lives in a real engine
 * scene. The fixture adds the manager to a scene object, and one runtime tick lets it open its
 * pools. From then on the free functions PooledSpawn and PooledDespawn work without being handed
 * the manager, and the tests compare what they return with the counts of the pool concerned.
 * Destruction of an object is looked for only after a further tick, through an engine::Ref that
 * turns false. Where a log message matters, a LogCapture is created before the step that should
 * write it.
 */
#include "game/services/PoolsManager.h"

#include <gtest/gtest.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/ParticleEmitter.h"
#include "game/rider/fx/RiderEffects.h"
#include "game/services/FxDespownerHelper.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Builds a template from a JSON text that holds nothing but a name, so templates in one test
// differ by name alone. The name is pasted in unescaped and must not contain quotes or
// backslashes.
engine::Template Spark(const std::string& name = "Spark") {
    auto parsed = engine::Template::Parse(R"({"name": ")" + name + R"("})", "test.json");
    EXPECT_TRUE(parsed) << parsed.Error();
    return *parsed;
}

class PoolsTest : public ::testing::Test {
  protected:
    PoolsManager& CreateOpen(std::vector<ObjectPoolData> pools, bool allowExtra = true) {
        PoolsManager& manager = CreateManager(std::move(pools), allowExtra);
        runtime.Tick(kFrame);  // the pools open when the manager starts running
        EXPECT_TRUE(manager.PoolOpen());
        return manager;
    }
    // Wraps the pools in a single profile, although the manager accepts a list of them. No tick is
    // run here, so PoolOpen() is still false on return, which the test of the time before opening
    // depends on.
    PoolsManager& CreateManager(std::vector<ObjectPoolData> pools, bool allowExtra = true) {
        ObjectPoolProfile profile{std::move(pools)};
        engine::GameObject& object = Scene().CreateObject("Pools");
        return *object.AddComponent<PoolsManager>(std::vector<ObjectPoolProfile>{profile}, allowExtra);
    }
    engine::Scene& Scene() { return runtime.Scenes().ActiveScene(); }
    // Each spawn uses the same position, and the first test compares a copy's position with these
    // numbers, so both places change together.
    engine::GameObject* Spawn(const engine::Template& t) {
        return PooledSpawn(&t, engine::Vec3(1, 2, 3), engine::kIdentityRotation);
    }

    engine::Runtime runtime;
};

TEST_F(PoolsTest, CopiesAreReusedAndComeBackUnderTheirContainer) {
    const engine::Template spark = Spark();
    PoolsManager& manager = CreateOpen({{spark, 2, EmptyPoolHandling::none}});
    ObjectPool* pool = manager.FindPool("Spark");
    ASSERT_NE(pool, nullptr);
    EXPECT_NE(Scene().Find("_RootPoolsContainer/Spark_Pool"), nullptr);
    EXPECT_EQ(pool->AvailableCount(), 2u);

    engine::GameObject* a = Spawn(spark);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(a->GetTransform().Position(), engine::Vec3(1, 2, 3));
    EXPECT_EQ(a->Name(), "Spark");
    PooledDespawn(a);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(a->Parent(), Scene().Find("_RootPoolsContainer/Spark_Pool"));
    // The pool's other copy has been free all along, yet the one returned last is expected first.
    EXPECT_EQ(Spawn(spark), a);  // the same copy again, nothing new made
    // One copy is out and one is free, 1 + 1 = 2; a third copy made for the second spawn would
    // give 3.
    EXPECT_EQ(pool->SpawnedCount() + pool->AvailableCount(), 2u);
}

TEST_F(PoolsTest, EmptyPoolHandling) {
    const engine::Template none = Spark("None");
    const engine::Template recycle = Spark("Recycle");
    const engine::Template expand = Spark("Expand");
    PoolsManager& manager = CreateOpen({{none, 1, EmptyPoolHandling::none},
                                        {recycle, 2, EmptyPoolHandling::recycle},
                                        {expand, 1, EmptyPoolHandling::expand}});
    engine::LogCapture log;
    ASSERT_NE(Spawn(none), nullptr);
    // The only copy is still out, so this pool answers with null and logs at information level,
    // not as a warning.
    EXPECT_EQ(Spawn(none), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Information, "No more None objects available"));

    // Both copies are out after these two, so each further spawn takes a live copy away from its
    // holder. Being taken again counts as a new handout: once first has been recycled, second is
    // the oldest.
    engine::GameObject* first = Spawn(recycle);
    engine::GameObject* second = Spawn(recycle);
    EXPECT_EQ(Spawn(recycle), first);  // the copy taken longest ago
    EXPECT_EQ(Spawn(recycle), second);

    Spawn(expand);
    Spawn(expand);
    // The pool was set up with one copy and has two out, so the second spawn made it grow.
    EXPECT_EQ(manager.FindPool("Expand")->SpawnedCount(), 2u);
}

TEST_F(PoolsTest, ObjectsThePoolDidNotHandOut) {
    const engine::Template recycle = Spark("Recycle");
    const engine::Template expand = Spark("Expand");
    PoolsManager& manager =
        CreateOpen({{recycle, 1, EmptyPoolHandling::recycle}, {expand, 1, EmptyPoolHandling::expand}});
    // Instantiate bypasses the pool, which therefore has no record of this object. It is held by a
    // Ref because a raw pointer could not tell that the object is gone.
    engine::Ref<engine::GameObject> stranger = &recycle.Instantiate(Scene());
    PooledDespawn(stranger.Get());
    runtime.Tick(kFrame);
    EXPECT_FALSE(stranger);  // destroyed

    engine::GameObject& joiner = expand.Instantiate(Scene());
    PooledDespawn(&joiner);
    PooledDespawn(&joiner);  // twice: still one free copy for it
    // The pool's own copy and the joiner make 2. A count of 3 would mean that the joiner is listed
    // twice and could be handed to two callers at once.
    EXPECT_EQ(manager.FindPool("Expand")->AvailableCount(), 2u);
    EXPECT_FALSE(joiner.ActiveSelf());

    engine::LogCapture log;
    engine::GameObject& unknown = Scene().CreateObject("Unpooled");
    PooledDespawn(&unknown);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No Suitable pool object Found"));
    EXPECT_FALSE(unknown.ActiveSelf());
}

TEST_F(PoolsTest, UnconfiguredTemplatesGetAGrowingPoolUnlessForbidden) {
    const engine::Template spark = Spark();
    // No pool is configured, so the first spawn has to make one, which is then found under the
    // template's name.
    PoolsManager& manager = CreateOpen({});
    engine::GameObject* a = Spawn(spark);
    engine::GameObject* b = Spawn(spark);
    ASSERT_NE(manager.FindPool("Spark"), nullptr);
    EXPECT_NE(a, b);
    PooledDespawn(a);
    PooledDespawn(b);
    EXPECT_EQ(manager.FindPool("Spark")->AvailableCount(), 2u);

    // The flag takes effect on a manager that is already open. Spark has its pool by now, so only
    // a template with a new name reaches the refusal.
    manager.allowExtraPoolsToBeCreated = false;
    engine::LogCapture log;
    engine::GameObject* plain = Spawn(Spark("Other"));
    ASSERT_NE(plain, nullptr);  // created plainly
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Invalid target pool of type: Other"));
}

TEST_F(PoolsTest, BeforeOpeningSpawnsArePlainAndDespawnsDestroy) {
    const engine::Template spark = Spark();
    PoolsManager& manager = CreateManager({{spark, 1, EmptyPoolHandling::none}});
    EXPECT_FALSE(manager.PoolOpen());
    // The pool can be looked up before it opens, but a spawn goes past it: an object comes back
    // while the pool still counts none handed out.
    engine::Ref<engine::GameObject> plain = Spawn(spark);
    ASSERT_TRUE(plain);
    EXPECT_EQ(manager.FindPool("Spark")->SpawnedCount(), 0u);
    // No tick has run yet, so the manager is still closed at this despawn; the tick that follows
    // lets the destruction show.
    PooledDespawn(plain.Get());
    runtime.Tick(kFrame);
    EXPECT_FALSE(plain);
}

TEST_F(PoolsTest, SecondManagerAndDuplicatePoolsAreRefused) {
    const engine::Template spark = Spark();
    engine::LogCapture log;
    PoolsManager& first =
        CreateOpen({{spark, 1, EmptyPoolHandling::none}, {spark, 3, EmptyPoolHandling::expand}});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Spark pool already exists"));
    // The first entry for a name wins: the handling is still none, not the expand of the second
    // entry.
    EXPECT_EQ(first.FindPool("Spark")->Handling(), EmptyPoolHandling::none);

    // The tick would open the pools of a lone manager. This one stays closed, has no pool to look
    // up and does not replace the first as the instance.
    PoolsManager& second = CreateManager({{Spark("Other"), 1, EmptyPoolHandling::none}});
    runtime.Tick(kFrame);
    EXPECT_FALSE(second.PoolOpen());
    EXPECT_EQ(PoolsManager::Instance(), &first);
    EXPECT_EQ(second.FindPool("Other"), nullptr);
}

// A pooled effect plays when taken, in its template's colours unless tinted, and goes back to its
// pool by itself once its particles are gone; the pool counts what it made and handed out. Without
// a pools manager the effect is a plain object that destroys itself when done.
TEST_F(PoolsTest, PooledEffectsPlayWhenTakenAndComeBackWhenDone) {
    // The template names its components by type, so the game's effect components are registered
    // before the text is parsed.
    engine::ComponentRegistry registry;
    RegisterRiderFxComponents(registry);
    auto parsed = engine::Template::Parse(R"({"name": "Puff", "components": [
        {"type": "ParticleEmitter", "startColor": "#ff0000", "loop": false, "emitDuration": 0.1,
         "rateOverTime": 0, "burstCount": 5, "startLifetime": 0.2},
        {"type": "FxDespownerHelper", "pSystem": "."}]})",
                                          "Puff.json", {registry});
    ASSERT_TRUE(parsed) << parsed.Error();
    const engine::Template puff = *parsed;

    engine::Ref<engine::GameObject> plain = Spawn(puff);
    ASSERT_TRUE(plain);
    // Thirty ticks are half a second. Emission ends after 0.1 s and a particle lives 0.2 s, so the
    // effect is over after about 0.3 s, or 18 ticks.
    for (int i = 0; i < 30; ++i) {
        runtime.Tick(kFrame);
    }
    EXPECT_FALSE(plain) << "no pools: done means destroyed";

    PoolsManager& manager = CreateOpen({{puff, 1, EmptyPoolHandling::expand}});
    ObjectPool* pool = manager.FindPool("Puff");
    engine::GameObject* copy = Spawn(puff);
    ASSERT_NE(copy, nullptr);
    // The pointer is used again after the copy has gone back and been respawned; that works
    // because a pooled copy is switched off, not destroyed.
    auto* emitter = copy->GetComponent<engine::ParticleEmitter>();
    EXPECT_TRUE(emitter->IsPlaying());
    // The tint belongs to this handout alone. If it survived the return to the pool, the next
    // spawn would be blue instead of the template's red.
    copy->GetComponent<FxDespownerHelper>()->SetFxColor(engine::Color::Blue());
    EXPECT_EQ(emitter->StartColor(), engine::Color::Blue());
    runtime.Tick(kFrame);
    EXPECT_GT(emitter->ParticleCount(), 0);
    for (int i = 0; i < 30; ++i) {
        runtime.Tick(kFrame);
    }
    EXPECT_FALSE(copy->ActiveSelf()) << "back in its pool";
    EXPECT_EQ(pool->SpawnedCount(), 0u);

    EXPECT_EQ(Spawn(puff), copy);
    EXPECT_EQ(emitter->StartColor(), *engine::Color::FromHex("#ff0000")) << "the template's colour again";
    EXPECT_TRUE(emitter->IsPlaying());
    // One copy served two handouts. The plain spawn at the start does not count, as it happened
    // before this manager existed.
    EXPECT_EQ(pool->CopiesMade(), 1);
    EXPECT_EQ(pool->Handouts(), 2);
    EXPECT_EQ(manager.PlainSpawns(), 0);
}

}  // namespace
}  // namespace game
