/*
 * Checks the text of the rider's message feed by calling the message functions directly, with no
 * scene or frames. Landing results are compared as a whole update: whether the feed is cleared
 * first, and the lines in order with their numbers. The other functions are compared as exact
 * strings, so colour tags and trailing spaces count too.
 */
#include <gtest/gtest.h>

#include "game/rider/tricks/PoseConfig.h"
#include "game/rider/tricks/TrickConfig.h"
#include "game/ui/hud/HudMessages.h"

namespace game {
namespace {

using Reason = FailedLandingReason;

TEST(HudMessagesTest, LandingMessagesFollowChargeRailAndFailReason) {
    const std::string bonus100 = "<color=#fc9d03>+100% Speed ";
    // A charge of 0.5 reads as 100%, but 0.125 reads as 24% and not the 25% that plain doubling
    // gives, so changing where the rounding happens changes this text.
    const std::string bonus24 = "<color=#fc9d03>+24% Speed ";
    const std::string rail = "<color=#BFFFD6>! Rail Grinding !";
    const std::string fail = "! Landing Fail !";
    const std::string badAngle = "<color=#F542B3>bad angle";
    const std::string lateExit = "<color=#F542B3>late trick exit";
    struct Case {
        const char* what;
        LandingState landing;
        bool clear;
        std::vector<FeedLine> lines;
    };
    // Failed landings drop the bonus line even with charge 0.5. For highLateralSpeed the spin flag
    // decides first: with both flags set the text is "bad angle", and only a trick without a spin
    // gives "late trick exit". A reason with no text of its own still adds a second line, holding
    // just the colour tag.
    const Case cases[] = {
        {"no charge, on snow", {true, false, 0.0f}, false, {}},
        {"no charge, railing", {true, true, 0.0f}, true, {{rail, 0}}},
        {"charge, on snow", {true, false, 0.5f}, false, {{bonus100, 0}}},
        {"an eighth of charge", {true, false, 0.125f}, false, {{bonus24, 0}}},
        {"charge, railing", {true, true, 0.5f}, true, {{bonus100, 0}, {rail, 0}}},
        {"sideways after a spin",
         {false, false, 0.5f, Reason::highLateralSpeed, true, true},
         true,
         {{fail, 2}, {badAngle, 0}}},
        {"sideways after a trick",
         {false, false, 0.0f, Reason::highLateralSpeed, false, true},
         true,
         {{fail, 2}, {lateExit, 0}}},
        {"tilted without a trick",
         {false, false, 0.0f, Reason::boardVerticalAngle, false, false},
         true,
         {{fail, 2}, {badAngle, 0}}},
        {"anything",
         {false, true, 0.0f, Reason::anything, true, true},
         true,
         {{fail, 2}, {"<color=#F542B3>", 0}}},
    };
    for (const Case& c : cases) {
        const FeedUpdate update = LandingMessages(c.landing);
        EXPECT_EQ(update.clearFirst, c.clear) << c.what;
        EXPECT_EQ(update.lines, c.lines) << c.what;
    }
}

TEST(HudMessagesTest, CheckpointSplitsAreRedWhenSlowerAndGreenOtherwise) {
    // A negative reference time means there is nothing to compare with, so no split is added.
    EXPECT_EQ(CheckpointMessage(-1.0f, 12.0f), "CHECKPOINT");
    EXPECT_EQ(CheckpointMessage(10.0f, 11.25f), "CHECKPOINT <color=#ff3636>+1.25 ");
    EXPECT_EQ(CheckpointMessage(10.0f, 10.0f), "CHECKPOINT <color=#70ff69>0.00 ");
    EXPECT_EQ(CheckpointMessage(10.0f, 9.5f), "CHECKPOINT <color=#70ff69>-0.50 ");
    // Sign and colour come from the unrounded difference: 0.001 seconds slower is red with a plus,
    // although the digits round to 0.00. An exact tie is green and has no sign.
    EXPECT_EQ(CheckpointMessage(10.0f, 10.001f), "CHECKPOINT <color=#ff3636>+0.00 ");
}

TEST(HudMessagesTest, TrickPoseAndSpinLines) {
    TrickConfig trick;
    trick.trickName = "Backflip";
    trick.textColor = "#ff0000";
    PoseConfig pose;
    pose.poseName = "Indy";
    pose.textColor = "#00ff00";
    EXPECT_EQ(TrickMessage(nullptr, &pose, nullptr), "<color=#00ff00>Indy</color>");
    // A pose given only as the third argument doesn't appear in the text.
    EXPECT_EQ(TrickMessage(&trick, nullptr, &pose), "<color=#ff0000>Backflip</color>");
    // The pose comes before the trick, and only this combined form ends in a space.
    EXPECT_EQ(TrickMessage(&trick, &pose, &pose),
              "<color=#00ff00>Indy</color> + <color=#ff0000>Backflip</color> ");
    // The angle is rounded up, from 360.2 to 361, and the next case drops the sign of -540.
    // Without a pose the text keeps its leading space.
    EXPECT_EQ(SpinMessage(360.2f, nullptr), " 361° spin");
    EXPECT_EQ(SpinMessage(-540.0f, &pose), "<color=#00ff00>Indy</color> + 540° spin");
    EXPECT_EQ(NoTrickMessages().lines, (std::vector<FeedLine>{{"<color=#ff3636>Find a trick first!", 0}}));
}

}  // namespace
}  // namespace game
