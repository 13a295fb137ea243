// The screens that tell people their controls, with keyboard halves, a gamepad and
// a phone in the game: each player reads the keys of the controller in their hands,
// and every text a player reads fits its panel.
#include <gtest/gtest.h>

#include <algorithm>

#include "ScreensRig.h"
#include "TextFit.h"
#include "controller/local/LocalDevices.h"
#include "controller/network/JoinCode.h"
#include "engine/ui/Canvas.h"
#include "game/ui/screens/ControlsText.h"
#include "game/ui/screens/HudAddon_Fader.h"

namespace game {
namespace {

using S = GameStates;
using controller::LocalLayout;
using testing::ScreensRig;

// A long phone address, as a home network hands out.
constexpr const char* c_address = "http://192.168.178.123:8765/";

// Connects a local controller under its layout's name and returns its device id. Only a gamepad
// gets a number in its name, such as "Gamepad 1". The connection has to succeed, since the result
// is dereferenced unchecked.
int Local(ScreensRig& rig, LocalLayout layout, int number = 1) {
    std::string name(controller::KeyHelp::LayoutName(layout));
    if (layout == LocalLayout::Gamepad) {
        name += " " + std::to_string(number);
    }
    return *rig.game.service.ConnectAccount(name, controller::LocalDevices::AccountTokenFor(layout, number));
}

// A text with its line breaks as spaces: how it wraps is the layout's matter.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// The bar after each text marks where it ends: {"a", "b"} becomes "a|b|". A search for "A  ready|"
// therefore cannot match a text that goes on after those words.
std::string Joined(const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& text : texts) {
        all += text + "|";
    }
    return all;
}

// Reports each misfit with the screen's name and carries on, so one run lists the problems of
// several screens.
void ExpectEveryTextFits(ScreensRig& rig, const char* screen) {
    rig.Drawn();  // lays the frame out
    // The scale has to be for the same 1280 by 720 frame that Drawn has just laid out, or the
    // measured texts and their panels would not belong together.
    const float scale = rig.hud->Canvas().ScaleFactor({1280, 720});
    for (const std::string& problem : testing::TextsThatDoNotFit(rig.hud->GetGameObject(), scale)) {
        ADD_FAILURE() << screen << ": " << problem;
    }
}

TEST(ControlsScreens, EachPlayerReadsTheKeysOfTheControllerInTheirHands) {
    ScreensRig rig;
    rig.game.BootToTitle();
    rig.hud->Fader().Hide();
    rig.hud->SetJoinCode(controller::JoinCode::For(c_address));
    EXPECT_EQ(rig.TextsOf("Press"), std::vector<std::string>{"Press any key or button to join"});
    // The title's table, from the local controllers' own tables.
    const std::string table =
        Joined(rig.TextsOf("Keyboard1")) + Joined(rig.TextsOf("Keyboard2")) + Joined(rig.TextsOf("Gamepad"));
    // Each column of the table is a single text with line breaks inside, so the three bars stand
    // for three drawn elements.
    EXPECT_EQ(table,
              "Keyboard 1\n←/→\nEnter\nRight Shift\nEsc|Keyboard 2\nA/D\nSpace\nLeft Shift\nE|"
              "Gamepad\nD-pad ←/→\nA\nX\nStart|");
    ExpectEveryTextFits(rig, "title");

    // The order of connecting matters: keyboard 1 comes first and is the player the start prompt
    // and the mode menu speak to below.
    const int keyboard1 = Local(rig, LocalLayout::Keyboard1);
    const int keyboard2 = Local(rig, LocalLayout::Keyboard2);
    const int pad = Local(rig, LocalLayout::Gamepad);
    rig.game.Account("Phone Phil", 0);
    rig.game.Frames(2);
    // With somebody in, the general invitation gives way to a prompt that names one player and
    // that player's own key.
    EXPECT_EQ(rig.TextsOf("Press"), std::vector<std::string>{"Keyboard 1: press Enter to start"});

    rig.game.manager->SetGameState(S::SETUP_MODE);
    EXPECT_EQ(rig.TextsOf("MasterLabel"), std::vector<std::string>{"chooses:"});
    EXPECT_EQ(rig.TextsOf("Master"), std::vector<std::string>{"Keyboard 1"});
    // These are the keys of keyboard 1, the choosing player, not a list for all the controllers in
    // the game.
    EXPECT_EQ(rig.TextsOf("Keys"), std::vector<std::string>{"↑/↓ move     Enter choose     Backspace back"});
    ExpectEveryTextFits(rig, "mode menu");

    rig.game.manager->SelectMode(nullptr, "single_race_mode");
    rig.game.Seconds(3);  // everyone seated
    ASSERT_EQ(rig.game.manager->GameState(), S::SETUP_CHARACTERS);
    // What one seated controller must read on its plate before it is ready, one field for each of
    // the four texts.
    struct Card {
        int device;
        const char* rider;
        const char* board;
        const char* colour;
        const char* ready;
    };
    const Card cards[] = {
        {keyboard1, "rider  ←/→", "board  ↑/↓", "Right Shift  colour", "Enter  ready"},
        {keyboard2, "rider  A/D", "board  W/S", "Left Shift  colour", "Space  ready"},
        {pad, "rider  D-pad ←/→", "board  D-pad ↑/↓", "X  colour", "A  ready"},
    };
    // The texts of all plates are gathered once and searched, so the order in which the seats are
    // drawn does not matter. The checks prove that a text is on screen, not on whose plate it
    // stands.
    const std::string riders = Joined(rig.TextsOf("CharacterLabel")),
                      boards = Joined(rig.TextsOf("BoardLabel"));
    const std::string colours = Joined(rig.TextsOf("ColourKeys")), readies = Joined(rig.TextsOf("ReadyKeys"));
    for (const Card& card : cards) {
        SCOPED_TRACE(rig.game.Player(card.device).Nickname());
        EXPECT_NE(riders.find(std::string(card.rider) + "|"), std::string::npos) << riders;
        EXPECT_NE(boards.find(std::string(card.board) + "|"), std::string::npos) << boards;
        EXPECT_NE(colours.find(std::string(card.colour) + "|"), std::string::npos) << colours;
        EXPECT_NE(readies.find(std::string(card.ready) + "|"), std::string::npos) << readies;
    }
    EXPECT_NE(readies.find("choose on your phone|"), std::string::npos) << "the phone has its own buttons";
    ExpectEveryTextFits(rig, "lobby, four seated");

    // Ready: the key that takes it back.
    rig.game.Tap(keyboard2, "button_ready");
    // Only keyboard 2 has pressed ready, and its plate now names Tab instead of Space.
    EXPECT_NE(Joined(rig.TextsOf("ReadyKeys")).find("Tab  not ready|"), std::string::npos);
}

TEST(ControlsScreens, EmptySeatsSayHowToJoinAndThePauseNamesThePausersKeys) {
    ScreensRig rig;
    rig.game.BootToTitle();
    rig.hud->Fader().Hide();
    rig.hud->SetJoinCode(controller::JoinCode::For(c_address));
    // Connected before the phone, which makes this player the master; the two pause texts at the
    // end depend on it.
    const int keyboard2 = Local(rig, LocalLayout::Keyboard2);
    const int phone = rig.game.Account("Phone Phil", 0);
    rig.game.Frames(2);
    rig.game.manager->SetGameState(S::SETUP_MODE);
    rig.game.manager->SelectMode(nullptr, "single_race_mode");
    rig.game.Seconds(2);
    ASSERT_EQ(rig.game.manager->GameState(), S::SETUP_CHARACTERS);
    // Empty texts are left out, so what remains is the text of the places nobody has taken: four
    // seats less two players.
    std::vector<std::string> free;
    for (const std::string& text : rig.TextsOf("Free")) {
        if (!text.empty()) {
            free.push_back(text);
        }
    }
    // Stops the test on a wrong count, because free[0] is read next.
    ASSERT_EQ(free.size(), 2u)
        << "every free seat's place has its text; the plates of the seated take theirs";
    EXPECT_EQ(
        OneLine(free[0]),
        OneLine(
            "free seat\n\njoin with\na phone: open\n192.168.178.123:8765\na keyboard half: Enter or Space\n"
            "a gamepad: A"));
    ExpectEveryTextFits(rig, "lobby, two seated");

    // The keyboard player (the master) pauses the race.
    rig.game.manager->SetGameState(S::GAME);
    rig.game.manager->PauseGame(&rig.game.Player(keyboard2), true);
    rig.game.Frames(1);
    ASSERT_EQ(rig.TextsOf("ExitHint").size(), 1u);
    // The master is offered both ways on, each with the keys of keyboard 2: going on, and holding
    // a key to leave.
    EXPECT_EQ(OneLine(rig.TextsOf("ExitHint")[0]), "Keyboard 2: E to go on, hold Tab / Q to leave the race");
    ExpectEveryTextFits(rig, "paused by the master");
    // The first pause is ended by the player who made it before the phone player starts another,
    // so the next hint comes from the phone's own pause.
    rig.game.manager->PauseGame(&rig.game.Player(keyboard2), false);
    // The phone player is not the master: going on is all that player may do.
    rig.game.manager->PauseGame(&rig.game.Player(phone), true);
    rig.game.Frames(1);
    EXPECT_EQ(rig.TextsOf("ExitHint"), std::vector<std::string>{"Phone Phil: Resume on your phone"});
}

}  // namespace
}  // namespace game
