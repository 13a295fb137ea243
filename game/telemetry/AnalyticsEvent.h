#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <string>

namespace game {

// A named custom event with its parameters, in the order they were added.
struct AnalyticsEvent {
    std::string name;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();

    // {"name": ..., "params": {...}}: what the online service's /v1/events takes.
    nlohmann::ordered_json Json() const { return {{"name", name}, {"params", params}}; }
};

// Where the analytics component's events go.
class IAnalyticsSink {
  public:
    virtual ~IAnalyticsSink() = default;
    virtual void Send(const AnalyticsEvent& event) = 0;
    // Waits at most `limit` for events still on their way; true when none is.
    virtual bool WaitForPending(std::chrono::milliseconds /*limit*/) { return true; }
};

}  // namespace game
