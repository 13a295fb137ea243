#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ConfigReader.h"

namespace engine {

// A named moment of a clip or a timeline.
struct TimedEvent {
    float time = 0.0f;
    std::string name;
};

void ReadConfig(ConfigReader& reader, TimedEvent& event);

// Named moments in time order, and which of them a play head crosses.
class TimedEvents {
  public:
    TimedEvents() = default;
    explicit TimedEvents(std::vector<TimedEvent> events);

    void Add(float time, std::string name);
    const std::vector<TimedEvent>& Events() const { return _events; }
    bool Empty() const { return _events.empty(); }

    // Calls f(name) for each event the play head crosses moving forward from
    // `from` to `to` seconds of play (not wrapped; from <= to). An event at time t
    // is crossed when from < t <= to, or from <= t when includeStart (the first
    // step of a play, so events at 0 fire). A looping clip of `length` seconds
    // wraps: every pass fires the event again, also many passes in one step;
    // an event at 0 fires at each wrap. A clip that does not loop stops at its
    // length. Each crossing fires exactly once however the steps are cut.
    template <class F>
    void ForEachCrossed(double from, double to, double length, bool loop, bool includeStart, F&& f) const {
        if (_events.empty() || to < from) {
            return;
        }
        if (!loop || length <= 0.0) {
            double end = length > 0.0 ? length : 0.0;
            FireBetween(std::min(from, end), std::min(to, end), includeStart, f);
            return;
        }
        double first = std::floor(from / length);
        const double last = std::floor(to / length);
        if (last - first > c_maxPasses) {
            // A step of many thousand passes (a stalled frame, a tiny clip): only the
            // latest passes fire, so one step can never hang the game.
            first = last - c_maxPasses;
            from = first * length;
            includeStart = true;
        }
        for (double cycle = first; cycle <= last; cycle += 1.0) {
            const double base = cycle * length;
            const bool firstCycle = cycle == first;
            const double lo = firstCycle ? std::max(0.0, from - base) : 0.0;
            const double hi = std::min(length, to - base);
            FireBetween(lo, hi, firstCycle ? includeStart : true, f);
        }
    }

    static constexpr double c_maxPasses = 10000.0;

  private:
    template <class F>
    void FireBetween(double lo, double hi, bool includeLo, F& f) const {
        for (const TimedEvent& event : _events) {
            const double t = event.time;
            if (t > hi) {
                break;
            }
            if (t > lo || (includeLo && t >= lo)) {
                f(std::string_view(event.name));
            }
        }
    }

    std::vector<TimedEvent> _events;  // sorted by time, stable
};

}  // namespace engine
