// The shared screens in every language the game speaks: walked through as players
// do (title, mode menu, track cards, the lobby, the loading tips, the pause), every
// text a player reads fits its panel, and the German screens are German.
#include <gtest/gtest.h>

#include "ScreensRig.h"
#include "TextFit.h"
#include "controller/local/LocalDevices.h"
#include "controller/network/JoinCode.h"
#include "engine/ui/Canvas.h"
#include "game/services/LocalizedText.h"
#include "game/ui/screens/HudAddon_Fader.h"
#include "game/ui/screens/HudAddon_Setup.h"
#include "game/ui/screens/LoadingScreen.h"

namespace game {
namespace {

using S = GameStates;
using controller::LocalLayout;
using testing::ScreensRig;

// A misfit is recorded without ending the walk, and the screen's label, which begins with the
// language, tells where it was found.
void ExpectEveryTextFits(ScreensRig& rig, const std::string& screen) {
    rig.Drawn();  // lays the frame out
    // Taken for the frame size that Drawn uses, so that texts and panels are measured at the same
    // scale.
    const float scale = rig.hud->Canvas().ScaleFactor({1280, 720});
    for (const std::string& problem : testing::TextsThatDoNotFit(rig.hud->GetGameObject(), scale)) {
        ADD_FAILURE() << screen << ": " << problem;
    }
}

std::string Joined(const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& text : texts) {
        all += text + "|";
    }
    return all;
}

// The drawn texts of that object name, each closed by a bar. When none is drawn the result is an
// empty string, so a comparison with expected words fails.
std::string Shown(ScreensRig& rig, const std::string& name) {
    return Joined(rig.TextsOf(name));
}

// The parameter is the language code. The rig loads the translation file of that name, except for
// "en", which needs none.
class LanguagesFit : public ::testing::TestWithParam<const char*> {};

TEST_P(LanguagesFit, EveryScreenAPlayerWalksThroughHoldsItsTexts) {
    const std::string language = GetParam();
    ScreensRig rig(language);
    rig.hud->SetJoinCode(controller::JoinCode::For("http://192.168.178.123:8765/"));  // as the app, at boot
    rig.game.BootToTitle();
    rig.hud->Fader().Hide();
    ExpectEveryTextFits(rig, language + " title, nobody in");
    // The wording is compared for German alone; the English run takes the same walk and checks the
    // fit.
    if (language == "de") {
        EXPECT_EQ(Shown(rig, "Press"), "Drück eine Taste oder einen Knopf zum Mitmachen|");
        EXPECT_NE(Shown(rig, "Join").find("SO MACHST DU MIT"), std::string::npos) << Shown(rig, "Join");
        EXPECT_NE(Shown(rig, "Phones").find("Handys: öffne"), std::string::npos) << Shown(rig, "Phones");
        EXPECT_NE(Shown(rig, "Actions").find("Lenken"), std::string::npos) << Shown(rig, "Actions");
        EXPECT_EQ(Shown(rig, "Sub"), "Snowboard-Rennen im geteilten Bildschirm für 1 bis 4 Fahrer|");
    }
    // The device ids are kept for later steps: the second player presses ready and the first one
    // pauses.
    int devices[3] = {};
    const LocalLayout layouts[] = {LocalLayout::Keyboard1, LocalLayout::Keyboard2, LocalLayout::Gamepad};
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Seat" + std::to_string(i) + "LongNm";  // twelve letters, the plate's most
        devices[i] =
            *rig.game.service.ConnectAccount(name, controller::LocalDevices::AccountTokenFor(layouts[i], 1));
    }
    // The fourth player, so the lobby below is measured with its seats full and a plate for a
    // phone among them.
    rig.game.Account("Phone Philipp", 0);
    rig.game.Frames(2);
    ExpectEveryTextFits(rig, language + " title, four in");

    rig.game.manager->SetGameState(S::SETUP_MODE);
    ExpectEveryTextFits(rig, language + " mode menu");
    if (language == "de") {
        EXPECT_NE(Shown(rig, "Heading").find("WÄHLE EINEN MODUS|"), std::string::npos);
    }

    rig.game.manager->SelectMode(nullptr, "map_mode");
    // The walk cannot go on from here if the mode left out the track page, so a wrong state ends
    // the test.
    ASSERT_EQ(rig.game.manager->GameState(), S::SETUP_MAP);
    rig.game.Seconds(1);  // the centred card has grown
    ExpectEveryTextFits(rig, language + " track cards");

    rig.game.manager->SetGameState(S::SETUP_CHARACTERS);
    rig.game.Seconds(2);
    ExpectEveryTextFits(rig, language + " lobby, four seated");
    // One player alone gets ready, so the plate is measured in both its forms on the same screen.
    rig.game.Tap(devices[1], "button_ready");
    rig.game.Frames(2);
    ExpectEveryTextFits(rig, language + " lobby, one ready");
    if (language == "de") {
        EXPECT_NE(Joined(rig.TextsOf("Ready")).find("Bereit"), std::string::npos);
    }

    rig.game.manager->SetGameState(S::GAME);
    rig.game.manager->PauseGame(&rig.game.Player(devices[0]), true);
    rig.game.Frames(1);
    ExpectEveryTextFits(rig, language + " paused by the master");
    rig.game.manager->PauseGame(&rig.game.Player(devices[0]), false);
    rig.game.Frames(1);
}

// Goes through one loading screen: first the picture of the track, then the tips 0, 1 and 2, each
// measured while it is up.
TEST_P(LanguagesFit, EveryLoadingTipHoldsItsTexts) {
    const std::string language = GetParam();
    ScreensRig rig(language);
    // With a single rider in the lobby, one ready request is enough to reach the loading state.
    const int device = rig.game.OpenLobby(1).front();
    rig.game.Seconds(1);
    rig.game.Mode()->SetCanUseCommands(false);
    // Asks the manager directly instead of pressing a button, so it does not depend on the
    // commands that were just switched off.
    rig.game.manager->RequestReadyChange(rig.game.Player(device), true);
    rig.game.Frames(1);
    ASSERT_EQ(rig.game.manager->GameState(), S::LOAD);
    rig.hud->Fader().Hide();
    LoadingScreen* loading = rig.hud->Setup().loading;
    ExpectEveryTextFits(rig, language + " loading, the track");
    // Just past the time the track is shown for, so the first tip is up.
    rig.game.Seconds(rig.hud->Style().mapWaitTime + 0.1);
    for (int tip = 0; tip < 3; ++tip) {
        ASSERT_EQ(loading->TipIndex(), tip);
        ExpectEveryTextFits(rig, language + " loading, tip " + std::to_string(tip));
        // One tip further each round. The small margins add up, so the checks fall about 0.1, 4.2
        // and 8.3 seconds after the first tip appeared.
        rig.game.Seconds(4.1);
    }
}

// Another language joins both tests by its code here; it also needs a file of that name in the
// data folder's Localization directory.
INSTANTIATE_TEST_SUITE_P(ShippedLanguages, LanguagesFit, ::testing::Values("en", "de"));

}  // namespace
}  // namespace game
