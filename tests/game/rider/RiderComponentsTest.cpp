/*
 * Checks that JSON templates can refer to tricks, poses and camera profiles by name. The fixture
 * loads the shipped assets for each test and registers the rider's components against them, and
 * Parse uses that registry to resolve names. Good templates are instantiated and must point at the
 * catalogue's own assets and at objects inside the new instance, while bad ones must fail during
 * parsing with an error that gives the field.
 */
#include "game/rider/config/RiderComponents.h"

#include <gtest/gtest.h>

#include "engine/assets/Template.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/rider/camera/Cameraman.h"
#include "game/rider/powerups/TrickPowerup.h"
#include "tests/engine/assets/TempDataFolder.h"
#include "tests/game/rider/RiderDataFolder.h"

namespace game {
namespace {

class RiderComponentsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto loaded = RiderAssets::Load(testing::ShippedData());
        ASSERT_TRUE(loaded.Ok()) << loaded.Error();
        assets = *loaded;
        // Registration needs the loaded assets, and has to be done before a template is parsed,
        // because names are resolved against them.
        RegisterRiderDataComponents(registry, assets);
    }
    engine::AssetResult<engine::Template> Parse(const char* text) {
        // The path is a label for error messages; the template itself comes from the text
        // argument.
        return engine::Template::Parse(text, "data/Templates/test.json", engine::TemplateNames{registry});
    }

    std::shared_ptr<const RiderAssets> assets;
    engine::ComponentRegistry registry;
    engine::Runtime runtime;
};

TEST_F(RiderComponentsTest, ShippedAssetsLoadTogether) {
    // Lower bounds let the catalogues grow without a change here.
    EXPECT_GE(assets->tricks.Count(), 6u);
    EXPECT_GE(assets->poses.Count(), 4u);
    EXPECT_NE(assets->FindCameraProfile("FollowDefault"), nullptr);
    EXPECT_NE(assets->FindCameraProfile("SkiLift"), nullptr);
    EXPECT_EQ(assets->FindCameraProfile("Nope"), nullptr);
}

TEST_F(RiderComponentsTest, TemplatesNameTricksAndProfiles) {
    auto box = Parse(R"({"name": "TrickBox", "components": [
        {"type": "TrickPowerup", "trick": "Backflip", "attatchTime": 0.4, "destructableObject": "Model"}],
        "children": [{"name": "Model"}]})");
    ASSERT_TRUE(box.Ok()) << box.Error();
    engine::GameObject& boxObject = box->Instantiate(runtime.Scenes().ActiveScene());
    auto* trickBox = boxObject.GetComponent<TrickPowerup>();
    ASSERT_NE(trickBox, nullptr);
    // Pointers are compared, so the component must refer to the catalogue's own trick and not to
    // an equal copy.
    EXPECT_EQ(trickBox->trick, assets->tricks.Find("Backflip"));
    EXPECT_FLOAT_EQ(trickBox->attatchTime, 0.4f);
    EXPECT_EQ(trickBox->destructableObject.Get(), boxObject.Find("Model"));

    auto camera = Parse(R"({"name": "Cameraman", "components": [
        {"type": "Cameraman", "defaultProfile": "FollowDefault", "heightPivot": "Pivot", "myCam": "Pivot/Camera"}],
        "children": [{"name": "Pivot", "children": [{"name": "Camera"}]}]})");
    ASSERT_TRUE(camera.Ok()) << camera.Error();
    engine::GameObject& rig = camera->Instantiate(runtime.Scenes().ActiveScene());
    auto* cameraman = rig.GetComponent<Cameraman>();
    ASSERT_NE(cameraman, nullptr);
    EXPECT_EQ(cameraman->defaultProfile, assets->FindCameraProfile("FollowDefault"));
    // The path is followed from the root of this instance, and the field receives the transform of
    // the object found there.
    EXPECT_EQ(cameraman->myCam.Get(), &rig.Find("Pivot/Camera")->GetTransform());
}

TEST_F(RiderComponentsTest, UnknownNamesFailTheTemplate) {
    auto box =
        Parse(R"({"name": "TrickBox", "components": [{"type": "TrickPowerup", "trick": "Backflop"}]})");
    // A misspelt name stops the template at parsing, so it cannot turn into a box that quietly
    // holds no trick.
    ASSERT_FALSE(box.Ok());
    EXPECT_NE(
        box.Error().find("data/Templates/test.json: field 'components[0].trick': unknown trick \"Backflop\""),
        std::string::npos)
        << box.Error();
    // Poses have catalogue numbers too, but a template must give the name; the number 3 is
    // refused.
    auto pose = Parse(R"({"name": "PoseBox", "components": [{"type": "PosePowerup", "pose": 3}]})");
    ASSERT_FALSE(pose.Ok());
    EXPECT_NE(pose.Error().find("field 'components[0].pose': expected text"), std::string::npos)
        << pose.Error();
}

}  // namespace
}  // namespace game
