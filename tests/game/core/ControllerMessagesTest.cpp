/*
 * Plays simulated phones against a complete game rig and checks both directions of the traffic:
 * which page the game sends to a device, and what a control sent by a device does to the game, the
 * player or the rider. Tests with a rig first bring the manager into a state, then send a control,
 * run frames so that it takes effect, and read the result from the manager, the player's record or
 * the messages the device received. The page choice itself is also tested without a rig, from
 * hand-built contexts. Two tables hold the bulk of the cases; the remaining tests cover timing,
 * held buttons, malformed input and the link from player to rider.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/core/ControllerView.h"
#include "game/rider/PlayerController.h"
#include "game/rider/movement/RiderInput.h"
#include "tests/game/core/FakePlayerRider.h"
#include "tests/game/core/GameRig.h"

namespace game::testing {
namespace {

using S = GameStates;

// Returns the pages in the order they reached the device, repeats included. Messages without a
// show_view_id are skipped, so this list can be shorter than Messages(), which the tests count
// when no message of either kind may arrive.
std::vector<std::string> ViewsSent(const controller::SimulatedService& service, int device) {
    std::vector<std::string> views;
    for (const nlohmann::json& message : service.Device(device)->Messages()) {
        if (message.contains("show_view_id")) {
            views.push_back(message["show_view_id"].get<std::string>());
        }
    }
    return views;
}

TEST(ControllerMessages, ViewChangesAreBatchedToOneMessagePerIntervalWithTheLatestView) {
    GameRig rig;
    rig.BootToTitle();
    const int a = rig.Account("Ann", 0);
    rig.Frames(10);
    // The whole history is compared, not just the last page, so a page sent too early or sent
    // twice would show up here.
    ASSERT_EQ(ViewsSent(rig.service, a), (std::vector<std::string>{"view-14 master"}));

    // A view just sent; two more changes within 0.06 s: only the later one arrives,
    // and only once the interval has passed.
    rig.manager->SetGameState(S::SETUP_MODE);
    // Ten frames have passed since boot, longer than the interval, so this change goes out in a
    // single frame and starts a new interval.
    rig.Frames(1);
    ASSERT_EQ(rig.service.LastView(a), "view-2 master");
    // Taken right after the view-2 message, so the checks below count from the send that opened
    // the interval.
    const size_t before = rig.service.Device(a)->Messages().size();
    // This page is replaced before it may be sent, which is why view-30 is missing from the
    // history compared further down.
    rig.manager->SelectMode(nullptr, "cup_mode");  // "view-30 master"
    rig.Frames(1);
    rig.manager->SelectMode(nullptr, "single_race_mode");  // lobby, not seated yet: "view-0 master"
    rig.Frames(1);
    EXPECT_EQ(rig.service.Device(a)->Messages().size(), before) << "sent again within 0.06 s";
    // A frame is 1/60 s. The two frames run since the last send make about 0.033 s, still inside
    // the interval; two more make about 0.067 s, just past 0.06 s, so the waiting page goes out
    // now.
    rig.Frames(2);
    EXPECT_EQ(rig.service.Device(a)->Messages().size(), before + 1);
    EXPECT_EQ(ViewsSent(rig.service, a),
              (std::vector<std::string>{"view-14 master", "view-2 master", "view-0 master"}));

    // Refreshing to the view already shown sends nothing.
    rig.Seconds(1);  // seated → "view-4 magenta master"
    EXPECT_EQ(rig.service.LastView(a), "view-4 magenta master");
    const size_t settled = rig.service.Device(a)->Messages().size();
    rig.manager->SetGameState(S::SETUP_CHARACTERS);
    // Ten frames are about 0.17 s, well beyond the batching interval, so an unchanged count means
    // that nothing was sent, not that a message is still waiting.
    rig.Frames(10);
    EXPECT_EQ(rig.service.Device(a)->Messages().size(), settled) << "the same view is not sent twice";
}

// Calls ChooseControllerView directly, so the answer depends on the context alone. An expected
// text is the page id, then the seat's colour if the device is playing, then "master" if it is the
// master: playing on seat 2 as master during a race gives "view-5 blue master".
TEST(ControllerMessages, ViewTable) {
    struct Row {
        // Printed when the row fails, since the loop gives no other hint as to which row it was.
        const char* what;
        ControllerViewContext context;
        // Empty means that no page is chosen at all, which is a different answer from "view-0".
        std::optional<std::string> view;
    };
    // Leaves all but the state at its default, so a row spells out just the conditions that matter
    // to it.
    auto ctx = [](S state) {
        ControllerViewContext c;
        c.state = state;
        return c;
    };
    // Takes the context by value and returns the changed copy, which lets a row be written as one
    // expression.
    auto with = [](ControllerViewContext c, auto change) {
        change(c);
        return c;
    };
    // Builds a change to hand to with(). The seat is captured by value because the returned lambda
    // outlives this call. Playing and seat are set together, as the colour in the expected text
    // comes from the seat.
    const auto playing = [](int seat) {
        return [seat](ControllerViewContext& c) {
            c.isPlaying = true;
            c.seat = seat;
        };
    };
    // Seats 0 to 3 map to magenta, green, blue and orange. The two lobby rows without a seat mark
    // the limit: with 3 playing the device waits on view-0, with 4 it gets view-13.
    const std::vector<Row> rows = {
        {"title, master", with(ctx(S::START), [](auto& c) { c.isMaster = true; }), "view-14 master"},
        {"title, other", ctx(S::START), "view-1"},
        {"mode menu, master", with(ctx(S::SETUP_MODE), [](auto& c) { c.isMaster = true; }), "view-2 master"},
        {"map, other", ctx(S::SETUP_MAP), "view-1"},
        {"cup, master", with(ctx(S::SETUP_CAMPAIGN), [](auto& c) { c.isMaster = true; }), "view-30 master"},
        {"lobby, waiting seat", with(ctx(S::SETUP_CHARACTERS), [](auto& c) { c.playingCount = 3; }),
         "view-0"},
        {"lobby, fifth device", with(ctx(S::SETUP_CHARACTERS), [](auto& c) { c.playingCount = 4; }),
         "view-13"},
        {"lobby, choosing", with(ctx(S::SETUP_CHARACTERS), playing(1)), "view-4 green"},
        {"lobby, ready master on seat 3",
         with(ctx(S::SETUP_CHARACTERS),
              [](auto& c) {
                  // Being ready turns the lobby's view-4 into view-11; seat 3 adds orange and the
                  // master flag adds the suffix.
                  c.isPlaying = c.isReady = c.isMaster = true;
                  c.seat = 3;
              }),
         "view-11 orange master"},
        {"load, no commands", with(ctx(S::LOAD), playing(0)), "view-0"},
        {"load, master with commands",
         with(ctx(S::LOAD),
              [](auto& c) {
                  // Compare the load row above: the same state and seat, but there the mode flags
                  // stay false and the page is view-0 instead of view-10.
                  c.modeRuns = c.modeAcceptsCommands = c.isMaster = c.isPlaying = true;
                  c.seat = 0;
              }),
         "view-10 magenta master"},
        {"intro, playing", with(ctx(S::INTRO), playing(2)), "view-9 blue"},
        {"init, not playing", ctx(S::INIT), "view-1"},
        {"race, master on seat 2", with(ctx(S::GAME), [&](auto& c) { playing(2)(c), c.isMaster = true; }),
         "view-5 blue master"},
        {"race, finished", with(ctx(S::GAME), [&](auto& c) { playing(0)(c), c.raceCompleted = true; }),
         "view-13 magenta"},
        {"paused, not the pauser", with(ctx(S::GAME), [&](auto& c) { playing(1)(c), c.paused = true; }),
         "view-20 green"},
        {"paused pauser, master away",
         with(ctx(S::GAME), [&](auto& c) { playing(1)(c), c.paused = c.isPauser = true; }), "view-21 green"},
        {"paused pauser, master rides",
         with(ctx(S::GAME),
              [&](auto& c) { playing(1)(c), c.paused = c.isPauser = c.masterAvailable = true; }),
         "view-22 green"},
        {"prizes without prize mode", with(ctx(S::PRIZES), playing(0)), std::nullopt},
        {"prizes pending",
         with(ctx(S::PRIZES),
              [&](auto& c) {
                  // playing(0) returns a lambda that is called at once on c; the comma then goes
                  // on to the flags. Without those flags the same state and seat choose no page,
                  // as the row above shows.
                  playing(0)(c), c.modeHasPrizes = c.modeAcceptsCommands = c.prizesPending = true;
              }),
         "view-10 magenta"},
        {"results, master without mode", with(ctx(S::END), [](auto& c) { c.isMaster = true; }),
         "view-10 master"},
        {"results, other", with(ctx(S::END), playing(3)), "view-1 orange"},
        {"boot", with(ctx(S::BOOT), [](auto& c) { c.isMaster = true; }), "view-0 master"},
    };
    for (const Row& row : rows) {
        // Both sides are optionals, so a row that expects no page matches an empty result and
        // nothing else.
        EXPECT_EQ(ChooseControllerView(row.context), row.view) << row.what;
    }
}

// One control in one state, and what it must do.
struct MessageRow {
    // Label for failure messages.
    const char* what;
    // The state the manager must be in before the control is sent; the loop picks its way of
    // setting up the rig from it.
    S state;
    // Name of the control as the phone sends it. It may be one the game does not know, as in the
    // button_fly row.
    const char* element;
    // True sends a press, false a release. The difference matters: on the title a release starts
    // the game and a press does nothing, while the lobby's character buttons act on the press.
    bool pressed;
    // Runs one frame after the control and gets that row's own rig and player, so the lambdas need
    // no captures.
    std::function<bool(GameRig&, AirPlayer&)> check;
    // The one sound that must be played. Empty means that silence is required, not that the sound
    // is ignored.
    std::optional<UiSound> sound;
};

// Sends one control per row and checks its effect and its sound together. A control may sound
// without acting: the time attack button plays the submit sound although no mode starts.
TEST(ControllerMessages, MessageTable) {
    const std::vector<MessageRow> rows = {
        {"title: any release starts", S::START, "button_left", false,
         [](GameRig& r, AirPlayer&) { return r.manager->GameState() == S::SETUP_MODE; },
         UiSound::GlobalSubmit},
        {"title: a press does nothing", S::START, "button_left", true,
         [](GameRig& r, AirPlayer&) { return r.manager->GameState() == S::START; }, std::nullopt},
        {"menu: single race", S::SETUP_MODE, "button_mode_single_race", false,
         [](GameRig& r, AirPlayer&) { return r.Mode() && r.Mode()->ModeName() == "single_race_mode"; },
         UiSound::GlobalSubmit},
        {"menu: cup", S::SETUP_MODE, "button_mode_cup", false,
         [](GameRig& r, AirPlayer&) { return r.Mode() && r.Mode()->ModeName() == "cup_mode"; },
         UiSound::GlobalSubmit},
        {"menu: time attack has no configuration", S::SETUP_MODE, "button_mode_timeattack", false,
         [](GameRig& r, AirPlayer&) { return !r.Mode() && r.manager->GameState() == S::SETUP_MODE; },
         UiSound::GlobalSubmit},
        // A keyboard or gamepad walks the menu (the rig has a single race and a cup).
        {"menu: down moves the highlight to the next mode there is", S::SETUP_MODE, "button_modeDown", true,
         [](GameRig& r, AirPlayer&) { return !r.Mode() && r.manager->Menu().Highlighted() == 1; },
         UiSound::MapScroll},
        {"menu: up goes round past the modes to come", S::SETUP_MODE, "button_modeUp", true,
         [](GameRig& r, AirPlayer&) { return r.manager->Menu().Highlighted() == 1; }, UiSound::MapScroll},
        {"menu: confirm chooses the highlighted mode", S::SETUP_MODE, "button_confirmMode", false,
         [](GameRig& r, AirPlayer&) { return r.Mode() && r.Mode()->ModeName() == "single_race_mode"; },
         UiSound::GlobalSubmit},
        {"menu: back returns to the title", S::SETUP_MODE, "button_back", false,
         [](GameRig& r, AirPlayer&) { return !r.Mode() && r.manager->GameState() == S::START; },
         UiSound::GlobalBack},
        {"lobby: ready", S::SETUP_CHARACTERS, "button_ready", false,
         [](GameRig&, AirPlayer& p) { return p.IsReady(); }, UiSound::PlayerReady},
        {"lobby: character right", S::SETUP_CHARACTERS, "button_chrChangeRight", true,
         [](GameRig&, AirPlayer& p) { return p.PersistentStorage().SelectedCharacterIdx() == 1; },
         UiSound::PlayerChange},
        {"lobby: character left wraps", S::SETUP_CHARACTERS, "button_chrChangeLeft", true,
         [](GameRig&, AirPlayer& p) { return p.PersistentStorage().SelectedCharacterIdx() == 2; },
         UiSound::PlayerChange},
        {"lobby: colour right", S::SETUP_CHARACTERS, "button_colChangeRight", true,
         [](GameRig&, AirPlayer& p) { return p.PersistentStorage().SelectedColorIdx() == 1; },
         UiSound::PlayerChange},
        {"lobby: board left", S::SETUP_CHARACTERS, "button_brdChangeLeft", true,
         [](GameRig&, AirPlayer& p) { return p.PersistentStorage().SelectedBoardIdx() == 3; },
         UiSound::BoardChange},
        {"lobby: back abandons", S::SETUP_CHARACTERS, "button_lobbyBack", false,
         [](GameRig& r, AirPlayer&) { return !r.Mode() && r.manager->GameState() == S::SETUP_MODE; },
         UiSound::GlobalBack},
        {"race: left held", S::GAME, "button_left", true,
         [](GameRig&, AirPlayer& p) { return p.GetHorizontalInput() == -1.0f; }, std::nullopt},
        {"race: jump also boosts", S::GAME, "button_jump", true,
         [](GameRig&, AirPlayer& p) { return p.GetJumpInput() && p.GetBoostInput(); }, std::nullopt},
        {"race: trick held", S::GAME, "button_trick", true,
         [](GameRig&, AirPlayer& p) { return p.GetTrickInput(); }, std::nullopt},
        {"race: pause press only sounds", S::GAME, "button_pause", true,
         [](GameRig& r, AirPlayer&) { return !r.manager->GameIsPaused(); }, UiSound::GlobalBack},
        {"race: pause release pauses", S::GAME, "button_pause", false,
         [](GameRig& r, AirPlayer&) { return r.manager->GameIsPaused(); }, UiSound::GlobalBack},
        {"race: unknown control", S::GAME, "button_fly", true,
         [](GameRig&, AirPlayer& p) { return p.GetHorizontalInput() == 0.0f; }, std::nullopt},
        {"results: restart continues the same mode", S::END, "button_restart", false,
         [](GameRig& r, AirPlayer&) { return r.Mode() && r.Mode()->GameState() == S::SETUP_CHARACTERS; },
         UiSound::GlobalSubmit},
        {"results: exit to the menu", S::END, "button_exitmode", false,
         [](GameRig& r, AirPlayer&) { return !r.Mode() && r.manager->GameState() == S::SETUP_MODE; },
         UiSound::GlobalSubmit},
        {"map: scroll left on press", S::SETUP_MAP, "button_mapChangeLeft", true,
         [](GameRig& r, AirPlayer&) {
             // The map index is read through the map selection interface, so the mode these rows
             // run in has to implement it. One step to the left lands on index 2, the wrap from
             // the first map to the last.
             return dynamic_cast<IModeWithMapSelection*>(r.Mode())->CurrentlySelectedMapIdx() == 2;
         },
         UiSound::MapScroll},
        {"map: confirm", S::SETUP_MAP, "button_confirmMap", false,
         [](GameRig& r, AirPlayer&) { return r.Mode()->GameState() == S::SETUP_CHARACTERS; },
         UiSound::GlobalSubmit},
        {"map: back to the menu", S::SETUP_MAP, "button_back", false,
         [](GameRig& r, AirPlayer&) { return !r.Mode() && r.manager->GameState() == S::SETUP_MODE; },
         UiSound::GlobalBack},
        {"map: cup controls do nothing here", S::SETUP_MAP, "button_confirmCup", false,
         [](GameRig& r, AirPlayer&) { return r.Mode()->GameState() == S::SETUP_MAP; }, std::nullopt},
        {"intro: holding skip counts", S::INTRO, "button_skip", true,
         [](GameRig& r, AirPlayer& p) {
             // Checks both ends of the skip: the flag on the player's record and the mode's count,
             // which is 1 because a single device is connected.
             return p.SkipCommand() && dynamic_cast<IModeWithCutscenes*>(r.Mode())->SkipCommandsActive() == 1;
         },
         std::nullopt},
        {"load: any control continues", S::LOAD, "button_jump", true,
         [](GameRig& r, AirPlayer&) { return r.Mode() && r.Mode()->GameState() == S::INTRO; },
         UiSound::GlobalSubmit},
    };
    for (const MessageRow& row : rows) {
        // A new rig for each row keeps a mode, a pause or a selection left by one row from
        // changing the outcome of the next.
        GameRig rig;
        int device = 0;
        // These two states exist without a mode, so booting and connecting one account is enough.
        // For a title row the SetGameState below changes nothing, as the rig is already there.
        if (row.state == S::START || row.state == S::SETUP_MODE) {
            rig.BootToTitle();
            device = rig.Account("Ann", 0);
            rig.Frames(2);
            rig.manager->SetGameState(row.state);
        } else if (row.state == S::SETUP_MAP || row.state == S::INTRO) {
            // map_mode opens on the map choice, so a SETUP_MAP row needs no further step; the
            // assertion after the branches confirms it.
            device = rig.OpenLobby(1, "map_mode").front();
            if (row.state == S::INTRO) {
                // The intro rows need a player with a seat. The lobby has to come first and run
                // for a while, because jumping from the map choice straight to the intro would
                // leave the device unseated.
                rig.manager->SetGameState(S::SETUP_CHARACTERS);
                rig.Seconds(1);  // seated
                rig.manager->SetGameState(S::INTRO);
            }
        } else {
            device = rig.OneRiderIn(row.state);
        }
        // An assertion rather than an expectation: in the wrong state the row's check would say
        // nothing useful, so the test stops here.
        ASSERT_EQ(rig.manager->GameState(), row.state) << row.what;
        // Drops what the set-up played, so the comparison below sees just the sounds of this one
        // control.
        rig.sound.played.clear();
        // A release is sent on its own, with no press before it, so the row shows what the release
        // does by itself.
        rig.service.SendControl(device, row.element, row.pressed);
        rig.Frames(1);
        EXPECT_TRUE(row.check(rig, rig.Player(device))) << row.what;
        if (row.sound) {
            // Comparing the whole list also catches the right sound being played twice.
            EXPECT_EQ(rig.sound.played, std::vector<UiSound>{*row.sound}) << row.what;
        } else {
            EXPECT_TRUE(rig.sound.played.empty()) << row.what;
        }
    }
}

// Covers two rules for held buttons: how opposite directions combine, and that a button still held
// does not carry over when the page changes.
TEST(ControllerMessages, HeldControlsClearOnEveryViewChangeAndLeftWinsOverRight) {
    GameRig rig;
    const int a = rig.OneRiderIn(S::GAME);
    rig.service.Press(a, "button_right");
    rig.service.Press(a, "button_left");
    rig.Frames(1);
    // With both directions held the input is fully left, not the 0 that adding them up would give.
    EXPECT_EQ(rig.Player(a).GetHorizontalInput(), -1.0f);
    // No release is sent and no frame runs between the two state changes, so the clearing has to
    // happen within SetGameState itself.
    rig.manager->SetGameState(S::INIT);
    rig.manager->SetGameState(S::GAME);
    EXPECT_EQ(rig.Player(a).GetHorizontalInput(), 0.0f);
}

// Sends broken messages by two routes, as text through the service and as parsed values straight
// into its event, then checks that the player and the state are untouched.
TEST(ControllerMessages, BadInputIsDroppedAndNeverReachesThePlayer) {
    GameRig rig;
    const int a = rig.OneRiderIn(S::GAME);

    // Covers text that is not JSON, JSON of the wrong shape, missing or wrongly typed fields and
    // very deep nesting. The last entry is well formed and would steer left if it were accepted;
    // 5000 spaces of padding make it too long.
    const std::vector<std::string> raw = {
        "",
        "not json",
        "[1,2]",
        "{\"element\":\"button_left\"}",
        "{\"element\":5,\"data\":{\"pressed\":true}}",
        "{\"element\":\"button_left\",\"data\":{\"pressed\":\"yes\"}}",
        "{\"element\":\"button_left\",\"data\":[true]}",
        std::string(100000, '{'),
        "{\"element\":\"button_left\",\"data\":{\"pressed\":true}" + std::string(5000, ' ') + "}"};
    for (const std::string& text : raw) {
        rig.service.SendRaw(a, text);
    }
    // The same shapes delivered straight to the game, past the service's checks.
    const std::vector<nlohmann::json> direct = {nullptr,
                                                7,
                                                nlohmann::json::array({"button_left"}),
                                                {{"element", "button_left"}},
                                                {{"element", "button_left"}, {"data", {{"pressed", 1}}}},
                                                {{"element", nullptr}, {"data", {{"pressed", true}}}}};
    // Types are taken strictly here: a pressed value of 1 does not count as true, and a null
    // element is no control name.
    for (const nlohmann::json& message : direct) {
        rig.service.OnMessage.Raise(a, message);
    }
    rig.Frames(3);
    // Most of these messages name button_left, so one that slipped through as a press would make
    // this -1.
    EXPECT_EQ(rig.Player(a).GetHorizontalInput(), 0.0f);
    EXPECT_EQ(rig.manager->GameState(), S::GAME);

    // Capturing starts here, after the broken messages, so the error found below belongs to the
    // unknown device.
    engine::LogCapture log;
    // The message itself is well formed; just the device id has no player behind it. That is
    // logged as an error and the message goes no further.
    rig.service.OnMessage.Raise(999, {{"element", "button_left"}, {"data", {{"pressed", true}}}});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Player id: 999 not registered!"));
}

// Follows a button from the phone through the player's record to the turn input of a real
// PlayerController, and checks that the rider is frozen at both ends of its use.
TEST(ControllerMessages, ThePlayersRiderSteersFromThePhone) {
    GameRig rig;
    engine::LogCapture quiet;                       // a rider without tuning says so
    const std::vector<int> ids = rig.OpenLobby(2);  // a second rider keeps the race going
    // Gives both devices time to be seated before the race state is set.
    rig.Seconds(1.5);
    rig.manager->SetGameState(S::GAME);
    const int a = ids[0];
    auto& object = rig.runtime.Scenes().ActiveScene().CreateObject("Rider");
    object.AddComponent<RiderInputFeed>(nullptr);
    auto* rider = object.AddComponent<PlayerController>();
    // Ties the rider to the player's record. Until this call nothing connects it to the phone.
    rig.Player(a).AssignController(rider);
    EXPECT_TRUE(rider->MovementDisabed()) << "frozen until the mode lets it go";
    // The test does the mode's part and releases the rider. This also gives the last check
    // something to detect, since leaving must freeze it again.
    rider->SetMovementDisabed(false);

    rig.service.Press(a, "button_left");
    rig.Frames(2);
    EXPECT_EQ(rider->TurnInput(), -1.0f);
    // Left has to be released first. It wins while both are held, so the turn input would
    // otherwise stay at -1.
    rig.service.Release(a, "button_left");
    rig.service.Press(a, "button_right");
    rig.Frames(2);
    EXPECT_EQ(rider->TurnInput(), 1.0f);

    rig.service.Disconnect(a);  // leaving takes the player out of play
    rig.Frames(2);
    EXPECT_TRUE(rider->MovementDisabed());
}

// The record holds its rider typed: whatever rider it holds is frozen when taken and when the
// player leaves play, and the phone's reset button (on press only) sends it back.
TEST(ControllerMessages, TheHeldRiderIsFrozenAndSentBackThroughItsTypedInterface) {
    GameRig rig;
    const std::vector<int> ids = rig.OpenLobby(2);
    rig.Seconds(1.5);
    rig.manager->SetGameState(S::GAME);
    const int a = ids[0];
    auto* rider = rig.runtime.Scenes().ActiveScene().CreateObject("Rider").AddComponent<FakePlayerRider>();
    // The fake starts out with movement off. Switching it on first makes sure that the false seen
    // below was caused by AssignController.
    rider->movementEnabled = true;
    rig.Player(a).AssignController(rider);
    EXPECT_EQ(rig.Player(a).PlayerController(), rider);
    EXPECT_FALSE(rider->movementEnabled) << "frozen until the mode lets it go";
    // Switched on again so that the check after the disconnect can tell a fresh freeze from the
    // earlier one.
    rider->movementEnabled = true;

    rig.service.Press(a, "button_reset");
    rig.Frames(2);
    rig.service.Release(a, "button_reset");
    rig.Frames(2);
    // A full press and release counts once; if the release acted too, this would be 2.
    EXPECT_EQ(rider->resets, 1);

    rig.service.Disconnect(a);
    rig.Frames(2);
    EXPECT_FALSE(rider->movementEnabled);
}

}  // namespace
}  // namespace game::testing
