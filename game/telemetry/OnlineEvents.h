#pragma once

#include <memory>
#include <string>

#include "game/telemetry/AnalyticsEvent.h"
#include "game/telemetry/PostThreads.h"

namespace game {

// Events for the online service: each is posted to its /v1/events with the telemetry
// key as "x-apikey" from an "EventPoster" thread. An event the service does not take
// (no answer, an error, too many posts on their way) goes to the fallback instead,
// so none is lost.
class OnlineEvents : public IAnalyticsSink {
  public:
    static constexpr const char* c_threadName = "EventPoster";

    OnlineEvents(std::string eventsUrl, std::string key, std::shared_ptr<IAnalyticsSink> fallback,
                 long timeoutMs = 10000);

    void Send(const AnalyticsEvent& event) override;
    bool WaitForPending(std::chrono::milliseconds limit) override { return _threads->WaitIdle(limit); }
    PostThreads& Threads() { return *_threads; }

  private:
    std::string _url;
    std::string _key;
    std::shared_ptr<IAnalyticsSink> _fallback;
    long _timeoutMs;
    std::shared_ptr<PostThreads> _threads = std::make_shared<PostThreads>(c_threadName);
};

}  // namespace game
