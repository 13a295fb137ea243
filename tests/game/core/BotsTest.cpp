#include <gtest/gtest.h>

#include <algorithm>

#include "game/boot/bots/BotPhones.h"
#include "tests/game/core/GameRig.h"

namespace game::testing {
namespace {

using S = GameStates;

TEST(Bots, LeaveTheTitlePickTheModeBrowseAndReadyUp) {
    GameRig rig;
    // Only the first character is usable without prizes: browsing must get past the rest.
    for (size_t i = 1; i < rig.characters.characters.size(); ++i) {
        rig.characters.characters[i].unlockType = UnlockType::Loot;
        rig.characters.characters[i].unlockKey = "prize" + std::to_string(i);
    }
    auto& object = rig.runtime.Scenes().ActiveScene().CreateObject("Bots");
    auto* bots = object.AddComponent<BotPhones>(rig.service, 3, 5, "single_race_mode");
    ASSERT_EQ(bots->Bots().size(), 3u);
    for (int i = 0;
         i < 60 * 30 && std::find(rig.states.begin(), rig.states.end(), S::LOAD) == rig.states.end(); ++i) {
        rig.Frames(1);
    }
    const std::vector<S> expected = {S::RESET, S::START, S::SETUP_MODE, S::SETUP_CHARACTERS, S::LOAD};
    ASSERT_GE(rig.states.size(), expected.size());
    EXPECT_EQ(std::vector<S>(rig.states.begin(), rig.states.begin() + 5), expected);
    for (const AirPlayer* player : rig.manager->FindAirPlayers()) {
        EXPECT_TRUE(player->IsReady()) << player->Nickname();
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
    const Case cases[] = {
        {"race", BotPlan{"single_race_mode", true, {}, false}, true, S::SETUP_MODE},
        {"tutorial", BotPlan{"tutorial_mode", true, {}, false}, false, S::GAME},
        {"no mode", BotPlan{"single_race_mode", false, {}, false}, false, S::GAME},
    };
    for (const Case& c : cases) {
        GameManagerSettings settings = RigSettings();
        settings.gameModeConfigs.push_back(std::make_shared<TestModeConfig>("tutorial_mode", S::GAME));
        GameRig rig(std::move(settings));
        auto& object = rig.runtime.Scenes().ActiveScene().CreateObject("Bots");
        object.AddComponent<BotPhones>(rig.service, 2, 5, c.plan);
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

}  // namespace
}  // namespace game::testing
