#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "online/client/OnlineHttp.h"
#include "online/server/OnlineServer.h"
#include "tests/online/support/TestDatabase.h"

namespace online::testing {

// The service in this process on a free loopback port, with the level windows
// derived from the game's shipped data folder (as a server started beside the
// game does).
inline ServerConfig TestConfig(const DatabaseUrl& url) {
    std::string error;
    bool help = false;
    std::optional<ServerConfig> config = ServerConfig::FromCommandLine(
        {"--listen", "127.0.0.1:0", "--game-data", std::string(SPLITSLOPE_SOURCE_DIR) + "/data"}, error,
        help);
    EXPECT_TRUE(config) << error;
    config->database = url;
    config->databasePool = 4;
    config->http.threads = 8;
    // Tests make many requests from one console; the limits are tested on their own.
    config->registrations = {6000, 1000};
    config->writes = {60000, 10000};
    config->reads = {60000, 10000};
    return *config;
}

inline std::unique_ptr<OnlineServer> StartServer(const ServerConfig& config) {
    std::string error;
    std::unique_ptr<OnlineServer> server = OnlineServer::Start(config, error);
    EXPECT_TRUE(server) << error;
    return server;
}

// A console talking to the server: registered, with its secret set.
class TestConsole {
  public:
    explicit TestConsole(const std::string& url) : http(url) {
        const HttpReply reply = http.Post("/v1/consoles", nlohmann::json::object());
        EXPECT_EQ(reply.status, 201) << reply.body;
        const nlohmann::json json = reply.Json();
        consoleId = json.value("console_id", "");
        secret = json.value("secret", "");
        http.SetSecret(secret);
    }

    // Creates (or renames) an account of this console.
    nlohmann::json Account(const std::string& uid, const std::string& nickname,
                           const std::string& country = "us") {
        const HttpReply reply =
            http.Put("/v1/accounts/" + uid, {{"nickname", nickname}, {"country", country}});
        EXPECT_TRUE(reply.status == 201 || reply.status == 200) << reply.body;
        return reply.Json();
    }

    // GET /v1/boards with the query after "level=...&version=...&".
    nlohmann::json Board(const std::string& level, const std::string& query) {
        const HttpReply reply =
            http.Get("/v1/boards?level=" + OnlineHttp::Escape(level) + "&version=1-6&" + query);
        EXPECT_EQ(reply.status, 200) << reply.body;
        return reply.Json()["entries"];
    }

    OnlineHttp http;
    std::string consoleId;
    std::string secret;
};

}  // namespace online::testing
