#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>

#include "game/telemetry/AnalyticsEvent.h"

namespace game {

// The analytics events of this console, kept in the state folder as JSON lines
// ("analytics.jsonl"): one object a line, {"name", "params", "time"} with the time
// in UTC. A line that would take the file past 8 MiB first moves the file to
// "analytics.1.jsonl" (replacing the one before) and starts a new one. Safe to use
// from several threads.
class AnalyticsLog : public IAnalyticsSink {
  public:
    static constexpr const char* c_fileName = "analytics.jsonl";
    static constexpr const char* c_previousFileName = "analytics.1.jsonl";
    static constexpr std::uintmax_t c_maxBytes = 8u << 20;

    explicit AnalyticsLog(std::filesystem::path folder, std::uintmax_t maxBytes = c_maxBytes);

    void Send(const AnalyticsEvent& event) override;
    std::filesystem::path File() const { return _folder / c_fileName; }
    // Whether the folder holds events already (this file or the one before).
    bool HasEvents() const;

    // "2027-01-04T05:40:39Z"
    static std::string UtcNow();

  private:
    std::filesystem::path _folder;
    std::uintmax_t _maxBytes;
    std::mutex _mutex;
    bool _warned = false;
};

}  // namespace game
