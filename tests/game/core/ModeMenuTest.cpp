#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/core/ModeMenu.h"

namespace game {
namespace {

ModeMenu MenuWith(std::set<std::string> modes) {
    return ModeMenu([modes](std::string_view name) { return modes.count(std::string(name)) > 0; });
}

TEST(ModeMenu, TheHighlightMovesOverTheModesTheGameHasRoundTheEnds) {
    struct Case {
        const char* what;
        std::set<std::string> modes;
        std::vector<int> moves;
        std::vector<int> highlights;  // after each move
    };
    const std::vector<Case> cases = {
        {"all four",
         {"single_race_mode", "cup_mode", "tutorial_mode", "timeattack_mode"},
         {1, 1, 1, 1, -1},
         {1, 2, 3, 0, 3}},
        {"the missing ones are skipped", {"single_race_mode", "tutorial_mode"}, {1, 1, -1}, {2, 0, 2}},
        {"alone it stays", {"single_race_mode"}, {1, -1}, {0, 0}},
    };
    for (const Case& c : cases) {
        ModeMenu menu = MenuWith(c.modes);
        int changes = 0;
        auto sub = menu.OnHighlightChanged.Subscribe([&changes](int) { ++changes; });
        int expectedChanges = 0;
        int last = menu.Highlighted();
        EXPECT_TRUE(menu.Available(static_cast<std::size_t>(last))) << c.what;
        for (std::size_t i = 0; i < c.moves.size(); ++i) {
            menu.Move(c.moves[i]);
            EXPECT_EQ(menu.Highlighted(), c.highlights[i]) << c.what << " move " << i;
            expectedChanges += menu.Highlighted() != last ? 1 : 0;
            last = menu.Highlighted();
        }
        EXPECT_EQ(changes, expectedChanges) << c.what << ": an event only for a change";
    }
    EXPECT_EQ(MenuWith({"cup_mode"}).Highlighted(), 1) << "it starts on the first mode there is";
}

TEST(ModeMenu, APhonesChoiceMovesTheHighlightOnlyToAModeThereIs) {
    ModeMenu menu = MenuWith({"single_race_mode", "cup_mode"});
    EXPECT_TRUE(menu.HighlightControl("button_mode_cup"));
    EXPECT_EQ(menu.HighlightedEntry()->modeName, "cup_mode");
    EXPECT_FALSE(menu.HighlightControl("button_mode_tutorial"));
    EXPECT_FALSE(menu.HighlightControl("button_fly"));
    EXPECT_EQ(menu.Highlighted(), 1);

    ModeMenu empty = MenuWith({});
    EXPECT_EQ(empty.Highlighted(), -1);
    EXPECT_EQ(empty.HighlightedEntry(), nullptr);
    EXPECT_FALSE(empty.Move(1));
}

}  // namespace
}  // namespace game
