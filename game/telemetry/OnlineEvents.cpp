/*
 * Posts each analytics event as JSON from a background thread, and hands it to the fallback sink
 * when the post cannot start or is not taken.
 */
#include "game/telemetry/OnlineEvents.h"

#include "engine/core/Log.h"
#include "game/telemetry/TelemetryHttp.h"

namespace game {

OnlineEvents::OnlineEvents(std::string eventsUrl, std::string key, std::shared_ptr<IAnalyticsSink> fallback,
                           long timeoutMs)
    : _url(std::move(eventsUrl)),
      _key(std::move(key)),
      _fallback(std::move(fallback)),
      _timeoutMs(timeoutMs) {}

void OnlineEvents::Send(const AnalyticsEvent& event) {
    TelemetryRequest request;
    request.url = _url;
    request.headers = {{"Content-Type", "application/json"}, {"x-apikey", _key}};
    // Bytes that are not valid UTF-8 are replaced in the text; with the library's default handler
    // dump would throw here, on the caller's thread.
    request.body = event.Json().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    request.timeoutMs = _timeoutMs;
    // The thread gets its own copies of the sink pointer and the event, so it needs nothing of
    // this object, which may be gone before the answer comes.
    std::shared_ptr<IAnalyticsSink> fallback = _fallback;
    const bool started = _threads->Start([request = std::move(request), event, fallback] {
        const TelemetryAnswer answer = SendTelemetryRequest(request);
        if (answer.Succeeded()) {
            return;
        }
        engine::Log::Warning("[Analytics] the online service did not take \"" + event.name + "\" (" +
                             (answer.Answered() ? answer.statusText : answer.error) +
                             "); kept on this console");
        if (fallback) {
            fallback->Send(event);
        }
    });
    if (!started && _fallback) {
        _fallback->Send(event);
    }
}

}  // namespace game
