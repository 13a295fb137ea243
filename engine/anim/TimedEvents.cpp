/*
 * Reads named events and keeps them sorted by time, which lets FireBetween stop at the first event
 * beyond its range. Events with equal times keep the order they were given in.
 */
#include "engine/anim/TimedEvents.h"

namespace engine {

void ReadConfig(ConfigReader& reader, TimedEvent& event) {
    reader.AllowOnly({"time", "name"});
    reader.Require("time", event.time).Require("name", event.name);
    // A missing or wrongly typed name does not get this message too.
    if (reader.Has("name") && reader.Member("name").Json().is_string() && event.name.empty()) {
        reader.Member("name").Fail("expected a non-empty name");
    }
}

TimedEvents::TimedEvents(std::vector<TimedEvent> events) : _events(std::move(events)) {
    std::stable_sort(_events.begin(), _events.end(),
                     [](const TimedEvent& a, const TimedEvent& b) { return a.time < b.time; });
}

void TimedEvents::Add(float time, std::string name) {
    // Inserts after events of equal time: adding 1 to 0, 1, 2 puts it at index 2.
    auto at = std::upper_bound(_events.begin(), _events.end(), time,
                               [](float t, const TimedEvent& e) { return t < e.time; });
    _events.insert(at, TimedEvent{time, std::move(name)});
}

}  // namespace engine
