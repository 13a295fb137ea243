/*
 * Runs simulated phones against the game and checks how they get through the menus, what their
 * stored progress says and which ride buttons they press. The menu tests use a GameRig: BotPhones
 * is added to its scene, frames are run, and the recorded list of states shows the path taken. The
 * last test leaves the game out and drives one BotRide directly on a built track. Loops that wait
 * for a state have a frame limit, so a bot that gets stuck fails the test instead of hanging it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/boot/bots/BotPhones.h"
#include "game/boot/bots/BotSkill.h"
#include "game/race/TrackGuide.h"
#include "game/race/track/TrackBuilder.h"
#include "game/rider/PlayerController.h"
#include "game/rider/config/PlayerControllerConfig.h"
#include "game/rider/movement/RiderRig.h"
#include "tests/game/core/GameRig.h"
#include "tests/game/rider_movement/TestSlopes.h"

namespace game::testing {
namespace {

using S = GameStates;

TEST(Bots, LeaveTheTitlePickTheModeBrowseAndReadyUp) {
    // The characters are changed before BotPhones exists, so the bots meet the locked ones from
    // the start.
    GameRig rig;
    // Only the first character is usable without prizes: browsing must get past the rest.
    for (size_t i = 1; i < rig.characters.characters.size(); ++i) {
        rig.characters.characters[i].unlockType = UnlockType::Loot;
        rig.characters.characters[i].unlockKey = "prize" + std::to_string(i);
    }
    auto& object = rig.runtime.Scenes().ActiveScene().CreateObject("Bots");
    auto* bots = object.AddComponent<BotPhones>(rig.service, 3, 5, "single_race_mode");
    ASSERT_EQ(bots->Bots().size(), 3u);
    // Runs until LOAD has been recorded or 1800 frames have passed, whichever comes first.
    for (int i = 0;
         i < 60 * 30 && std::find(rig.states.begin(), rig.states.end(), S::LOAD) == rig.states.end(); ++i) {
        rig.Frames(1);
    }
    const std::vector<S> expected = {S::RESET, S::START, S::SETUP_MODE, S::SETUP_CHARACTERS, S::LOAD};
    // At least five states must be there before the first five are copied out; later ones are
    // allowed and ignored.
    ASSERT_GE(rig.states.size(), expected.size());
    EXPECT_EQ(std::vector<S>(rig.states.begin(), rig.states.begin() + 5), expected);
    for (const AirPlayer* player : rig.manager->FindAirPlayers()) {
        EXPECT_TRUE(player->IsReady()) << player->Nickname();
        // Character 0 is the only one left unlocked, so every bot must have ended up on it.
        EXPECT_EQ(player->PersistentStorage().SelectedCharacterIdx(), 0) << player->Nickname();
        EXPECT_FALSE(player->IsGuest());
    }
}

// Bots sent to a race have played the tutorial, so the title leads to the mode
// menu; bots sent to the tutorial, or told no mode, are new and the title sends
// them there.
TEST(Bots, HaveDoneTheTutorialUnlessTheyAreSentToItOrToNoMode) {
    struct Case {
        const char* name;
        BotPlan plan;
        bool tutored;
        S afterTitle;
    };
    // The last case still names single_race_mode, but its flag is false. The bots must count as
    // new because of the flag, whatever the name says.
    const Case cases[] = {
        {"race", BotPlan{"single_race_mode", true, {}, false, 0.0, {}}, true, S::SETUP_MODE},
        {"tutorial", BotPlan{"tutorial_mode", true, {}, false, 0.0, {}}, false, S::GAME},
        {"no mode", BotPlan{"single_race_mode", false, {}, false, 0.0, {}}, false, S::GAME},
    };
    for (const Case& c : cases) {
        GameManagerSettings settings = RigSettings();
        // The rig needs a mode of this name for the title to lead to. It is added before the
        // settings are moved into the rig.
        settings.gameModeConfigs.push_back(std::make_shared<TestModeConfig>("tutorial_mode", S::GAME));
        // A new rig for each case keeps the states and the stored progress of one case out of the
        // next.
        GameRig rig(std::move(settings));
        auto& object = rig.runtime.Scenes().ActiveScene().CreateObject("Bots");
        object.AddComponent<BotPhones>(rig.service, 2, 5, c.plan);
        // Stops at the fourth state or after 600 frames. Only the first three are needed, and the
        // third is where the title led.
        for (int i = 0; i < 60 * 10 && rig.states.size() < 4; ++i) {
            rig.Frames(1);
        }
        ASSERT_GE(rig.states.size(), 3u) << c.name;
        EXPECT_EQ(rig.states[1], S::START) << c.name;
        EXPECT_EQ(rig.states[2], c.afterTitle) << c.name;
        for (const AirPlayer* player : rig.manager->FindAirPlayers()) {
            EXPECT_EQ(player->PersistentStorage().CompletedTutorial(), c.tutored) << c.name;
        }
    }
}

TEST(BotSkills, NamesAndWhichBotRidesHow) {
    // Each name must parse back to its own skill. Below, a capital letter or an empty string gives
    // no skill instead of a default.
    for (const BotSkill skill : {BotSkill::expert, BotSkill::novice, BotSkill::idle}) {
        EXPECT_EQ(ParseBotSkill(BotSkillName(skill)), skill);
    }
    EXPECT_EQ(ParseBotSkill("Expert"), std::nullopt);
    EXPECT_EQ(ParseBotSkill(""), std::nullopt);
    struct Case {
        std::vector<BotSkill> asked;
        std::vector<BotSkill> bots;  // bot 0, 1, 2
    };
    using S = BotSkill;
    // No skill asked makes every bot an expert, and a single one applies to all. With several,
    // each goes to the bot at its position and the bots beyond the list are experts: novice and
    // idle leave bot 2 an expert.
    for (const Case& c :
         {Case{{}, {S::expert, S::expert, S::expert}}, Case{{S::idle}, {S::idle, S::idle, S::idle}},
          Case{{S::novice, S::idle}, {S::novice, S::idle, S::expert}}}) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(BotSkillOf(c.asked, i), c.bots[static_cast<size_t>(i)])
                << c.asked.size() << " asked, bot " << i;
        }
    }
    GameRig rig;
    auto& object = rig.runtime.Scenes().ActiveScene().CreateObject("Bots");
    BotPlan plan{"single_race_mode", true, {}, false, 0.0, {BotSkill::novice, BotSkill::idle}};
    auto* bots = object.AddComponent<BotPhones>(rig.service, 3, 5, plan);
    ASSERT_EQ(bots->Bots().size(), 3u);
    // The same rule reached through the plan and looked up by device id. An id that belongs to no
    // bot, such as 999, gives no skill.
    EXPECT_EQ(bots->SkillOf(bots->Bots()[0].DeviceId()), BotSkill::novice);
    EXPECT_EQ(bots->SkillOf(bots->Bots()[1].DeviceId()), BotSkill::idle);
    EXPECT_EQ(bots->SkillOf(bots->Bots()[2].DeviceId()), BotSkill::expert);
    EXPECT_EQ(bots->SkillOf(999), std::nullopt);
}

// On a bending slope an expert and a novice work the ride buttons; an idle bot never touches them.
TEST(BotSkills, AnIdleBotSendsNoRidingInput) {
    const TrackDescription description = test::BendingSlope();
    static const auto tuning =
        PlayerControllerConfig::Load(*engine::DataFolder::Open(SPLITSLOPE_SOURCE_DIR "/data"));
    ASSERT_TRUE(tuning.Ok()) << tuning.Error();
    for (const BotSkill skill : {BotSkill::expert, BotSkill::novice, BotSkill::idle}) {
        SCOPED_TRACE(std::string(BotSkillName(skill)));
        // The track and a rider alone, the phone talking to no game: what the bot sends is all there is.
        engine::Runtime runtime;
        controller::SimulatedService service;
        engine::Scene& scene = runtime.Scenes().ActiveScene();
        const BuiltTrack& track = TrackBuilder::Build(description, scene);
        // The guide gets both the description and the line of the track just built, so they have
        // to come from the same Build call.
        auto* guide = scene.CreateObject("Guide").AddComponent<TrackGuide>();
        guide->description = description;
        guide->line = track.line;
        const TrackFrame start = track.line->At(6.0f);
        PlayerController& rider =
            RiderRig::Create(scene, *tuning, start.Across(0.0f, 0.5f), start.Rotation());
        const int device = *service.ConnectAccount("Rider", controller::SimulatedService::BotToken(0));
        int rideMessages = 0;
        // The subscription is kept in a variable so that counting goes on through the whole ride.
        // Messages without an element read as an empty string and count as nothing, as do those
        // from other devices.
        engine::Subscription sub = service.OnMessage.Subscribe([&](int from, const nlohmann::json& message) {
            const std::string element = message.value("element", "");
            rideMessages += from == device && (element == "button_left" || element == "button_right" ||
                                               element == "button_jump" || element == "button_trick")
                                ? 1
                                : 0;
        });
        BotRide ride(service, device, skill, 3);
        for (int frame = 0; frame < 60 * 20; ++frame) {
            // The order within a frame matters: the bot decides from the rider as the last tick
            // left it, then the world moves on, then waiting events are delivered. The loop covers
            // 1200 frames, 20 seconds of simulated time.
            ride.Step(&rider, service.LastView(device), 1.0f / 60.0f);
            runtime.Tick(1.0f / 60.0f);
            service.DispatchPendingEvents();
        }
        // Works in both directions: an expert or a novice must send at least one ride message, and
        // an idle bot none at all.
        EXPECT_EQ(rideMessages > 0, skill != BotSkill::idle) << rideMessages << " ride messages";
    }
}

}  // namespace
}  // namespace game::testing
