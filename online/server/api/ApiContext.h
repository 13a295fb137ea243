#pragma once

#include <optional>
#include <string>

#include "controller/client/CountryNames.h"
#include "online/server/api/Authenticator.h"
#include "online/server/api/Router.h"
#include "online/server/config/ServerConfig.h"
#include "online/server/http/HttpRequest.h"
#include "online/server/http/HttpResponse.h"
#include "online/server/security/RateLimits.h"
#include "online/server/storage/Storage.h"
#include "online/server/validation/RunCheck.h"

namespace online {

// What the API handlers share: the stores, the settings, who a request comes
// from and how often it may ask.
struct ApiContext {
    ApiContext(Storage& storage, const ServerConfig& config)
        : storage(storage),
          config(config),
          auth(storage.consoles),
          runs(config.levels),
          registrations(config.registrations),
          writes(config.writes),
          reads(config.reads) {}

    // A 429 when the sender has used up its share, else none.
    std::optional<HttpResponse> Throttle(RateLimits& limits, const std::string& sender);

    Storage& storage;
    const ServerConfig& config;
    Authenticator auth;
    RunCheck runs;
    RateLimits registrations;
    RateLimits writes;
    RateLimits reads;
    controller::CountryNames countryNames;
};

}  // namespace online

namespace online {

// A handler for requests of a registered console: the request is answered 401
// without a valid secret and 429 past the console's share of `limits`.
template <class Work>
auto ForConsole(ApiContext& context, RateLimits ApiContext::*limits, Work work) {
    return [&context, limits, work](const HttpRequest& request, const RouteParams& params) -> HttpResponse {
        HttpResponse refusal;
        const std::optional<ConsoleRecord> console = context.auth.Authenticate(request, refusal);
        if (!console) {
            return refusal;
        }
        if (std::optional<HttpResponse> throttled = context.Throttle(context.*limits, console->publicId)) {
            return *throttled;
        }
        return work(request, params, *console);
    };
}

}  // namespace online
