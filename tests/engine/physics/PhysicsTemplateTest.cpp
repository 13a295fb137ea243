/*
 * Checks that physics components written as JSON come out with the authored values, and that wrong
 * values are refused with a helpful message. The physics types are first registered by name, then
 * a template is parsed against that registry and instantiated into a runtime's active scene.
 * Parsing returns a result that holds either the template or an error text, so bad data is caught
 * before an object exists.
 */
#include <gtest/gtest.h>

#include "engine/assets/Template.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

TEST(PhysicsTemplateTest, ARiderBodyAuthoredInDataComesOutAsWritten) {
    ComponentRegistry registry;
    // Must come before parsing, which looks up the "type" strings in this registry.
    RegisterPhysicsComponents(registry);
    auto rider = Template::Parse(R"({"name": "Rider", "components": [
        {"type": "Rigidbody", "mass": 70, "useGravity": false, "constraints": ["FreezeRotationX", "FreezeRotationZ"]},
        {"type": "CapsuleCollider", "radius": 0.3, "height": 1.7, "center": [0, 0.85, 0], "direction": "Z"}],
      "children": [{"name": "Pickup", "components": [{"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true}]}]})",
                                 "data/Templates/Rider.json", {registry});
    ASSERT_TRUE(rider) << rider.Error();
    Runtime runtime;
    // Parsing needed no runtime; a scene is required only from here on, to receive the objects.
    GameObject& object = rider->Instantiate(runtime.Scenes().ActiveScene());
    auto* body = object.GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->Mass(), 70.0f);
    EXPECT_FALSE(body->UseGravity());
    // The listed names are combined into one set of flags; rotation about Y is left free.
    EXPECT_EQ(body->Constraints(), kFreezeRotationX | kFreezeRotationZ);
    auto* capsule = object.GetComponent<CapsuleCollider>();
    // The letter "Z" in the data becomes axis number 2.
    EXPECT_EQ(capsule->Direction(), 2);
    EXPECT_FLOAT_EQ(capsule->Height(), 1.7f);
    EXPECT_EQ(capsule->AttachedRigidbody(), body);
    auto* volume = object.Find("Pickup")->GetComponent<BoxCollider>();
    EXPECT_TRUE(volume->IsTrigger());
    // Pickup sits below an object with a body, where a solid collider would become part of that
    // body; being a trigger keeps it separate.
    EXPECT_EQ(volume->AttachedRigidbody(), nullptr) << "trigger volumes stay objects of their own";
}

TEST(PhysicsTemplateTest, BadValuesNameTheFileAndField) {
    ComponentRegistry registry;
    RegisterPhysicsComponents(registry);
    struct Case {
        const char* components;
        const char* field;
    };
    // One case per kind of mistake: an unknown name inside a list, a string where a list belongs,
    // an unknown axis letter, and two numbers where three are needed. The first expects the
    // position in the list as well, "constraints[0]".
    for (const Case& bad :
         {Case{R"({"type": "Rigidbody", "constraints": ["FreezeEverything"]})", "constraints[0]"},
          Case{R"({"type": "Rigidbody", "constraints": "FreezeAll"})", "constraints"},
          Case{R"({"type": "CapsuleCollider", "direction": "W"})", "direction"},
          Case{R"({"type": "BoxCollider", "size": [1, 2]})", "size"}}) {
        auto parsed =
            Template::Parse(std::string(R"({"name": "Bad", "components": [)") + bad.components + "]}",
                            "data/Templates/Bad.json", {registry});
        // Stops the test at the first case that is accepted, since the error text read below
        // exists only after a failure.
        ASSERT_FALSE(parsed) << bad.components;
        EXPECT_NE(parsed.Error().find("data/Templates/Bad.json"), std::string::npos) << parsed.Error();
        // A substring search, so the rest of the wording is free to change.
        EXPECT_NE(parsed.Error().find(bad.field), std::string::npos) << parsed.Error();
    }
}

}  // namespace
}  // namespace engine
