#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "controller/online/ConsoleCredentials.h"
#include "controller/online/OnlineHighScores.h"
#include "controller/simulated/SimulatedService.h"
#include "controller/storage/SqliteStorage.h"
#include "tests/online/support/Runs.h"
#include "tests/online/support/TestServer.h"
#include "tests/support/TempDir.h"

namespace online::testing {

// A console (the simulated controller service on its own state folder) whose
// high scores go to the online service at `url`, with what it heard.
class TestGameConsole {
  public:
    TestGameConsole(const std::filesystem::path& stateDir, const std::string& url) {
        auto storage = controller::SqliteStorage::OpenFile(stateDir / "splitslope.sqlite");
        controller::ServiceSettings settings;
        settings.countryCode = "de";
        service = std::make_unique<controller::SimulatedService>(std::move(storage), settings);
        controller::OnlineSettings online;
        online.url = url;
        online.stateDir = stateDir;
        online.requestTimeoutMs = 4000;
        online.firstRetry = std::chrono::milliseconds(20);
        online.longestRetry = std::chrono::milliseconds(100);
        online.closingGrace = std::chrono::milliseconds(3000);
        service->SetHighScoreBackend(std::make_unique<controller::OnlineHighScores>(*service, online));
        _subs.push_back(service->OnHighScoreStored.Subscribe([this](const nlohmann::json& entry) {
            stored.push_back({entry, service->HighScoresOffline()});
        }));
        _subs.push_back(service->OnHighScores.Subscribe([this](const nlohmann::json& entries) {
            answers.push_back({entries, service->HighScoresOffline()});
        }));
    }

    // Dispatches (the game's main loop) until the condition holds; false after 15 s.
    bool DispatchUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < deadline) {
            service->DispatchPendingEvents();
            if (condition()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    // A player with an account (bot token `index`), connected; its uid.
    std::string Connect(const std::string& nickname, int index) {
        const std::optional<int> device =
            service->ConnectAccount(nickname, controller::SimulatedService::BotToken(index));
        EXPECT_TRUE(device);
        EXPECT_TRUE(DispatchUntil([&] { return !service->GetUuid(*device).empty(); }));
        return service->GetUuid(*device);
    }

    // Stores the run as the game does and waits for its confirmation.
    const nlohmann::json& Store(const std::string& uid, const game::GhostData& run) {
        const size_t before = stored.size();
        service->StoreHighScore(run.RecordingMetadata().mapName, "1-6", Runs::ScoreOf(run), uid,
                                {{"ghostData", run.GetText(true)}}, "a run");
        EXPECT_TRUE(DispatchUntil([&] { return stored.size() > before; }));
        static const nlohmann::json none;
        return stored.size() > before ? stored.back().first : none;
    }

    // The game's board request, and its answer.
    const std::pair<nlohmann::json, bool>& Board(const std::string& level,
                                                 const std::vector<std::string>& uids,
                                                 const std::vector<std::string>& ranks) {
        const size_t before = answers.size();
        service->RequestHighScores(level, "1-6", uids, ranks, 10, 5);
        EXPECT_TRUE(DispatchUntil([&] { return answers.size() > before; }));
        static const std::pair<nlohmann::json, bool> none;
        return answers.size() > before ? answers.back() : none;
    }

    size_t Queued() { return service->GetStorage().QueuedHighScores().size(); }

    std::unique_ptr<controller::SimulatedService> service;
    std::vector<std::pair<nlohmann::json, bool>> stored;   // entry, offline
    std::vector<std::pair<nlohmann::json, bool>> answers;  // entries, offline

  private:
    std::vector<engine::Subscription> _subs;
};

// The service on one database, stopped and started again on the same port.
class RestartableServer {
  public:
    explicit RestartableServer(const DatabaseUrl& url) : _config(TestConfig(url)) {}

    std::string Start() {
        _server = StartServer(_config);
        if (!_server) {
            return {};
        }
        _config.http.port = _server->Port();  // the same address after a restart
        return _server->Url();
    }
    void Stop() {
        if (_server) {
            _server->Stop();
            _server.reset();
        }
    }
    // Another database behind the same address (a service that lost its data).
    void SwitchDatabase(const DatabaseUrl& url) { _config.database = url; }
    OnlineServer& Server() { return *_server; }

  private:
    ServerConfig _config;
    std::unique_ptr<OnlineServer> _server;
};

}  // namespace online::testing
