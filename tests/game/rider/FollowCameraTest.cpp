/*
 * Runs a follow camera through real engine frames and checks which layers it draws, how its
 * profiles blend and where it ends up. Layer names are process-wide, so the fixture names the
 * slots before each layer test and clears them afterwards, dropping remembered layer numbers both
 * times. The camera tests share a small rig whose component is wired by hand, then driven by ticks
 * or by direct calls. Some results are read straight after a call, with no frame between, because
 * the change must be immediate; eased values get several seconds of frames first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ConfigFile.h"
#include "engine/core/Clock.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/MathOps.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderSettings.h"
#include "game/rider/camera/CameraProfileBlend.h"
#include "game/rider/camera/CameraProfileOverride.h"
#include "game/rider/camera/CameraSetupHelper.h"
#include "game/rider/camera/Cameraman.h"
#include "game/services/MultiWorldConfigurable.h"
#include "game/services/WorldLayers.h"
#include "tests/game/rider/RiderDataFolder.h"

namespace game {
namespace {

// One tick of game time in seconds, so 300 frames make 5 s and 600 frames make 10 s.
constexpr float c_frame = 1.0f / 60.0f;

// Names the eight private layers 20..27 for the test's run.
class PlayerLayers : public ::testing::Test {
  protected:
    // Puts world names in slots 20 to 23 and interface names in 24 to 27, so seat 2 owns 22 and
    // 26. LayersDefinedLateAreStillFound also calls this directly to define the layers halfway
    // through.
    void SetUp() override {
        for (int i = 0; i < 4; ++i) {
            engine::Layers::SetName(20 + i,
                                    std::string(WorldLayers::c_worldLayerNames[static_cast<size_t>(i)]));
            engine::Layers::SetName(24 + i,
                                    std::string(WorldLayers::c_worldUILayerNames[static_cast<size_t>(i)]));
        }
        // Numbers looked up under earlier names must not carry over into this test, so they are
        // dropped once the new names stand.
        WorldLayers::ForgetLayerNumbers();
    }
    // The name table outlives the fixture; without this reset the next test would start with these
    // eight names already defined.
    void TearDown() override {
        engine::Layers::ResetNames();
        WorldLayers::ForgetLayerNumbers();
    }
};

// Ids outside 0 to 3 are valid input: -1 and 4 both resolve to the first player's pair instead of
// failing.
TEST_F(PlayerLayers, EachSeatGetsItsOwnLayersAndOthersTheFirstPlayers) {
    struct Case {
        int playerId;
        const char* world;
        const char* ui;
    };
    for (const Case& c :
         {Case{0, "Player1World", "Player1WorldUI"}, Case{1, "Player2World", "Player2WorldUI"},
          Case{2, "Player3World", "Player3WorldUI"}, Case{3, "Player4World", "Player4WorldUI"},
          Case{-1, "Player1World", "Player1WorldUI"}, Case{4, "Player1World", "Player1WorldUI"}}) {
        EXPECT_EQ(engine::Layers::Name(WorldLayers::GetWorldLayer(c.playerId)), c.world) << c.playerId;
        EXPECT_EQ(engine::Layers::Name(WorldLayers::GetWorldUILayer(c.playerId)), c.ui) << c.playerId;
    }
    // Eight bits shifted by 20 cover layers 20 to 27, the world and interface layers of four seats
    // together.
    EXPECT_EQ(WorldLayers::PrivateLayersMask(), 0xFFu << 20);
}

TEST_F(PlayerLayers, LayersDefinedLateAreStillFound) {
    engine::Layers::ResetNames();
    WorldLayers::ForgetLayerNumbers();
    {
        // The capture lives in its own block, so it covers just the two failing lookups and ends
        // before the layers are named again.
        engine::LogCapture log;
        EXPECT_EQ(WorldLayers::GetWorldLayer(2), -1);
        EXPECT_EQ(WorldLayers::GetWorldUILayer(0), -1);
        // Two lookups fail, one for a world layer and one for an interface layer, yet a single
        // error is logged; it names Player3World, the first one asked for.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains("Player3World"));
    }
    SetUp();
    // Moves the third player's world name from slot 22 to slot 30. The lookup must answer 30, so
    // the number comes from the names in force and not from a fixed base plus the seat.
    engine::Layers::SetName(30, "Player3World");
    engine::Layers::SetName(22, "");
    EXPECT_EQ(WorldLayers::GetWorldLayer(2), 30);
}

// Each seat has a preferred slot. A name already defined elsewhere is kept there (Player2World
// stays at 5, not 21), while a name whose preferred slot is taken stays undefined: 23 holds Rail,
// so the fourth world layer is -1 although its interface layer still gets 27.
TEST_F(PlayerLayers, StartUpNamesMissingLayersInFreeSlots) {
    engine::Layers::ResetNames();
    engine::Layers::SetName(23, "Rail");         // a slot taken by someone else
    engine::Layers::SetName(5, "Player2World");  // already named elsewhere
    // Must exist before EnsureDefined runs, since the error is logged during that call and read at
    // the end.
    engine::LogCapture log;
    WorldLayers::EnsureDefined();
    EXPECT_EQ(WorldLayers::GetWorldLayer(0), 20);
    EXPECT_EQ(WorldLayers::GetWorldLayer(1), 5);
    EXPECT_EQ(WorldLayers::GetWorldLayer(3), -1);
    EXPECT_EQ(WorldLayers::GetWorldUILayer(3), 27);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"Player4World\" is left undefined"));
}

// A follow camera as its template builds it: rig, pivot below it, world camera below
// the pivot; and a rider to follow.
struct CameraRig {
    // Members initialise in declaration order and each one uses those above it: the scene comes
    // from the runtime, the objects from the scene, the component from its object. Keep the
    // runtime first; it is then also destroyed last.
    engine::Runtime runtime;
    engine::Scene& scene = runtime.Scenes().ActiveScene();
    engine::GameObject& rider = scene.CreateObject("Rider");
    engine::GameObject& rig = scene.CreateObject("Cameraman");
    engine::GameObject& pivot = rig.CreateChild("Pivot");
    engine::GameObject& camera = pivot.CreateChild("Camera");
    Cameraman* cameraman = rig.AddComponent<Cameraman>();

    // Loads the shipped default profile and wires the component to the rig's transforms. A failed
    // load marks the test failed but leaves a default-built profile in place, so the pointer is
    // never null; the ASSERT macros cannot be used in a constructor.
    CameraRig() {
        auto profile = CameramanProfile::Load(testing::ShippedData());
        EXPECT_TRUE(profile.Ok()) << profile.Error();
        cameraman->defaultProfile =
            std::make_shared<CameramanProfile>(profile.Ok() ? *profile : CameramanProfile{});
        cameraman->heightPivot = &pivot.GetTransform();
        cameraman->myCam = &camera.GetTransform();
        cameraman->targetTransform = &rider.GetTransform();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            runtime.Tick(c_frame);
        }
    }
    // Measured between world positions, so it can be compared directly with camDistance.
    float CameraToPivot() const {
        return glm::length(camera.GetTransform().Position() - pivot.GetTransform().Position());
    }
};

// Layer bits are added to the masks and not replaced. Seat 1 adds bits 21 and 25, and seat 3 later
// adds 23 and 27 while the earlier bits stay. The reported world layer, in contrast, follows the
// latest seat.
TEST_F(PlayerLayers, CamerasOnlyEverGainLayers) {
    CameraRig r;
    // The base masks are layer 0 for the world lens and nothing for the interface lens, so further
    // bits in the results come from the seat.
    r.cameraman->SetBaseDrawnLayers(1u << 0, 0);
    r.cameraman->SetWorldLayers(1);
    const std::uint32_t world = r.cameraman->WorldLens().drawnLayers;
    const std::uint32_t ui = r.cameraman->UiLens().drawnLayers;
    EXPECT_EQ(world, (1u << 0) | (1u << 21));
    EXPECT_EQ(ui, 1u << 25);

    // Assigning the same seat again must leave both masks unchanged.
    r.cameraman->SetWorldLayers(1);
    EXPECT_EQ(r.cameraman->WorldLens().drawnLayers, world);
    EXPECT_EQ(r.cameraman->UiLens().drawnLayers, ui);

    r.cameraman->SetWorldLayers(3);
    EXPECT_EQ(r.cameraman->WorldLens().drawnLayers, world | (1u << 23));
    EXPECT_EQ(r.cameraman->UiLens().drawnLayers, ui | (1u << 27));
    EXPECT_EQ(engine::Layers::Name(r.cameraman->WorldLayer()), "Player4World");
}

TEST(FollowCameraTest, ShippedProfilesLoadAndBadOnesNameTheField) {
    engine::DataFolder data = testing::ShippedData();
    for (const char* path : {"Rider/Camera/FollowDefault.json", "Rider/Camera/SkiLift.json"}) {
        auto profile = CameramanProfile::Load(data, path);
        EXPECT_TRUE(profile.Ok()) << profile.Error();
    }
    // The edits below are made to a parsed copy, so the shipped file stays as it is.
    auto json = nlohmann::json::parse(*data.ReadText("Rider/Camera/FollowDefault.json"));
    // Two separate mistakes go into one document, an out-of-range value and a misspelt key. Both
    // must show up in the one error text, so reading cannot stop at the first problem.
    json["cameraParameters"]["targetFollowTime"] = 0;
    json["cameraParameters"]["camDistanse"] = 3;
    auto bad = engine::ConfigFile::Read<CameramanProfile>(json, "data/Rider/Camera/FollowDefault.json");
    ASSERT_FALSE(bad.Ok());
    EXPECT_NE(bad.Error().find("field 'cameraParameters.targetFollowTime': must be above 0"),
              std::string::npos)
        << bad.Error();
    EXPECT_NE(bad.Error().find("field 'cameraParameters.camDistanse': unknown field"), std::string::npos)
        << bad.Error();
}

// The table maps a camera's transform to the controller it films. The entry must disappear with
// the camera, or a later lookup would return a controller for a camera that no longer exists.
TEST_F(PlayerLayers, ControllerTableFollowsTheCamerasLife) {
    auto r = std::make_unique<CameraRig>();
    engine::Component* riderPart = r->rider.AddComponent<engine::Component>();
    r->cameraman->AssignControllerToCamera(riderPart);  // no game manager: no player
    EXPECT_EQ(engine::Layers::Name(r->cameraman->WorldLayer()), "Player1World");
    // An explicit player id needs no game manager: id 2 selects the third seat's layers.
    r->cameraman->AssignControllerToCamera(riderPart, 2);
    EXPECT_EQ(engine::Layers::Name(r->cameraman->WorldLayerUI()), "Player3WorldUI");
    EXPECT_EQ(Cameraman::FindAssociatedController(&r->camera.GetTransform()), riderPart);
    // Lookup goes by the camera's transform; the followed rider's own transform is not a key.
    EXPECT_EQ(Cameraman::FindAssociatedController(&r->rider.GetTransform()), nullptr);
    // The address is taken while the camera still exists, and afterwards serves as the key for the
    // final lookup. A frame is run after the destroy before the table is checked.
    const engine::Transform* camera = &r->camera.GetTransform();
    engine::Destroy(r->rig);
    r->Frames(1);
    EXPECT_EQ(Cameraman::FindAssociatedController(camera), nullptr);
}

// Builds a profile that differs from the defaults in three fields. The dead zone of 9 is a marker:
// it shows whether a result kept that field or lost it in a blend.
std::shared_ptr<CameramanProfile> Profile(float distance, float height) {
    auto profile = std::make_shared<CameramanProfile>();
    profile->cameraParameters.camDistance = distance;
    profile->cameraParameters.pivotHeight = height;
    profile->cameraParameters.charAngleDeadzone = 9.0f;
    return profile;
}

// Blended values are weighted means of the overrides that have a profile. Near keeps its initial
// weight of 1 and far has 3, so the distance is (4 * 1 + 8 * 3) / 4 = 7 and the height (1 * 1 + 3
// * 3) / 4 = 2.5. The defaults of 6 and 2 take no part, and neither does the weight of the
// override without a profile.
TEST(FollowCameraTest, OverridesBlendByWeight) {
    engine::Runtime runtime;
    engine::GameObject& lift = runtime.Scenes().ActiveScene().CreateObject("Lift");
    CameraProfileOverride* near = lift.AddComponent<CameraProfileOverride>();
    CameraProfileOverride* far = lift.AddComponent<CameraProfileOverride>();
    CameraProfileOverride* lookOnly = lift.AddComponent<CameraProfileOverride>();
    near->cameramanProfile = Profile(4.0f, 1.0f);
    far->cameramanProfile = Profile(8.0f, 3.0f);
    far->weight = 3.0f;
    lookOnly->lookRotationOverride = &lift.GetTransform();
    lookOnly->weight = 0.25f;
    CameraParameters defaults = Profile(6.0f, 2.0f)->cameraParameters;

    ActiveCameraParameters both = BlendCameraProfiles(defaults, {near, far, lookOnly});
    EXPECT_FLOAT_EQ(both.parameters.camDistance, 7.0f);
    EXPECT_FLOAT_EQ(both.parameters.pivotHeight, 2.5f);
    EXPECT_FLOAT_EQ(both.parameters.charAngleDeadzone, 0.0f);  // not blended
    EXPECT_EQ(both.overrideLookTransform.Get(), &lift.GetTransform());
    EXPECT_FLOAT_EQ(both.lookWeight, 0.25f);

    // With no profile among the overrides the distance falls back to the default, but the look
    // target is still taken.
    ActiveCameraParameters noProfile = BlendCameraProfiles(defaults, {lookOnly});
    EXPECT_FLOAT_EQ(noProfile.parameters.camDistance, 6.0f);
    EXPECT_EQ(noProfile.overrideLookTransform.Get(), &lift.GetTransform());

    // An empty list returns the defaults unblended, so the marker value 9 survives here.
    ActiveCameraParameters none = BlendCameraProfiles(defaults, {});
    EXPECT_FLOAT_EQ(none.parameters.charAngleDeadzone, 9.0f);
    EXPECT_FALSE(none.overrideLookTransform);
}

TEST(FollowCameraTest, OverridesTakeTheCameraAndGiveItBack) {
    CameraRig r;
    CameraProfileOverride* lift = r.rider.AddComponent<CameraProfileOverride>();
    lift->cameramanProfile = Profile(3.0f, 1.0f);
    lift->lookRotationOverride = &r.rider.GetTransform();
    // Copied as a number before any override is set, because the active parameters change below.
    const float defaultDistance = r.cameraman->ActiveParameters().camDistance;

    r.cameraman->SetOverride(lift);
    r.cameraman->AddOverride(lift);  // once only
    EXPECT_FLOAT_EQ(r.cameraman->ActiveParameters().camDistance, 3.0f);
    EXPECT_EQ(r.cameraman->overrideLookTransform.Get(), &r.rider.GetTransform());

    r.cameraman->RemoveAllProfiles();
    EXPECT_FLOAT_EQ(r.cameraman->ActiveParameters().camDistance, defaultDistance);
    EXPECT_FALSE(r.cameraman->overrideLookTransform);

    // The event reports changes and not calls: on, on, off gives two entries, since the second
    // call changes nothing.
    std::vector<bool> cutscene;
    auto sub = r.cameraman->OnUsedAsCutsceneCamera.Subscribe([&](bool on) { cutscene.push_back(on); });
    r.cameraman->SetUsedAsCutsceneCamera(true);
    r.cameraman->SetUsedAsCutsceneCamera(true);
    r.cameraman->SetUsedAsCutsceneCamera(false);
    EXPECT_EQ(cutscene, (std::vector<bool>{true, false}));
}

// No frame runs between Warp and the checks, so the call itself must place the rig, pivot and
// camera without easing.
TEST(FollowCameraTest, WarpPlacesTheCameraBehindThePivotAtOnce) {
    CameraRig r;
    r.rider.GetTransform().SetPosition({10.0f, 5.0f, 20.0f});
    r.Frames(1);
    r.cameraman->Warp({10.0f, 5.0f, 20.0f}, engine::MathOps::Euler({0.0f, 90.0f, 0.0f}));
    const CameraParameters& p = r.cameraman->ActiveParameters();
    EXPECT_NEAR(r.CameraToPivot(), p.camDistance, 1e-3f);
    // Behind: the camera lies against the rig's forward (+X after the 90 degree turn).
    EXPECT_LT(r.camera.GetTransform().Position().x, 10.0f);
    engine::Vec3 toPivot =
        glm::normalize(r.pivot.GetTransform().Position() - r.camera.GetTransform().Position());
    // A dot product of 1 between unit vectors means the camera looks straight at the pivot.
    EXPECT_NEAR(glm::dot(r.camera.GetTransform().Forward(), toPivot), 1.0f, 1e-4f);
}

TEST(FollowCameraTest, FollowsTheRiderAndStandsStillWhilePaused) {
    CameraRig r;
    r.Frames(1);
    r.cameraman->Warp({0.0f, 0.0f, 0.0f}, engine::kIdentityRotation);
    // Moving the rider after the warp opens a gap of about 30 units, so a camera that still
    // followed during the pause would visibly move.
    r.rider.GetTransform().SetPosition({0.0f, -3.0f, 30.0f});

    // Ticks go on at time scale 0 but game time stands still, so the positions are compared
    // exactly, without a tolerance.
    r.runtime.GetClock().SetTimeScale(0.0f);
    engine::Vec3 before = r.rig.GetTransform().Position();
    engine::Vec3 cameraBefore = r.camera.GetTransform().Position();
    r.Frames(30);
    EXPECT_EQ(r.rig.GetTransform().Position(), before);
    EXPECT_EQ(r.camera.GetTransform().Position(), cameraBefore);

    r.runtime.GetClock().SetTimeScale(1.0f);
    // Ten seconds of game time let the eased follow close the gap to within 0.05.
    r.Frames(600);
    EXPECT_NEAR(glm::length(r.rig.GetTransform().Position() - r.rider.GetTransform().Position()), 0.0f,
                0.05f);
    EXPECT_NEAR(r.CameraToPivot(), r.cameraman->ActiveParameters().camDistance, 0.05f);
    // The rider sits ahead of the camera.
    engine::Vec3 toRider = r.rider.GetTransform().Position() - r.camera.GetTransform().Position();
    // Above 0.9 means the rider is within about 26 degrees of the view direction.
    EXPECT_GT(glm::dot(r.camera.GetTransform().Forward(), glm::normalize(toRider)), 0.9f);
}

// A speed value of 0 gives lowSpeedFov and 1 gives highSpeedFov. The change is eased, hence five
// seconds of frames and a wider tolerance for the second check. The interface lens must match the
// world lens, or the two pictures would not line up.
TEST(FollowCameraTest, FieldOfViewWidensWithCharge) {
    CameraRig r;
    const CameraParameters& p = r.cameraman->ActiveParameters();
    r.Frames(2);
    EXPECT_NEAR(r.cameraman->WorldLens().fieldOfView, p.lowSpeedFov, 1e-3f);
    r.cameraman->SetSpeedValue(1.0f);
    r.Frames(300);
    EXPECT_NEAR(r.cameraman->WorldLens().fieldOfView, p.highSpeedFov, 0.05f);
    EXPECT_FLOAT_EQ(r.cameraman->UiLens().fieldOfView, r.cameraman->WorldLens().fieldOfView);
}

// What the follow camera hands on with its player: the parts of the rig only that player sees.
class LayerTakingPart : public engine::Component, public IMultiWorldConfigurable {
  public:
    // Keeps the ids in call order, exactly as received.
    std::vector<int> players;
    void SetWorldLayers(int playerId) override { players.push_back(playerId); }
};

TEST_F(PlayerLayers, TheCameraHandsItsPlayerToItsWorldHelper) {
    CameraRig r;
    auto* helper = r.rig.AddComponent<LayerTakingPart>();
    // Set before the player is assigned, otherwise the helper would miss the first id.
    r.cameraman->multiWorldHelper = helper;
    // A null controller is accepted, and the player id still reaches the helper. The -1 sent next
    // is handed on unchanged, even though layer lookup treats it as the first seat.
    r.cameraman->AssignControllerToCamera(nullptr, 2);
    r.cameraman->SetWorldLayers(-1);
    EXPECT_EQ(helper->players, (std::vector<int>{2, -1}));
}

// A camera rig without its own world camera uses the scene's main camera (tagged
// "MainCamera", else the first); a race camera object draws, and fogs, to 100 m.
TEST(FollowCamera, WithoutItsOwnWorldCameraItTakesTheMainOneAndRaceCamerasEndAt100Metres) {
    CameraRig r;
    // Cleared before the first frame, so that frame has to find a camera. The untagged camera is
    // created before the tagged one, which shows that the tag wins over creation order.
    r.cameraman->myCam = nullptr;
    r.scene.CreateObject("Other").AddComponent<engine::Camera>();
    engine::GameObject& main = r.scene.CreateObject("Main");
    main.SetTag("MainCamera");
    auto* camera = main.AddComponent<engine::Camera>();
    camera->SetFarClip(1000.0f);
    r.Frames(1);
    EXPECT_EQ(r.cameraman->myCam.Get(), &main.GetTransform());

    // Starts the fog at a different end distance, so the last check can pass only if the helper
    // changed it.
    engine::SceneRenderSettings::Of(r.scene).fog.end = 400.0f;
    engine::GameObject& race = r.scene.CreateObject("RaceCamera");
    auto* raceCamera = race.AddComponent<engine::Camera>();
    // Added after the camera it adjusts. Far clip and fog are read with no frame in between, so
    // adding the component is enough to apply both.
    race.AddComponent<CameraSetupHelper>();
    EXPECT_FLOAT_EQ(raceCamera->FarClip(), CameraLens::c_raceFarClip);
    EXPECT_FLOAT_EQ(engine::SceneRenderSettings::Of(r.scene).fog.end, CameraLens::c_raceFarClip);
}

}  // namespace
}  // namespace game
