/*
 * Assembles the online service and runs it until the process is told to stop. Start opens the
 * storage, builds the service on it and starts the HTTP server last, so requests arrive only when
 * everything behind them exists. RunUntilSignalled returns 1 when that fails and 0 after a stop by
 * signal.
 */
#include "online/server/OnlineServer.h"

#include <csignal>

#include "online/server/ServerLog.h"
#include "online/server/storage/Migrations.h"
#include "online/server/storage/StorageError.h"

namespace online {

std::unique_ptr<OnlineServer> OnlineServer::Start(const ServerConfig& config, std::string& error) {
    std::unique_ptr<OnlineServer> server(new OnlineServer());
    server->_config = config;
    try {
        server->_storage = Storage::Open(config.database, config.databasePool);
    } catch (const StorageError& e) {
        error = std::string("database ") + config.database.Describe() + ": " + e.what();
        return nullptr;
    }
    // Only reports the change of version; no migration runs here.
    if (server->_storage->SchemaVersionAtOpen() < Migrations::Latest()) {
        ServerLog::Info("database schema brought from version " +
                        std::to_string(server->_storage->SchemaVersionAtOpen()) + " to " +
                        std::to_string(Migrations::Latest()));
    }
    server->_service = std::make_unique<OnlineService>(*server->_storage, server->_config);
    // The handler holds a plain pointer, so the service must outlive the HTTP server.
    OnlineService* service = server->_service.get();
    server->_http = HttpServer::Start(
        config.http, [service](const HttpRequest& request) { return service->Handle(request); }, error);
    if (!server->_http) {
        return nullptr;
    }
    return server;
}

OnlineServer::~OnlineServer() {
    // Ends the HTTP server before the members are destroyed, while the service and storage its
    // requests use still exist.
    Stop();
}

bool OnlineServer::Stop() {
    // Nothing is running, either because Start failed or because Stop was already called, so a
    // repeated call answers true.
    if (!_http) {
        return true;
    }
    const bool drained = _http->Stop(std::chrono::milliseconds(_config.drainTimeoutMs));
    _http.reset();
    return drained;
}

int RunUntilSignalled(const ServerConfig& config) {
    // The signals are taken here, by this thread alone: the server's threads start
    // with them blocked.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    std::string error;
    std::unique_ptr<OnlineServer> server = OnlineServer::Start(config, error);
    if (!server) {
        ServerLog::Error(error);
        return 1;
    }
    ServerLog::Info("splitslope-online listening on " + server->Url() + " (database " +
                    config.database.KindName() + " " + config.database.Describe() + ", " +
                    std::to_string(config.levels.Size()) + " levels " + config.levelsSource + ")");
    int received = 0;
    // A signal that came during the start is still pending, as it was blocked, and is taken here
    // at once.
    sigwait(&signals, &received);
    ServerLog::Info(std::string("stopping on ") + (received == SIGTERM ? "SIGTERM" : "SIGINT") +
                    ": finishing the requests in flight");
    const bool drained = server->Stop();
    ServerLog::Info(drained ? "stopped" : "stopped; some requests were cut off after the drain time");
    return 0;
}

}  // namespace online
