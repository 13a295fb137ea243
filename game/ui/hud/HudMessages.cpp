/*
 * Turns race events into rich-text lines for the HUD feed. Each function looks up its wording by
 * key with an English fallback, fills in the numbers and wraps parts in colour tags. Landing and
 * missing-trick events return a FeedUpdate, which also says whether the feed is cleared first; the
 * others return plain text. Nothing is kept between calls.
 */
#include "game/ui/hud/HudMessages.h"

#include <cmath>
#include <cstdio>

#include "game/rider/tricks/PoseConfig.h"
#include "game/rider/tricks/TrickConfig.h"
#include "game/services/LocalizedText.h"
#include "game/services/TextFormat.h"

namespace game {
namespace {

std::string Colored(const std::string& color, const std::string& name) {
    return FormatText("<color={0}>{1}</color>", {color, name});
}

// Adapts the string_view signature the configs call to LocalizeString, which is given owned
// strings here.
Translate HudTranslate() {
    return [](std::string_view key, std::string_view fallback) {
        return LocalizedText::LocalizeString(std::string(key), std::string(fallback));
    };
}

// Chooses the reason shown under a failed landing. Too much sideways speed after a spin is a bad
// angle, even if a trick was started too. Otherwise sideways speed or a bad board angle reads as a
// late exit when a trick was started, and as a bad angle when not. Other reasons leave the hint
// empty.
std::string FailHint(const LandingState& landing) {
    const std::string badAngle = HudText("game_failhint_badangle", "bad angle");
    const std::string lateExit = HudText("game_failhint_lateexit", "late trick exit");
    std::string hint;
    if (landing.reason == FailedLandingReason::highLateralSpeed && landing.spinStarted) {
        hint = badAngle;
    } else if (landing.reason == FailedLandingReason::boardVerticalAngle ||
               landing.reason == FailedLandingReason::highLateralSpeed) {
        hint = landing.trickStarted ? lateExit : badAngle;
    }
    return FormatText("<color=#F542B3>{0}", {hint});
}

}  // namespace

std::string HudText(const std::string& key, const std::string& fallback) {
    return LocalizedText::LocalizeString(key, fallback);
}

std::string ColoredName(const TrickConfig& trick) {
    return Colored(trick.textColor, trick.LocalizedName(HudTranslate()));
}
std::string ColoredName(const PoseConfig& pose) {
    return Colored(pose.textColor, pose.LocalizedName(HudTranslate()));
}

std::string TrickMessage(const TrickConfig* trick, const PoseConfig* pose, const PoseConfig* currentPose) {
    if (trick == nullptr) {
        return pose != nullptr ? ColoredName(*pose) : std::string();
    }
    if (pose == nullptr) {
        return ColoredName(*trick);
    }
    // With both a trick and a pose, pose merely selects this combined form; the name written is
    // that of currentPose.
    const std::string held = currentPose != nullptr ? ColoredName(*currentPose) : std::string();
    return held + " + " + ColoredName(*trick) + " ";
}

std::string SpinMessage(float spunDegrees, const PoseConfig* currentPose) {
    const std::string prefix = currentPose != nullptr ? ColoredName(*currentPose) + " +" : std::string();
    const std::string format = LocalizedText::LocalizeString("game_spin", "{0}° spin", "%degrees%");
    // The sign, and so the spin's direction, is dropped before rounding up: -359.2 becomes 360.
    const long degrees = static_cast<long>(std::ceil(std::fabs(spunDegrees)));
    return FormatText("{0} {1}", {prefix, FormatText(format, {std::to_string(degrees)})});
}

FeedUpdate LandingMessages(const LandingState& landing) {
    FeedUpdate update;
    // Rounded down before doubling, so the figure is always even: a charge of 0.125 gives 12, then
    // 24. A charge below 0.01 gives 0 and counts as no bonus.
    const long percent = 2 * static_cast<long>(std::floor(landing.totalCharge * 100.0f));
    const std::string railLine = "<color=#BFFFD6>" + HudText("game_rail_grinding", "! Rail Grinding !");
    if (!landing.success) {
        update.clearFirst = true;
        update.lines.push_back({HudText("game_failed_landing", "! Landing Fail !"), 2});
        update.lines.push_back({FailHint(landing), 0});
        return update;
    }
    // Without a bonus, a rail landing replaces the feed with the rail line, while a plain landing
    // returns an empty update that leaves the feed as it was.
    if (percent <= 0) {
        if (landing.railing) {
            update.clearFirst = true;
            update.lines.push_back({railLine, 0});
        }
        return update;
    }
    const std::string speedFormat =
        LocalizedText::LocalizeString("game_bonusspeed_percentage", "{0} Speed", "%percentage%");
    const std::string bonus = FormatText(
        "<color=#fc9d03>{0} ", {FormatText(speedFormat, {FormatText("+{0}%", {std::to_string(percent)})})});
    // On a rail the old lines go first, so the bonus and the rail line stand together; otherwise
    // the bonus joins what is already there.
    update.clearFirst = landing.railing;
    update.lines.push_back({bonus, 0});
    if (landing.railing) {
        update.lines.push_back({railLine, 0});
    }
    return update;
}

FeedUpdate NoTrickMessages() {
    FeedUpdate update;
    update.clearFirst = true;
    update.lines.push_back(
        {FormatText("<color=#ff3636>{0}", {HudText("game_findtrick_hint", "Find a trick first!")}), 0});
    return update;
}

std::string TrickBoxHint() {
    return FormatText("<color=#FFD23F>{0}</color>\n{1}",
                      {HudText("game_trickbox_hint_title", "No trick yet!"),
                       HudText("game_trickbox_hint", "Ride through a trick box to get one")});
}

std::string CheckpointMessage(float previousTime, float now) {
    const std::string word = HudText("game_checkpoint", "CHECKPOINT");
    if (previousTime < 0.0f) {
        return word;
    }
    const float delta = now - previousTime;
    char number[32];
    std::snprintf(number, sizeof(number), "%.2f", static_cast<double>(delta));
    // A negative delta prints its own minus, so just the slower case adds a sign. From 10 to 11.5
    // gives a red "+1.50"; an equal time gives a green "0.00".
    const std::string colored = delta > 0.0f ? FormatText("<color=#ff3636>+{0}", {number})
                                             : FormatText("<color=#70ff69>{0}", {number});
    // The indexes are swapped on purpose: {1} is the word and comes first, {0} the coloured split.
    return FormatText("{1} {0} ", {colored, word});
}

}  // namespace game
