#pragma once

// The network controller service with the test as the game's main loop: what
// the game heard, in order, and phones joining.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "controller/network/NetworkService.h"
#include "controller/storage/SqliteStorage.h"
#include "engine/core/Log.h"
#include "tests/support/TestPhone.h"

namespace controller::testing {

using namespace std::chrono_literals;

// What the game heard, in order.
struct Heard {
    enum class Kind { Connect, Disconnect, Message };
    Kind kind;
    int deviceId;
    std::string uuid;
    std::string nickname;
    nlohmann::json data;
};

class NetworkServiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        _root = std::filesystem::temp_directory_path() /
                ("splitslope-webroot-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(_root / "www" / "css");
        std::ofstream(_root / "www" / "index.html") << "<p>controller</p>";
        std::ofstream(_root / "www" / "css" / "page.css") << "body{}";
        std::ofstream(_root / "secret.txt") << "outside";
        _settings.listen = *ListenAddress::Parse("127.0.0.1:0");
        _settings.webRoot = _root / "www";
        _settings.maxMessagesPerSecond = 50;
        _settings.messageBurst = 50;
        _settings.maxPhones = 4;
        StartService();
    }
    // (Re)starts the service with _settings.
    void StartService() {
        _subs.clear();
        _heard.clear();
        _service.reset();
        _service =
            std::make_unique<NetworkService>(SqliteStorage::OpenInMemory(), ServiceSettings{}, _settings);
        _subs.push_back(_service->OnConnect.Subscribe([this](int id) {
            _heard.push_back(
                {Heard::Kind::Connect, id, _service->GetUuid(id), _service->GetNickname(id), {}});
        }));
        _subs.push_back(_service->OnDisconnect.Subscribe([this](int id) {
            _heard.push_back({Heard::Kind::Disconnect, id, {}, {}, {}});
        }));
        _subs.push_back(_service->OnMessage.Subscribe([this](int id, const nlohmann::json& data) {
            _heard.push_back({Heard::Kind::Message, id, {}, {}, data});
        }));
        ASSERT_TRUE(_service->Start());
        _port = _service->Port();
        ASSERT_GT(_port, 0);
    }
    void TearDown() override {
        _service.reset();
        std::filesystem::remove_all(_root);
    }

    // Runs the main loop's dispatch until the game heard `count` things (or 5 s passed).
    const std::vector<Heard>& HeardAtLeast(size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        _service->DispatchPendingEvents();
        while (_heard.size() < count && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(1ms);
            _service->DispatchPendingEvents();
        }
        return _heard;
    }
    // Says hello and waits for the welcome.
    static nlohmann::json Join(TestPhone& phone, const std::string& nickname, const std::string& token = "",
                               bool storage = true) {
        phone.Hello(nickname, token, storage);
        return phone.Receive()["welcome"];
    }

    NetworkServerSettings _settings;
    std::filesystem::path _root;
    std::unique_ptr<NetworkService> _service;
    std::vector<engine::Subscription> _subs;
    std::vector<Heard> _heard;
    int _port = 0;
};

}  // namespace controller::testing
