/*
 * Condenses repeated warnings into bursts, one per kind, kept in a map until they go quiet. Warn
 * logs the opening line at once and then only counts; Flush and FlushAll turn the counts into
 * summary lines through Report. A burst that simply stops is summed up by the next flush or the
 * next warning of its kind, so timely summaries need regular Flush calls.
 */
#include "controller/client/WarningBursts.h"

#include <cstdio>

#include "engine/core/Log.h"

namespace controller {

void WarningBursts::SetSource(std::string source) {
    // The counts so far belong to the old name, so they go out before it changes.
    FlushAll();
    _source = std::move(source);
}

void WarningBursts::Warn(std::string_view kind, std::string_view line, Clock::time_point now) {
    auto found = _bursts.find(kind);
    if (found != _bursts.end() && now - found->second.last < c_quiet) {
        Burst& burst = found->second;
        burst.last = now;
        ++burst.unreported;
        // Steady traffic keeps moving `last`, so this limit runs from the previous report instead.
        if (now - burst.reported >= c_longest) {
            Report(found->first, burst, now);
        }
        return;
    }
    if (found != _bursts.end()) {
        Report(found->first, found->second, now);
        _bursts.erase(found);
    }
    engine::Log::Warning(line);
    _bursts.emplace(std::string(kind), Burst{now, now, now, 0});
}

void WarningBursts::Flush(Clock::time_point now) {
    for (auto it = _bursts.begin(); it != _bursts.end();) {
        if (now - it->second.last >= c_quiet) {
            Report(it->first, it->second, now);
            it = _bursts.erase(it);
            continue;
        }
        if (now - it->second.reported >= c_longest) {
            Report(it->first, it->second, now);
        }
        ++it;
    }
}

void WarningBursts::FlushAll() {
    for (auto& [kind, burst] : _bursts) {
        Report(kind, burst, burst.last);
    }
    _bursts.clear();
}

void WarningBursts::Report(const std::string& kind, Burst& burst, Clock::time_point now) {
    // A lone warning was already logged in full and gets no summary. Warnings at 0, 0.4 and 0.9 s
    // give the opening line, then "2 more in 0.9 s".
    if (burst.unreported > 0) {
        char seconds[32];
        std::snprintf(seconds, sizeof(seconds), "%.1f",
                      std::chrono::duration<double>(burst.last - burst.first).count());
        engine::Log::Warning(kind + " from " + _source + ": " + std::to_string(burst.unreported) +
                             " more in " + seconds + " s");
    }
    burst.unreported = 0;
    burst.reported = now;
}

}  // namespace controller
