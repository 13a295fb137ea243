/*
 * Registers new consoles and tells a registered one its id and how many accounts it has.
 * Registration hands out the secret that ForConsole asks for on later requests.
 */
#include "online/server/ServerLog.h"
#include "online/server/api/JsonBody.h"
#include "online/server/api/Routes.h"
#include "online/server/security/Secrets.h"

namespace online {

void AddConsoleRoutes(Router& router, ApiContext& context) {
    // Anyone may register; registrations are limited per client address.
    router.Add("POST", "/v1/consoles", [&context](const HttpRequest& request, const RouteParams&) {
        // Comes before the body is read, so malformed registrations use up the address's share
        // too.
        if (std::optional<HttpResponse> throttled =
                context.Throttle(context.registrations, request.remoteAddress)) {
            return *throttled;
        }
        HttpResponse refusal;
        // The members are not used, but a body that is sent must be a JSON object; an empty one
        // passes as {}.
        if (!JsonBody::Object(request, refusal)) {
            return refusal;
        }
        // The store gets only the hash, and the log line only the public id and address. The
        // secret itself leaves in this one answer, so the client has to keep it.
        const std::string secret = Secrets::NewSecret();
        const ConsoleRecord console =
            context.storage.consoles.Create("C" + Secrets::RandomHex(8), Secrets::Sha256Hex(secret));
        ServerLog::Info("console " + console.publicId + " registered from " + request.remoteAddress);
        return HttpResponse::Json(201, {{"console_id", console.publicId}, {"secret", secret}});
    });
    router.Add("GET", "/v1/consoles/me",
               ForConsole(context, &ApiContext::reads,
                          [&context](const HttpRequest&, const RouteParams&, const ConsoleRecord& console) {
                              return HttpResponse::Json(
                                  200, {{"console_id", console.publicId},
                                        {"accounts", context.storage.consoles.CountAccounts(console.id)}});
                          }));
}

}  // namespace online
