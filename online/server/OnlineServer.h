#pragma once

#include <memory>
#include <string>

#include "online/server/api/OnlineService.h"
#include "online/server/config/ServerConfig.h"
#include "online/server/http/HttpServer.h"
#include "online/server/storage/Storage.h"

namespace online {

// The running service: its storage (schema brought up to date), the API and the
// HTTP server in front of it.
class OnlineServer {
  public:
    // None with a reason when the database or the address cannot be used.
    static std::unique_ptr<OnlineServer> Start(const ServerConfig& config, std::string& error);
    ~OnlineServer();

    int Port() const { return _http->Port(); }
    std::string Url() const { return _http->Url(); }
    Storage& Store() { return *_storage; }

    // Graceful stop: new requests are answered 503, those in flight finish (for at
    // most the configured drain time), then the server stops. True when none was cut.
    bool Stop();

  private:
    OnlineServer() = default;

    ServerConfig _config;
    std::unique_ptr<Storage> _storage;
    std::unique_ptr<OnlineService> _service;
    std::unique_ptr<HttpServer> _http;
};

// Runs the service until SIGTERM or SIGINT; the process's exit status.
int RunUntilSignalled(const ServerConfig& config);

}  // namespace online
