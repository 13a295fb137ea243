/*
 * Reads clips from config, checking their times, and maps a running play time onto a clip.
 */
#include "engine/anim/AnimationClip.h"

#include <cmath>

namespace engine {

float AnimationClip::ClipTime(double playTime) const {
    if (playTime <= 0.0 || duration <= 0.0f) {
        return 0.0f;
    }
    // With duration 0.5, play time 1.2 gives 0.5 when held and 0.2 when looping.
    if (!loop) {
        return static_cast<float>(std::min(playTime, static_cast<double>(duration)));
    }
    return static_cast<float>(std::fmod(playTime, static_cast<double>(duration)));
}

void ReadConfig(ConfigReader& reader, AnimationClip& clip) {
    reader.AllowOnly({"duration", "loop", "tracks", "events"});
    std::vector<TimedEvent> events;
    reader.Require("duration", clip.duration)
        .Read("loop", clip.loop)
        .Read("tracks", clip.tracks)
        .Read("events", events);
    // Written as a negation so that NaN is rejected too.
    if (reader.Has("duration") && !(clip.duration > 0.0f)) {
        reader.Member("duration").Fail("expected a duration above 0");
    }
    // Checked before the move below, which gives the list away.
    for (size_t i = 0; i < events.size(); ++i) {
        if (events[i].time < 0.0f || events[i].time > clip.duration) {
            reader.Member("events").Element(i).Member("time").Fail(
                "expected a time within the clip's duration");
        }
    }
    clip.events = TimedEvents(std::move(events));
}

}  // namespace engine
