/*
 * Stores analytics events and match records, and lists the newest matches. The match routes
 * require the telemetry API key, while events come either with that key or from an authenticated
 * console. Callers are checked before the body is read, and a body is checked completely before
 * the telemetry storage is called, so a refused request stores nothing.
 */
#include <ctime>

#include "online/server/api/JsonBody.h"
#include "online/server/api/Routes.h"
#include "online/server/security/Secrets.h"
#include "online/server/validation/FieldRules.h"

namespace online {
namespace {

// The refusal texts below spell out 100, 50 and 2499, so they have to change together with these
// limits.
constexpr size_t c_maxEventsPerRequest = 100;
constexpr size_t c_maxEventParams = 50;
constexpr size_t c_maxParamText = 256;
constexpr int c_maxMatches = 2499;
constexpr int c_defaultMatches = 100;

// The request carries the telemetry API key in "x-apikey"; otherwise the answer.
std::optional<HttpResponse> CheckApiKey(const ApiContext& context, const HttpRequest& request) {
    // Tested before the header, so a server without a configured key answers 503 whatever the
    // caller sends.
    if (!context.config.telemetryApiKey) {
        return HttpResponse::Error(503, "telemetry_not_configured", "This server takes no match records.");
    }
    const std::optional<std::string> key = request.Header("x-apikey");
    // Don't replace this with ==, which may stop at the first difference and let the time taken
    // depend on the key.
    if (!key || !Secrets::ConstantTimeEquals(*key, *context.config.telemetryApiKey)) {
        return HttpResponse::Error(401, "invalid_api_key", "Send the telemetry API key as \"x-apikey\".");
    }
    return std::nullopt;
}

// Formats milliseconds since 1970 as UTC text; 1500 becomes "1970-01-01T00:00:01.500Z". The value
// must not be negative, or the remainder printed as milliseconds would be negative too.
std::string Iso8601(int64_t ms) {
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    // gmtime_r fills the caller's own struct; gmtime would share one static buffer between
    // threads.
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof(text), "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(ms % 1000));
    return text;
}

nlohmann::json MatchJson(const MatchRecord& match) {
    return {{"_id", std::to_string(match.id)},
            {"matchdata", match.matchdata},
            {"_created", Iso8601(match.receivedAtMs)}};
}

// One analytics event: {"name": "race_started", "params": {"track": "...", ...}}.
std::optional<std::string> ReadEvent(const nlohmann::json& event, EventRecord& record) {
    // The order matters: contains needs an object to find anything, and reading a missing member
    // of a const json value with [] is undefined.
    if (!event.is_object() || !event.contains("name") || !event["name"].is_string()) {
        return "each event is {\"name\": text, \"params\": {...}}";
    }
    // Unknown members are refused instead of dropped, so a misspelt "params" is reported to the
    // sender.
    for (const auto& [member, value] : event.items()) {
        if (member != "name" && member != "params") {
            return "an event holds only \"name\" and \"params\", not \"" + member + "\"";
        }
    }
    record.name = event["name"];
    if (std::optional<std::string> problem = FieldRules::EventName(record.name)) {
        return problem;
    }
    // A missing "params" counts as an empty object, but an explicit null stays null and is refused
    // by the next check.
    const nlohmann::json params = event.value("params", nlohmann::json::object());
    if (!params.is_object() || params.size() > c_maxEventParams) {
        return "params is an object of at most 50 members";
    }
    for (const auto& [key, value] : params.items()) {
        if (auto problem = FieldRules::Text("a parameter name", key, FieldRules::c_maxEventName, false)) {
            return problem;
        }
        if (value.is_string()) {
            if (auto problem = FieldRules::Text("a parameter value", value.get_ref<const std::string&>(),
                                                c_maxParamText, true)) {
                return problem;
            }
        } else if (!value.is_number() && !value.is_boolean() && !value.is_null()) {
            // Null passes as well. Arrays and nested objects are refused, which keeps the stored
            // parameters one level deep.
            return "parameter values are texts, numbers or true/false";
        }
    }
    record.paramsJson = params.dump();
    return std::nullopt;
}

HttpResponse StoreEvents(ApiContext& context, const HttpRequest& request) {
    // Stays empty for events sent with the API key, as no console is known for them.
    std::optional<int64_t> consoleId;
    // The mere presence of the header picks the path: a wrong key is refused and does not fall
    // back to console authentication.
    if (request.Header("x-apikey")) {
        if (std::optional<HttpResponse> refused = CheckApiKey(context, request)) {
            return *refused;
        }
    } else {
        HttpResponse refusal;
        const std::optional<ConsoleRecord> console = context.auth.Authenticate(request, refusal);
        if (!console) {
            return refusal;
        }
        // Throttling comes after authentication because it counts by the console's public id.
        if (std::optional<HttpResponse> throttled = context.Throttle(context.writes, console->publicId)) {
            return *throttled;
        }
        consoleId = console->id;
    }
    HttpResponse refusal;
    const std::optional<nlohmann::json> body = JsonBody::Parse(request, refusal);
    if (!body) {
        return refusal;
    }
    // A single event is wrapped into an array of one, so the code below handles one shape.
    const nlohmann::json events = body->is_array() ? *body : nlohmann::json::array({*body});
    if (events.empty() || events.size() > c_maxEventsPerRequest) {
        return JsonBody::BadRequest("send 1 to 100 events");
    }
    // Records are filled completely before anything is stored, so one bad event refuses the whole
    // batch. The index in the message counts from 0: a fault in the third event is reported as
    // "event 2".
    std::vector<EventRecord> records(events.size());
    for (size_t i = 0; i < events.size(); ++i) {
        if (std::optional<std::string> problem = ReadEvent(events[i], records[i])) {
            return JsonBody::BadRequest("event " + std::to_string(i) + ": " + *problem);
        }
    }
    context.storage.telemetry.AddEvents(consoleId, records);
    return HttpResponse::Json(201, {{"stored", records.size()}});
}

HttpResponse StoreMatch(ApiContext& context, const HttpRequest& request) {
    if (std::optional<HttpResponse> refused = CheckApiKey(context, request)) {
        return *refused;
    }
    HttpResponse refusal;
    const std::optional<nlohmann::json> body = JsonBody::Object(request, refusal);
    const std::optional<std::string> matchdata =
        body ? JsonBody::Text(*body, "matchdata", refusal) : std::nullopt;
    if (!matchdata) {
        return refusal;
    }
    // With exceptions turned off, parse returns a discarded value for malformed text, and
    // is_object is false for it. The parsed value is then dropped; the text is stored as it was
    // received.
    if (!nlohmann::json::parse(*matchdata, nullptr, false).is_object()) {
        return JsonBody::BadRequest("\"matchdata\" must hold a match record as JSON text");
    }
    return HttpResponse::Json(201, MatchJson(context.storage.telemetry.AddMatch(*matchdata)));
}

HttpResponse ListMatches(ApiContext& context, const HttpRequest& request) {
    if (std::optional<HttpResponse> refused = CheckApiKey(context, request)) {
        return *refused;
    }
    int max = c_defaultMatches;
    if (const std::optional<std::string> text = request.Query("max")) {
        // At most four digits keeps stoi from throwing. Other text becomes 0 and so meets the same
        // refusal as a number out of range: "abc", "0" and "2500" are answered alike.
        const bool number =
            !text->empty() && text->size() <= 4 && text->find_first_not_of("0123456789") == std::string::npos;
        max = number ? std::stoi(*text) : 0;
        if (max < 1 || max > c_maxMatches) {
            return JsonBody::BadRequest("max is a whole number from 1 to 2499");
        }
    }
    nlohmann::json matches = nlohmann::json::array();
    for (const MatchRecord& match : context.storage.telemetry.NewestMatches(max)) {
        matches.push_back(MatchJson(match));
    }
    return HttpResponse::Json(200, std::move(matches));
}

}  // namespace

void AddTelemetryRoutes(Router& router, ApiContext& context) {
    // These handlers are not wrapped in ForConsole, because they check the caller themselves and
    // the API key may stand in for a console.
    router.Add("POST", "/v1/events", [&context](const HttpRequest& request, const RouteParams&) {
        return StoreEvents(context, request);
    });
    router.Add("POST", "/rest/matches", [&context](const HttpRequest& request, const RouteParams&) {
        return StoreMatch(context, request);
    });
    router.Add("GET", "/rest/matches", [&context](const HttpRequest& request, const RouteParams&) {
        return ListMatches(context, request);
    });
}

}  // namespace online
