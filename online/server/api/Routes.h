#pragma once

#include "online/server/api/ApiContext.h"
#include "online/server/api/Router.h"

namespace online {

// The API's parts, each adding its paths (docs/online.md describes them).
void AddHealthRoutes(Router& router, ApiContext& context);     // /v1/health
void AddConsoleRoutes(Router& router, ApiContext& context);    // /v1/consoles
void AddAccountRoutes(Router& router, ApiContext& context);    // /v1/accounts/{uid}[/friends]
void AddScoreRoutes(Router& router, ApiContext& context);      // /v1/scores, /v1/entries/{id}/ghost
void AddBoardRoutes(Router& router, ApiContext& context);      // /v1/boards
void AddTelemetryRoutes(Router& router, ApiContext& context);  // /v1/events, /rest/matches

}  // namespace online
