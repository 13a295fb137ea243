#pragma once

#include <string>
#include <vector>

#include "game/rider/air/LandingJudge.h"

namespace game {

struct PoseConfig;
struct TrickConfig;

// The feed lines of the HUD: what a trick, spin, landing, missing trick or
// checkpoint pass says. Every text is a translation with an English fallback.
struct FeedLine {
    std::string text;
    int importance = 0;
    bool operator==(const FeedLine&) const = default;
};

// What the feed does for one event: clear first or not, then add the lines.
struct FeedUpdate {
    bool clearFirst = false;
    std::vector<FeedLine> lines;
};

// The rider state a landing message reads.
struct LandingState {
    bool success = true;
    bool railing = false;
    float totalCharge = 0.0f;  // GetTotalBonusSpeedChargeValue
    FailedLandingReason reason = FailedLandingReason::none;
    bool spinStarted = false;
    bool trickStarted = false;
};

// The translation of the game's own text, found by key (fallback without one).
std::string HudText(const std::string& key, const std::string& fallback);

// "<color=#rrggbb>name</color>" of a trick or pose.
std::string ColoredName(const TrickConfig& trick);
std::string ColoredName(const PoseConfig& pose);
// The trick and pose message: the pose alone, the trick alone, or the held pose
// then " + " then the trick (with a trailing space).
std::string TrickMessage(const TrickConfig* trick, const PoseConfig* pose, const PoseConfig* currentPose);
// "{prefix} {n}° spin" with the degrees rounded up; the prefix names a held pose.
std::string SpinMessage(float spunDegrees, const PoseConfig* currentPose);
FeedUpdate LandingMessages(const LandingState& landing);
FeedUpdate NoTrickMessages();
// The first trick press without a trick: where tricks come from (two lines).
std::string TrickBoxHint();
// The split of a checkpoint pass: "CHECKPOINT" on the first pass (prev < 0), else
// the word followed by the delta, red with "+" when slower, green otherwise.
std::string CheckpointMessage(float previousTime, float now);

}  // namespace game
