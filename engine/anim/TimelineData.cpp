/*
 * Reads a timeline from config: its duration, markers, transform tracks and activation tracks.
 * Each reader checks its own values and reports errors at the offending element. Load and Parse
 * produce the same shared, read-only data, one from a data folder and the other from text.
 */
#include "engine/anim/TimelineData.h"

#include "engine/assets/ConfigFile.h"

namespace engine {

void ReadConfig(ConfigReader& reader, TimelineTransformTrack& track) {
    reader.AllowOnly({"target", "position", "rotation"});
    reader.Require("target", track.target);
    if (reader.Has("position")) {
        // The file gives only the keys here; channel name and kind come from the track's
        // initialisers, and ReadKeys parses values by that kind.
        ConfigReader keys = reader.Member("position");
        track.position.ReadKeys(keys);
    }
    if (reader.Has("rotation")) {
        ConfigReader keys = reader.Member("rotation");
        track.rotation.ReadKeys(keys);
    }
}

// The end is exclusive: with [0, 2.5] and [4, 6], time 2.5 is inactive, 4 is active and 6 is
// inactive. Ranges may come in any order.
bool TimelineActivationTrack::ActiveAt(float time) const {
    for (const auto& [start, end] : ranges) {
        if (time >= start && time < end) {
            return true;
        }
    }
    return false;
}

void ReadConfig(ConfigReader& reader, TimelineActivationTrack& track) {
    reader.AllowOnly({"target", "active"});
    std::vector<Vec2> ranges;
    reader.Require("target", track.target).Require("active", ranges);
    for (size_t i = 0; i < ranges.size(); ++i) {
        // Equal start and end are accepted, though ActiveAt never matches such a range.
        if (ranges[i].y < ranges[i].x) {
            reader.Member("active").Element(i).Fail("expected [start, end] with end not before start");
        }
        track.ranges.emplace_back(ranges[i].x, ranges[i].y);
    }
}

void ReadConfig(ConfigReader& reader, TimelineData& data) {
    reader.AllowOnly({"duration", "markers", "transforms", "activations"});
    std::vector<TimedEvent> markers;
    reader.Require("duration", data.duration)
        .Read("markers", markers)
        .Read("transforms", data.transforms)
        .Read("activations", data.activations);
    // The negated comparison rejects NaN as well as 0 and negative durations.
    if (reader.Has("duration") && !(data.duration > 0.0f)) {
        reader.Member("duration").Fail("expected a duration above 0");
    }
    for (size_t i = 0; i < markers.size(); ++i) {
        // A marker exactly at the duration is allowed, because the play head stops there and still
        // raises it. With a duration of 8, one at 8.1 would never be reached.
        if (markers[i].time < 0.0f || markers[i].time > data.duration) {
            reader.Member("markers").Element(i).Member("time").Fail("expected a time within the duration");
        }
    }
    // Sorting happens here, after the checks, so that the index in an error still matches the
    // marker's place in the file.
    data.markers = TimedEvents(std::move(markers));
}

AssetResult<std::shared_ptr<const TimelineData>> TimelineData::Load(const DataFolder& folder,
                                                                    std::string_view path) {
    return ConfigFile::LoadShared<TimelineData>(folder, path);
}

AssetResult<std::shared_ptr<const TimelineData>> TimelineData::Parse(std::string_view text,
                                                                     std::string_view fileName) {
    return ConfigFile::ReadTextShared<TimelineData>(text, fileName);
}

}  // namespace engine
