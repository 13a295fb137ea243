/*
 * Checks the mode menu first on its own, then through a running game. On its own, a menu is built
 * from a function that says which modes exist, and the tests move its highlight by steps or by
 * control names. The offer is then built from a list of mode configurations and compared as JSON,
 * so spacing and key order do not matter. The last test follows that same offer to the phones and
 * checks that only the master's gets it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "game/core/ModeMenu.h"
#include "tests/game/core/GameRig.h"

namespace game::testing {
namespace {

// The set is copied into the function, so the menu stays usable after the argument is gone.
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
    // Highlights are places in the full menu, not among the modes present. With only the single
    // race (0) and the tutorial (2), a step from 0 skips 1 and gives 2, the next skips 3 and comes
    // round to 0, and a step back gives 2 again.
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
            // A move that ends where it began adds nothing: the lone single race is moved twice
            // and must raise no event.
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
    // A control whose mode is missing and a control the menu does not know are both refused, and
    // the highlight stays on the cup at 1.
    EXPECT_FALSE(menu.HighlightControl("button_mode_tutorial"));
    EXPECT_FALSE(menu.HighlightControl("button_fly"));
    EXPECT_EQ(menu.Highlighted(), 1);

    ModeMenu empty = MenuWith({});
    // With no modes at all the index is -1 and the entry null, so a caller has to check before
    // using either.
    EXPECT_EQ(empty.Highlighted(), -1);
    EXPECT_EQ(empty.HighlightedEntry(), nullptr);
    EXPECT_FALSE(empty.Move(1));
}

// A configuration that cannot make its mode, and says why.
class MissingTrackConfig : public GameModeConfig {
  public:
    // Takes a name the menu has a control for, as otherwise it would be left out before its reason
    // mattered.
    MissingTrackConfig() : GameModeConfig("tutorial_mode") {}
    std::string UnavailableReason() const override { return "The tutorial's track is missing"; }
};

// The menu offers the modes of the list it has a control for, in its own order; a mode that
// cannot start carries the reason; names off the menu and modes not in the list are left out.
TEST(ModeMenu, OffersTheListedModesInMenuOrderWithTheReasonOfOneThatCannotStart) {
    // Listed with the tutorial first, while the expected offer starts with the single race, so the
    // order must come from the menu. map_mode has no control and drops out; cup_mode has one but
    // is not listed.
    const std::vector<std::shared_ptr<const GameModeConfig>> configs = {
        std::make_shared<MissingTrackConfig>(),
        std::make_shared<TestModeConfig>("single_race_mode", GameStates::SETUP_CHARACTERS),
        std::make_shared<TestModeConfig>("map_mode", GameStates::SETUP_MAP),
    };
    const nlohmann::json offered = nlohmann::json::parse(ModeMenu::Offer(configs));
    EXPECT_EQ(offered, nlohmann::json::parse(R"([
        {"control": "button_mode_single_race", "mode": "single_race_mode"},
        {"control": "button_mode_tutorial", "mode": "tutorial_mode", "unavailable": "The tutorial's track is missing"}
    ])"));
    EXPECT_EQ(ModeMenu::Offer({}), "[]");
    EXPECT_STREQ(ModeMenu::ControlOf("cup_mode"), "button_mode_cup");
    // A name close to a real one is no match: the lookup gives null instead of a nearest guess.
    EXPECT_EQ(ModeMenu::ControlOf("race_mode"), nullptr);
    EXPECT_STREQ(ModeMenu::ModeOf("button_mode_timeattack"), "timeattack_mode");
}

// The master's phone hears what the menu offers with the menu itself; other phones do not.
TEST(ModeMenu, TheMastersPhoneGetsTheOfferWithTheMenu) {
    GameRig rig;
    rig.BootToTitle();
    const int master = rig.Account("Ann", 0);
    const int other = rig.Account("Bo", 1);
    rig.Frames(2);
    rig.manager->SetGameState(GameStates::SETUP_MODE);
    rig.Seconds(0.2);
    ASSERT_EQ(rig.service.LastView(master), "view-2 master");
    // The offer travels as a string that itself holds JSON, so it is parsed a second time. If the
    // key is missing, the default "null" parses to a JSON null and the next check fails plainly
    // instead of an exception being thrown.
    const nlohmann::json offered =
        nlohmann::json::parse(rig.service.Device(master)->LastData().value("modes", std::string("null")));
    ASSERT_TRUE(offered.is_array());
    std::vector<std::string> modes;
    for (const nlohmann::json& entry : offered) {
        modes.push_back(entry["mode"]);
    }
    // The rig configures four modes, but broken_mode and map_mode have no control in the menu.
    EXPECT_EQ(modes, (std::vector<std::string>{"single_race_mode", "cup_mode"}));
    EXPECT_FALSE(rig.service.Device(other)->LastData().contains("modes"));
}

}  // namespace
}  // namespace game::testing
