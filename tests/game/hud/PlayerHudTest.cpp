/*
 * Drives a whole player HUD through a race and checks what it puts on screen. Input comes in three
 * ways: fields of the fake rider that the HUD polls, events raised on the rider or the race data,
 * and direct calls on the HUD. Gauges, speed and placement are refreshed about five times a
 * second, so those tests tick at least 13 frames, while feed entries appear at once and removed
 * ones go after a frame. The fixture joins the rider, the race data and the HUD, and its helpers
 * read the feed back as text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "HudTestRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/UiImage.h"
#include "game/services/WorldLayers.h"
#include "game/ui/hud/RaceHuds.h"
#include "game/ui/hud/TextFeedEntry.h"
#include "tests/game/ui/TextFit.h"

namespace game {
namespace {

using testing::FakeRider;
using testing::HudRig;

// A HUD bound to a fake rider and a player with race data.
struct HudFixture : HudRig {
    RaceData race;
    FakeRider& rider = *scene.CreateObject("Rider").AddComponent<FakeRider>();
    PlayerHud& hud = assets.CreateHud(scene, 7);

    HudFixture() {
        HudPlayer player;
        // The tag is there on purpose: it shows whether the HUD escapes what a player typed.
        player.nickname = "<i>Ann";
        player.color = engine::Color::Magenta();
        player.raceData = &race;
        player.playerId = 0;
        hud.AssignPlayer(player, rider);
    }
    // The live entries of the feed container.
    std::vector<TextFeedEntry*> Entries() const {
        std::vector<TextFeedEntry*> entries;
        const engine::Transform& parent = hud.feedParent->GetTransform();
        for (size_t i = 0; i < parent.ChildCount(); ++i) {
            const engine::GameObject& child = parent.GetChild(i).GetGameObject();
            auto* entry = child.GetComponent<TextFeedEntry>();
            // A destroyed entry remains a child of the container until the frame is over, so it
            // has to be filtered out here.
            if (entry != nullptr && !child.IsDestroyPending()) {
                entries.push_back(entry);
            }
        }
        return entries;
    }
    // The chain from the newest entry up through the older ones.
    std::string Feed() const {
        // Entries link from older to newer through AppendedBubble, so the walk starts at the
        // newest and searches for the one that points to it. After a bonus and then a spin it
        // gives the spin, a bar, the bonus and a bar. Without a root entry the result is empty.
        std::string texts;
        for (TextFeedEntry* e = hud.RootFeedEntry(); e != nullptr;) {
            texts += e->text->Text() + "|";
            TextFeedEntry* older = nullptr;
            for (TextFeedEntry* entry : Entries()) {
                if (entry->AppendedBubble() == e) {
                    older = entry;
                }
            }
            e = older;
        }
        return texts;
    }
};

TEST(PlayerHudTest, TheShippedLayoutHasEveryPart) {
    HudFixture f;
    const PlayerHud& h = f.hud;
    const bool parts[] = {h.gamePanel && h.finishPanel && h.startTimerPanel && h.lapCounterPanel,
                          h.rankText && h.nickName && h.startTimer && h.startNameText && h.timeText,
                          h.speedGauge && h.speedText && h.bonusGaugeLeft && h.bonusGaugeRight,
                          h.boostCvsGroup && h.gamePanelCvsGroup && h.ballanceSlider && h.lapFadePanel,
                          h.feedParent && h.lapTimerParent && h.objectiveParent && h.ballanceSliderParent};
    // The index in the message tells which row of the table above has a missing part.
    for (size_t i = 0; i < std::size(parts); ++i) {
        EXPECT_TRUE(parts[i]) << "group " << i;
    }
}

TEST(PlayerHudTest, NicknameShowsAsTypedInTheSeatColour) {
    HudFixture f;
    f.Frames(1);
    const engine::RenderFrame frame = f.Draw();
    ASSERT_FALSE(frame.overlays.empty());
    bool found = false;
    for (const auto& element : frame.overlays[0].elements) {
        if (element.name == "NickName" && element.kind == engine::UiDrawnElement::Kind::Text) {
            // Escaped: the '<' opens no tag, so the markup shows as typed.
            found = element.text == "<i>Ann";
            // Magenta as red, green, blue and alpha.
            EXPECT_EQ(element.color, glm::vec4(1, 0, 1, 1));
        }
    }
    EXPECT_TRUE(found) << "the nickname's markup is shown, not applied";
}

TEST(PlayerHudTest, PlacementRebuildsOnlyOnChangeWithHalfSizeSuffix) {
    HudFixture f;
    int asked = 0;
    int placement = 1;
    f.hud.SetPlacementSource([&](const engine::Component* rider) {
        EXPECT_EQ(rider, &f.rider);
        ++asked;
        return placement;
    });
    // Half a second, enough for more than one refresh.
    f.Frames(30);
    EXPECT_GT(asked, 0);
    // Authored at 144: the suffix at 72, the numeral back at 144.
    EXPECT_FLOAT_EQ(f.hud.rankText->FontSize(), 72.0f);
    EXPECT_EQ(f.hud.rankText->Text(), "<size=144>1</size>st");
    // A marker written over the label: it survives only if setting the same rank again does not
    // rebuild the text.
    f.hud.rankText->SetText("untouched");
    f.hud.SetPlayerRank(1);
    EXPECT_EQ(f.hud.rankText->Text(), "untouched");
    placement = 3;
    f.Frames(30);
    EXPECT_EQ(f.hud.rankText->Text(), "<size=144>3</size>rd");
}

TEST(PlayerHudTest, RefreshShowsSpeedLapTimeAndChargeAboutFiveTimesASecond) {
    HudFixture f;
    f.rider.boosted = 0.5f;
    f.rider.speed = 20.0f;  // 72 km/h
    f.rider.compound = 0.25f;
    f.race.AddDeltaTime(75.456f);
    f.Frames(13);  // the first refresh comes within updateRate
    EXPECT_FLOAT_EQ(f.hud.speedGauge->FillAmount(), 0.5f);
    EXPECT_EQ(f.hud.speedText->Text(), "72");
    ASSERT_EQ(f.hud.LapTexts().size(), 1u);
    // 75.456 s is one minute and 15.456 s, rounded to hundredths.
    EXPECT_EQ(f.hud.LapTexts()[0]->Text(), "01:15.46");
    EXPECT_FLOAT_EQ(f.hud.bonusGaugeLeft->FillAmount(), 0.25f);
    // The group is fully opaque at a charge of only 0.25: its alpha tells whether there is charge,
    // and the fill tells how much.
    EXPECT_FLOAT_EQ(f.hud.boostCvsGroup->Alpha(), 1.0f);
    f.rider.compound = 0.0f;
    f.Frames(13);
    EXPECT_FLOAT_EQ(f.hud.boostCvsGroup->Alpha(), 0.0f);
}

// The sprays at the board run while bonus speed carries the rider along the snow, on the
// player's own world layer; charge in the air or on a rail, or no charge, stops them.
struct LayeredHudFixture {
    // Kept apart from HudFixture so that a test can declare it first. The layers are then named
    // before the HUD is built, and cleared after the HUD has been destroyed.
    LayeredHudFixture() {
        engine::Layers::ResetNames();
        WorldLayers::ForgetLayerNumbers();
        WorldLayers::EnsureDefined();
    }
    ~LayeredHudFixture() {
        engine::Layers::ResetNames();
        WorldLayers::ForgetLayerNumbers();
    }
};

TEST(PlayerHudTest, TheGroundBonusSpeedSpraysRunOnlyWithChargeOnTheSnow) {
    LayeredHudFixture layers;  // the players' own layers are named before the HUD is made
    HudFixture f;
    ASSERT_NE(f.hud.leftGroundBonusSpeed.Get(), nullptr);
    ASSERT_NE(f.hud.rightGroundBonusSpeed.Get(), nullptr);
    for (auto* spray : {f.hud.leftGroundBonusSpeed.Get(), f.hud.rightGroundBonusSpeed.Get()}) {
        EXPECT_TRUE(spray->GetTransform().IsChildOf(f.rider.GetTransform())) << "they go with the rider";
        EXPECT_EQ(spray->GetGameObject().Layer(), WorldLayers::GetWorldLayer(0));
    }
    struct Case {
        const char* what;
        float charge;
        bool grounded, railing, sprays;
    };
    const Case cases[] = {
        {"charge on the snow", 0.4f, true, false, true},
        {"charge on a rail", 0.4f, true, true, false},
        {"charge in the air", 0.4f, false, false, false},
        {"charge back on the snow", 0.4f, true, false, true},
        {"no charge", 0.0f, true, false, false},
    };
    // The cases run on one HUD in this order, so the fourth also proves that sprays which stopped
    // will start again.
    for (const Case& c : cases) {
        f.rider.compound = c.charge;
        f.rider.grounded = c.grounded;
        f.rider.railing = c.railing;
        // Just over a fifth of a second, so that a refresh falls between the change and the check.
        f.Frames(13);
        EXPECT_EQ(f.hud.leftGroundBonusSpeed->IsPlaying(), c.sprays) << c.what;
        EXPECT_EQ(f.hud.rightGroundBonusSpeed->IsPlaying(), c.sprays) << c.what;
    }
}

TEST(PlayerHudTest, LapTimersFreezeTheFinishedLapAndResetLeavesTheRunningOne) {
    HudFixture f;
    f.race.AddDeltaTime(61.0f);
    f.race.StartNewLap();  // tells the HUD the lap's time
    f.race.AddDeltaTime(2.5f);
    f.rider.OnMovementStatusChange.Raise(true);
    f.Frames(13);
    ASSERT_EQ(f.hud.LapTexts().size(), 2u);
    EXPECT_EQ(f.hud.LapTexts()[0]->Text(), "01:01.00");
    EXPECT_EQ(f.hud.LapTexts()[1]->Text(), "00:02.50");
    // The event is raised by hand and the lap times stay as they are, so the label that is left
    // still reads the 2.5 s of the running lap.
    f.race.OnDataReset.Raise();
    f.Frames(1);
    ASSERT_EQ(f.hud.LapTexts().size(), 1u);
    EXPECT_EQ(f.hud.LapTexts()[0]->Text(), "00:02.50");
}

TEST(PlayerHudTest, CountdownShowsNumbersOneSecondApartThenGo) {
    // The call's number is the whole wait in seconds, and the first second shows nothing. With 4,
    // the 3 appears after one second and GO after four; with 1, GO is both the first and the last
    // text.
    for (const auto& [seconds, expected] : std::vector<std::pair<int, std::vector<std::string>>>{
             {4, {"3", "2", "1", "GO"}}, {3, {"2", "1", "GO"}}, {1, {"GO"}}}) {
        HudFixture f;
        f.hud.StartStartTimer(seconds);
        std::vector<std::string> shown;
        std::vector<int> at;
        // Runs two seconds past the wait so that the panel has time to close after GO.
        for (int frame = 1; frame <= 60 * (seconds + 2); ++frame) {
            f.Frames(1);
            const std::string text = f.hud.startTimerPanel->ActiveSelf() ? f.hud.startTimer->Text() : "";
            // Stores a text only when it differs from the last one, so the frame kept for it is
            // the one in which it first appeared.
            if (!text.empty() && (shown.empty() || shown.back() != text)) {
                shown.push_back(text);
                at.push_back(frame);
            }
        }
        EXPECT_EQ(shown, expected) << seconds;
        ASSERT_FALSE(at.empty());
        EXPECT_NEAR(at.front(), 60, 2) << "the first number one second after the call";
        EXPECT_NEAR(at.back(), 60 * seconds, 2) << "GO after the whole wait";
        EXPECT_FALSE(f.hud.startTimerPanel->ActiveSelf());
    }
}

TEST(PlayerHudTest, FeedChainsNewerUnderOlderAndClearsThroughTheChain) {
    HudFixture f;
    f.rider.total = 0.5f;
    f.rider.OnLand.Raise(true);  // +100% Speed
    f.rider.OnSpinSuccess.Raise(360.0f, 0.0f);
    // Newest first: the spin came after the bonus and is now the root.
    EXPECT_EQ(f.Feed(), " 360° spin|<color=#fc9d03>+100% Speed |");
    TextFeedEntry* spin = f.hud.RootFeedEntry();
    ASSERT_NE(spin, nullptr);
    // The importance rows: a spin is highlighted (larger, yellow), a bonus is normal.
    EXPECT_FLOAT_EQ(spin->text->FontSize(), 42.0f * 1.2f);
    EXPECT_FLOAT_EQ(spin->BubbleHeight(), 60.0f);
    f.Frames(120);
    // The older entry floats above the newer one at the newer one's bubble height.
    TextFeedEntry* bonus = nullptr;
    // Two entries are alive, so the one that is not the spin is the bonus.
    for (TextFeedEntry* entry : f.Entries()) {
        if (entry != spin) {
            bonus = entry;
        }
    }
    ASSERT_NE(bonus, nullptr);
    EXPECT_NEAR(bonus->GetTransform().LocalPosition().y - spin->GetTransform().LocalPosition().y, 60.0f,
                1.0f);

    f.rider.OnLand.Raise(false);  // clears, then the failure and its hint
    // The first bar closes the newest entry, whose text is just a colour tag; the failure is the
    // older one behind it.
    EXPECT_EQ(f.Feed(), "<color=#F542B3>|! Landing Fail !|");
    // The cleared entries are really removed only when a frame has passed.
    f.Frames(1);
    EXPECT_EQ(f.Entries().size(), 2u) << "cleared entries are gone";
    f.hud.ClearFeedTexts();
    f.Frames(1);
    EXPECT_EQ(f.hud.RootFeedEntry(), nullptr);
    EXPECT_TRUE(f.Entries().empty());
}

TEST(PlayerHudTest, TimedOutEntriesCountAsAbsent) {
    HudFixture f;
    f.hud.AddFeedText("old", 0);
    f.Frames(60 * 3);  // a normal entry lives 2 s
    EXPECT_EQ(f.hud.RootFeedEntry(), nullptr);
    // With the old entry timed out there is no chain to walk, and the call has to cope with that
    // before a new entry starts a fresh one.
    f.hud.ClearFeedTexts();  // nothing to clear
    f.hud.AddFeedText("new", 0);
    ASSERT_NE(f.hud.RootFeedEntry(), nullptr);
    EXPECT_EQ(f.Feed(), "new|");
    f.Frames(1);
    EXPECT_EQ(f.Entries().size(), 1u);
}

TEST(PlayerHudTest, CheckpointPassesShowTheSplitAgainstTheLastPass) {
    HudFixture f;
    f.race.AddDeltaTime(10.0f);
    // The first pass of this checkpoint has nothing to be compared with, so the feed shows no
    // split.
    f.hud.CheckpointPassed(1, "Reach the lift");
    EXPECT_EQ(f.Feed(), "CHECKPOINT|");
    EXPECT_EQ(f.hud.RootObjectiveEntry()->text->Text(), "Reach the lift");
    f.race.StartNewLap();
    // The split compares times within the lap: 11.25 minus 10 gives +1.25. Measured from the start
    // of the race it would be 21.25 minus 10.
    f.race.AddDeltaTime(11.25f);
    f.hud.CheckpointPassed(1, "");
    EXPECT_EQ(f.Feed(), "CHECKPOINT <color=#ff3636>+1.25 |");
    f.Frames(1);
    EXPECT_EQ(f.hud.RootObjectiveEntry(), nullptr) << "an empty message only clears the objective";
}

TEST(PlayerHudTest, TheLapLineCountsTheRunningLapOfTheRacesLaps) {
    struct Case {
        int laps;      // the race's lap count (0: it counts none)
        int lapsDone;  // laps the player has begun after the first
        const char* shown;
    };
    const Case cases[] = {{3, 0, "Lap 1/3"},
                          {3, 2, "Lap 3/3"},
                          {3, 3, "Lap 3/3"},  // finished: one more begun
                          {1, 0, "Lap 1/1"},
                          {0, 0, ""}};
    // The running lap is the number of laps begun after the first plus one, and no more than the
    // race has. Two give lap 3; three would give 4 and are held at 3. A race of 0 laps shows no
    // line.
    for (const Case& c : cases) {
        HudFixture f;
        f.hud.SetLapCountSource([laps = c.laps] { return laps; });
        for (int lap = 0; lap < c.lapsDone; ++lap) {
            f.race.StartNewLap();
        }
        f.Frames(1);
        EXPECT_EQ(f.hud.LapLine(), c.shown) << c.laps << " laps, " << c.lapsDone << " done";
    }
}

TEST(PlayerHudTest, EveryHudShowsTheSameRaceClockInTheSameFrame) {
    HudFixture f;
    // A second HUD refreshing its gauges in other frames.
    RaceData race;
    // It follows the same rider but has race data of its own, which the loop advances in step with
    // the first.
    PlayerHud& other = f.assets.CreateHud(f.scene, 3);
    other.AssignPlayer(HudPlayer{"Bo", engine::Color::Green(), &race, 1, {}}, f.rider);
    // Forty frames span several gauge refreshes, so a clock tied to them would differ between the
    // HUDs in some frame.
    for (int frame = 0; frame < 40; ++frame) {
        f.race.AddDeltaTime(1.0f / 60.0f);
        race.AddDeltaTime(1.0f / 60.0f);
        f.Frames(1);
        ASSERT_EQ(f.hud.LapTexts().back()->Text(), other.LapTexts().back()->Text()) << "frame " << frame;
    }
    // 40 / 60 = 0.667 s, rounded to hundredths.
    EXPECT_EQ(f.hud.LapTexts().back()->Text(), "00:00.67");
}

TEST(PlayerHudTest, TheFirstTrickPressWithoutATrickSaysWhereTricksComeFrom) {
    HudFixture f;
    f.rider.OnNoTrickAttempt.Raise();
    EXPECT_TRUE(f.hud.TrickHintShown());
    EXPECT_NE(f.hud.trickHintText->Text().find("trick box"), std::string::npos)
        << f.hud.trickHintText->Text();
    EXPECT_EQ(f.Feed(), "") << "the hint stands alone";
    f.Frames(60);
    f.rider.OnNoTrickAttempt.Raise();
    EXPECT_EQ(f.Feed(), "<color=#ff3636>Find a trick first!|") << "later presses get the short reminder";
    // Together with the second waited above, five seconds have passed since the hint came up.
    f.Frames(60 * 4);
    EXPECT_FALSE(f.hud.TrickHintShown()) << "the hint goes after a few seconds";
    f.rider.OnNoTrickAttempt.Raise();
    EXPECT_FALSE(f.hud.TrickHintShown()) << "once a race";
}

TEST(PlayerHudTest, EveryTextTheHudShowsFitsItsPanelInAHalfAndAQuarterOfTheScreen) {
    // The first view is the upper half at full width, the second the top left quarter.
    const engine::ViewportRect views[] = {{0.0f, 0.5f, 1.0f, 0.5f}, testing::c_quarters[0]};
    for (const engine::ViewportRect& view : views) {
        SCOPED_TRACE(view.width < 1.0f ? "a quarter" : "a half");
        HudRig rig;
        RaceData race;
        FakeRider& rider = *rig.scene.CreateObject("Rider").AddComponent<FakeRider>();
        RaceHuds huds(rig.assets);
        PlayerHud& hud =
            *huds.Add(rig.scene, HudPlayer{"Fifteen_Letters", engine::Color::Magenta(), &race, 0, {}}, rider,
                      view, 3, [](const engine::Component*) { return 4; });
        hud.SetLapCountSource([] { return 3; });
        // Two laps begun put the player on lap 3 of 3 and leave two finished lap times standing
        // above the running one.
        race.StartNewLap();
        race.StartNewLap();
        // Long values on purpose: just under ten minutes on the clock, and below that 40 m/s,
        // which is 144 km/h and needs three digits.
        race.AddDeltaTime(599.99f);
        rider.speed = 40.0f;
        rider.boosted = 1.0f;
        auto check = [&](const char* moment) {
            // Lets the change made just before the call reach the texts.
            rig.Frames(2);
            rig.Draw();
            const float scale = hud.GetComponent<engine::Canvas>()->ScaleFactor({1280, 720});
            for (const std::string& problem : testing::TextsThatDoNotFit(hud.GetGameObject(), scale)) {
                // Adds a failure without stopping, so the later moments and the other view are
                // still checked.
                ADD_FAILURE() << moment << ": " << problem;
            }
        };
        rig.Frames(60 * 5);  // past the countdown
        hud.SetObjectiveText("Ride through a trick box, then hold trick in the air");
        rider.OnLand.Raise(false);
        check("racing");
        rider.OnNoTrickAttempt.Raise();
        check("the trick box hint");
        // Comes last because the end screen hides the game panel, and with it the racing texts.
        hud.DisplayEndScreen(4);
        check("finished");
    }
}

TEST(PlayerHudTest, TheLapCoverDarkensTheWholeViewEvenlyAndClearsOverTheDuration) {
    HudFixture f;
    engine::UiImage& cover = *f.hud.lapFadePanel;
    // Read before the lap event, since the HUD changes this alpha while it covers the view.
    const float authored = cover.GetColor().a;
    // The whole rectangle, never a part of it: a partly filled cover is a hard-edged
    // dark shape across the view.
    EXPECT_EQ(cover.GetFillMethod(), engine::UiImage::FillMethod::None);
    // The last argument is the length of the whole cover, one second: it darkens during the first
    // half and clears during the second.
    f.rider.OnLap.Raise(2, 3, 1.0f);
    // A quarter of a second is half of the way to full cover, hence 0.5.
    f.Frames(15);
    EXPECT_NEAR(f.hud.CoverAmount(), 0.5f, 0.06f);
    EXPECT_NEAR(cover.GetColor().a, authored * f.hud.CoverAmount(), 1e-4f);
    f.Frames(16);
    EXPECT_NEAR(f.hud.CoverAmount(), 1.0f, 0.01f) << "covered in the middle, when the rider jumps";
    // Now 76 frames in all, well past the one second.
    f.Frames(45);
    EXPECT_FLOAT_EQ(f.hud.CoverAmount(), 0.0f);
    EXPECT_FLOAT_EQ(cover.GetColor().a, 0.0f);
}

TEST(PlayerHudTest, EndScreenSwapsPanelsAndShowsTheRaceTime) {
    HudFixture f;
    f.race.AddDeltaTime(83.456f);
    // Closes the lap, so the running lap's time is back at zero and the end screen has to show the
    // time of the whole race.
    f.race.StartNewLap();
    f.hud.DisplayEndScreen(1);
    EXPECT_FALSE(f.hud.gamePanel->ActiveSelf());
    EXPECT_TRUE(f.hud.finishPanel->ActiveSelf());
    // 83.456 s is one minute and 23.456 s; unlike the lap labels, the minutes here have no leading
    // zero.
    EXPECT_EQ(f.hud.timeText->Text(), "1:23.46");
}

}  // namespace
}  // namespace game
