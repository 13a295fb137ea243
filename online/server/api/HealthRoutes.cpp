/*
 * Reports whether the database answers, for callers without a console secret.
 */
#include "online/server/api/Routes.h"
#include "online/server/storage/Migrations.h"

namespace online {

void AddHealthRoutes(Router& router, ApiContext& context) {
    router.Add("GET", "/v1/health", [&context](const HttpRequest&, const RouteParams&) {
        const bool up = context.storage.Ping();
        // The status code alone tells up from down; the body has the same members in both cases.
        // This route is not wrapped in ForConsole, so it asks for no secret and has no rate limit
        // here.
        return HttpResponse::Json(up ? 200 : 503, {{"status", up ? "ok" : "database_unavailable"},
                                                   {"database", context.storage.Db().Url().KindName()},
                                                   {"schema_version", Migrations::Latest()},
                                                   {"levels", context.config.levels.Size()}});
    });
}

}  // namespace online
