/*
 * Checks the table that turns a local button into the control element a phone would send in the
 * same view, and the key help built for it. The lookup takes the whole view text, including colour
 * and the word "master", since some controls exist only for the master. The help must agree with
 * the table in both directions: it lists a row's control when the view offers it and leaves it out
 * otherwise.
 */
#include "controller/local/LocalControlTable.h"

#include <gtest/gtest.h>

#include <string>

#include "controller/client/DeviceMessageCheck.h"
#include "controller/local/KeyHelp.h"

namespace controller {
namespace {

using B = LocalButton;

TEST(LocalControlTable, TheSameButtonMeansWhatTheShownViewOffers) {
    struct Case {
        const char* view;
        LocalButton button;
        const char* element;  // "" for nothing
    };
    // The view text decides the meaning: Confirm starts the game in view-14, jumps in view-5 and
    // restarts in view-10. Roles count too, as Back in view-4 gives button_lobbyBack with "master"
    // and nothing without it. An unknown view such as view-55, or an empty one, also gives
    // nothing.
    const Case cases[] = {
        {"view-14 master", B::Confirm, "button_start_game"},
        // The mode menu is walked: up and down move the highlight, confirm chooses it.
        {"view-2 master", B::Up, "button_modeUp"},
        {"view-2 master", B::Down, "button_modeDown"},
        {"view-2 master", B::Confirm, "button_confirmMode"},
        {"view-2 master", B::Back, "button_back"},
        {"view-2 master", B::Trick, ""},
        {"view-3 master", B::Left, "button_mapChangeLeft"},
        {"view-3 master", B::Confirm, "button_confirmMap"},
        {"view-3 master", B::Back, "button_back"},
        {"view-30 master", B::Back, "button_back_cup"},
        {"view-4 magenta", B::Confirm, "button_ready"},
        {"view-4 magenta", B::Right, "button_chrChangeRight"},
        {"view-4 magenta", B::Down, "button_brdChangeRight"},
        {"view-4 magenta", B::Trick, "button_colChangeRight"},
        {"view-4 magenta master", B::Back, "button_lobbyBack"},
        {"view-4 magenta", B::Back, ""},  // leaving the lobby is the master's
        {"view-11 green", B::Back, "button_unready"},
        {"view-5 blue", B::Confirm, "button_jump"},
        {"view-5 blue", B::Left, "button_left"},
        {"view-5 blue", B::Trick, "button_trick"},
        {"view-5 blue", B::Back, "button_reset"},
        {"view-5 blue master", B::Pause, "button_pause"},
        {"view-9 orange", B::Confirm, "button_skip"},
        {"view-10 master", B::Confirm, "button_restart"},
        {"view-10 master", B::Back, "button_exitmode"},
        {"view-21 blue master", B::Pause, "button_unpause"},
        {"view-21 blue master", B::Confirm, "button_unpause"},
        {"view-21 blue", B::Back, "button_exitgame"},
        {"view-22 blue", B::Pause, "button_unpause2"},
        {"view-20 blue", B::Pause, ""},
        {"view-1", B::Confirm, ""},
        {"view-13 green", B::Confirm, ""},
        {"view-0", B::Back, ""},
        {"", B::Confirm, ""},
        {"view-55", B::Confirm, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.view) + " / button " + std::to_string(static_cast<int>(c.button)));
        const auto element = LocalControlTable::Element(c.view, c.button);
        // No element and the empty string count as the same here, so the table above can write ""
        // for both.
        EXPECT_EQ(element.value_or(""), c.element);
    }
}

TEST(LocalControlTable, EveryRowIsAControlThePhonesSendAndAppearsInTheHelp) {
    for (const LocalControlTable::Row& row : LocalControlTable::Rows()) {
        SCOPED_TRACE(std::string(row.view) + " " + std::string(row.element));
        // Local input goes through the same service as phone input, so an element the message
        // check does not know would be of no use in the table.
        EXPECT_TRUE(DeviceMessageCheck::IsKnownControl(row.element));
        // Colour and "master" are added so that rows meant for the master alone are offered as
        // well.
        const std::string shown = std::string(row.view) + " blue master";
        bool helped = false;
        for (LocalLayout layout : {LocalLayout::Keyboard1, LocalLayout::Keyboard2, LocalLayout::Gamepad}) {
            EXPECT_FALSE(KeyHelp::Keys(layout, row.button).empty());
            for (const KeyHelp::Entry& entry : KeyHelp::ForView(layout, shown)) {
                helped = helped || entry.element == row.element;
            }
        }
        EXPECT_TRUE(helped);
    }
}

TEST(KeyHelp, NamesEveryInputOfAControlAndOnlyWhatTheViewOffers) {
    const auto paused = KeyHelp::ForView(LocalLayout::Keyboard1, "view-21 blue master");
    // Three buttons are bound in this view but only two entries come out, because Pause and
    // Confirm both lead to button_unpause. Their keys are joined into one text, Esc from the one
    // and Enter / Right Ctrl from the other.
    ASSERT_EQ(paused.size(), 2u);
    EXPECT_EQ(paused[0].element, "button_unpause");
    EXPECT_EQ(paused[0].keys, "Esc / Enter / Right Ctrl");
    EXPECT_EQ(paused[1].element, "button_exitgame");
    EXPECT_EQ(paused[1].keys, "Backspace");

    EXPECT_EQ(KeyHelp::Keys(LocalLayout::Gamepad, LocalButton::Left), "D-pad left / Stick left");
    EXPECT_EQ(KeyHelp::Keys(LocalLayout::Keyboard2, LocalButton::Back), "Tab / Q");

    // This view text lacks "master", so the help must not promise a control that the lookup would
    // refuse.
    for (const KeyHelp::Entry& entry : KeyHelp::ForView(LocalLayout::Gamepad, "view-4 green")) {
        EXPECT_NE(entry.element, "button_lobbyBack");
    }
    EXPECT_TRUE(KeyHelp::ForView(LocalLayout::Gamepad, "view-1").empty());
}

}  // namespace
}  // namespace controller
