/*
 * Registers the API's routes in the constructor and then answers requests by dispatching them
 * through that one table. Handlers may let storage failures and other standard exceptions escape,
 * because Handle turns them into error answers and still reaches the request log line.
 */
#include "online/server/api/OnlineService.h"

#include <chrono>
#include <cstdio>

#include "online/server/ServerLog.h"
#include "online/server/api/Routes.h"
#include "online/server/storage/StorageError.h"

namespace online {

OnlineService::OnlineService(Storage& storage, const ServerConfig& config) : _context(storage, config) {
    // The score and telemetry handlers keep a reference to _context, so it must outlive them; it
    // is declared before _router and therefore destroyed after it.
    AddHealthRoutes(_router, _context);
    AddConsoleRoutes(_router, _context);
    AddAccountRoutes(_router, _context);
    AddScoreRoutes(_router, _context);
    AddBoardRoutes(_router, _context);
    AddTelemetryRoutes(_router, _context);
}

HttpResponse OnlineService::Handle(const HttpRequest& request) {
    // A monotonic clock, so a change of the system time during a request can't distort the logged
    // duration.
    const auto start = std::chrono::steady_clock::now();
    HttpResponse response;
    try {
        response = _router.Dispatch(request);
    } catch (const StorageError& e) {
        ServerLog::Error(request.method + " " + request.path + ": database: " + e.what());
        response =
            HttpResponse::Error(503, "storage_unavailable", "The database is not available; try again.");
        response.headers.emplace_back("Retry-After", "5");
    } catch (const std::exception& e) {
        ServerLog::Error(request.method + " " + request.path + ": " + e.what());
        response = HttpResponse::Error(500, "internal_error", "The server failed to answer.");
    }
    if (_context.config.logRequests) {
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        char timing[32];
        // One decimal is kept: 12.34 is logged as "12.3 ms".
        std::snprintf(timing, sizeof(timing), "%.1f ms", ms);
        ServerLog::Info(request.method + " " + request.path + " " + std::to_string(response.status) + " " +
                        timing + (response.IsError() ? " " + response.ErrorCode() : std::string()) +
                        " from " + request.remoteAddress);
    }
    return response;
}

}  // namespace online
