#include "controller/simulated/SimulatedService.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

#include "controller/storage/SqliteStorage.h"
#include "engine/core/Log.h"

namespace controller {
namespace {

// A service with the ready event already delivered.
struct Service : SimulatedService {
    // Draining the queue here lets later dispatch counts cover only what the test itself caused. A
    // test that needs the state before the ready event must build a SimulatedService directly.
    explicit Service(std::unique_ptr<Storage> storage = SqliteStorage::OpenInMemory(),
                     ServiceSettings settings = {})
        : SimulatedService(std::move(storage), std::move(settings)) {
        DispatchPendingEvents();
    }
};

// The index picks the token, and so the player: index 7 used on two services gives the same UUID
// on both. value() is taken unchecked, so this suits only tokens the service accepts.
int Account(SimulatedService& service, const std::string& nickname, int index) {
    return service.ConnectAccount(nickname, SimulatedService::BotToken(index)).value();
}

TEST(SimulatedService, MasterIsTheEarliestDeviceStillPresent) {
    Service service;
    EXPECT_FALSE(service.GetMasterControllerDeviceId());
    const int ann = Account(service, "Ann", 1);
    const int bob = service.ConnectGuest("Bob");
    const int cat = Account(service, "Cat", 2);
    // Not before the game has heard of them.
    EXPECT_FALSE(service.GetMasterControllerDeviceId());
    service.DispatchPendingEvents();
    EXPECT_EQ(service.GetMasterControllerDeviceId(), ann);

    service.Disconnect(bob);
    service.DispatchPendingEvents();
    EXPECT_EQ(service.GetMasterControllerDeviceId(), ann);
    service.Disconnect(ann);
    service.DispatchPendingEvents();
    EXPECT_EQ(service.GetMasterControllerDeviceId(), cat);
    const int dan = Account(service, "Dan", 3);
    service.Disconnect(cat);
    service.DispatchPendingEvents();
    EXPECT_EQ(service.GetMasterControllerDeviceId(), dan);
}

// The master is the account that was master: coming back within 30 s (a page
// reload, a restart of the game) gives it the role back; later it does not.
TEST(SimulatedService, TheMasterAccountTakesTheRoleBackWithinThirtySeconds) {
    struct Case {
        const char* what;
        bool restart;
        int awaySeconds;
        bool takesBack;
    };
    const std::vector<Case> cases = {
        {"a reload", false, 2, true},
        {"back after 29 s", false, 29, true},
        {"back after 31 s", false, 31, false},
        {"a restart of the game", true, 5, true},
        {"a restart 40 s later", true, 40, false},
    };
    for (const Case& c : cases) {
        const std::string file =
            ::testing::TempDir() + "/splitslope_master_" + std::to_string(getpid()) + ".sqlite";
        std::filesystem::remove(file);
        auto now = std::make_shared<std::chrono::system_clock::time_point>(std::chrono::system_clock::now());
        ServiceSettings settings;
        settings.clock = [now] { return *now; };
        auto service = std::make_unique<Service>(SqliteStorage::OpenFile(file), settings);
        const int ann = Account(*service, "Ann", 1);
        Account(*service, "Bob", 2);
        service->DispatchPendingEvents();
        ASSERT_EQ(service->GetMasterControllerDeviceId(), ann) << c.what;
        std::optional<int> annAgain;
        int bobId = 0;
        if (c.restart) {
            service.reset();  // every phone goes with the game
            *now += std::chrono::seconds(c.awaySeconds);
            service = std::make_unique<Service>(SqliteStorage::OpenFile(file), settings);
            bobId = Account(*service, "Bob", 2);  // Bob's phone is back first
            service->DispatchPendingEvents();
            EXPECT_EQ(service->GetMasterControllerDeviceId(), bobId) << c.what << ": Bob leads meanwhile";
            annAgain = Account(*service, "Ann", 1);
        } else {
            service->Disconnect(ann);
            service->DispatchPendingEvents();
            bobId = service->GetMasterControllerDeviceId().value();
            *now += std::chrono::seconds(c.awaySeconds);
            annAgain = service->Reconnect(ann);
        }
        service->DispatchPendingEvents();
        EXPECT_EQ(service->GetMasterControllerDeviceId(), c.takesBack ? *annAgain : bobId) << c.what;
        service.reset();
        std::filesystem::remove(file);
    }
}

TEST(SimulatedService, EventsWaitForTheNextDispatchAndNeverNest) {
    Service service;
    std::vector<std::string> seen;
    // Optional, so that a handler that never ran (no value) can be told apart from a nested
    // dispatch that returned 0.
    std::optional<size_t> nested;
    auto connected = service.OnConnect.Subscribe([&](int deviceId) {
        seen.push_back("connect " + service.GetNickname(deviceId));
        // Answers to calls made inside a handler come later, not in the middle of it.
        service.RequestPersistentData({service.GetUuid(deviceId)});
        service.ShowAd();
        // Two answers are already queued here, yet the nested call must deliver none and return 0.
        // That is what keeps "connect done" directly after "connect Ann" in the journal.
        nested = service.DispatchPendingEvents();
        seen.push_back("connect done");
    });
    auto loaded =
        service.OnPersistentDataLoaded.Subscribe([&](const nlohmann::json&) { seen.push_back("loaded"); });
    auto ad =
        service.OnAdComplete.Subscribe([&](bool shown) { seen.push_back(shown ? "ad shown" : "no ad"); });
    // Subscribed so that an unexpected show would add an entry and break the exact comparison
    // below. The request is answered by OnAdComplete with false alone.
    auto adShown = service.OnAdShow.Subscribe([&] { seen.push_back("ad show"); });

    Account(service, "Ann", 1);
    EXPECT_TRUE(seen.empty());
    // One event, the connect. The two requests made inside its handler are counted by the second
    // dispatch, which returns 2.
    EXPECT_EQ(service.DispatchPendingEvents(), 1u);
    EXPECT_EQ(nested, 0u);
    EXPECT_EQ(seen, (std::vector<std::string>{"connect Ann", "connect done"}));
    EXPECT_EQ(service.DispatchPendingEvents(), 2u);
    EXPECT_EQ(seen, (std::vector<std::string>{"connect Ann", "connect done", "loaded", "no ad"}));
    EXPECT_EQ(service.GetWebViewHeight(), 0);
}

TEST(SimulatedService, ReportsFromTransportThreadsArriveInOrderOnTheMainLoop) {
    Service service;
    const int ann = Account(service, "Ann", 1);
    std::vector<bool> pressed;
    // The vector has no lock, so the test depends on handlers running on the thread that
    // dispatches and not on the one that reports.
    auto sub = service.OnMessage.Subscribe(
        [&](int, const nlohmann::json& data) { pressed.push_back(data["data"]["pressed"].get<bool>()); });
    // Delivers Ann's connect before the thread starts, which leaves just the reports for the loop
    // to dispatch.
    service.DispatchPendingEvents();
    std::atomic<bool> done = false;
    std::thread transport([&] {
        // Even steps press and odd steps release, so a lost or swapped report shows up as a wrong
        // value at its index and not merely as a wrong count.
        for (int i = 0; i < 100; ++i) {
            service.ReportMessage(ann, i % 2 == 0 ? R"({"element":"button_left","data":{"pressed":true}})"
                                                  : R"({"element":"button_left","data":{"pressed":false}})");
        }
        // Set after the last report, so once the loop sees it all 100 have been handed over,
        // though not necessarily dispatched.
        done = true;
    });
    // The main loop keeps dispatching while the transport reports.
    while (!done) {
        service.DispatchPendingEvents();
    }
    transport.join();
    // The last reports can arrive after the loop's final dispatch. Without this extra round the
    // count could fall short of 100.
    service.DispatchPendingEvents();
    ASSERT_EQ(pressed.size(), 100u);
    for (size_t i = 0; i < pressed.size(); ++i) {
        EXPECT_EQ(pressed[i], i % 2 == 0) << i;
    }
}

TEST(SimulatedService, AccountsComeBackAsTheSamePlayerGuestsDoNot) {
    Service service;
    engine::LogCapture log;
    EXPECT_FALSE(service.ConnectAccount("Eve", "not-a-token"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "token"));

    const int ann = Account(service, "Ann", 7);
    const int guest = service.ConnectGuest("Gus");
    service.DispatchPendingEvents();
    const std::string uuid = service.GetUuid(ann);
    // The usual text form of a UUID: 32 hex digits and 4 hyphens.
    EXPECT_EQ(uuid.size(), 36u);
    EXPECT_EQ(service.GetUuid(guest), "");
    EXPECT_EQ(service.GetNickname(guest), "Gus");

    // Both reconnect while their old ids are still connected. No Disconnect comes first, so
    // Reconnect itself has to retire the old id.
    const int annAgain = service.Reconnect(ann).value();
    const int guestAgain = service.Reconnect(guest).value();
    service.DispatchPendingEvents();
    EXPECT_NE(annAgain, ann);
    EXPECT_EQ(service.GetUuid(annAgain), uuid);
    EXPECT_EQ(service.GetUuid(ann), "");  // the old id is gone
    EXPECT_EQ(service.GetUuid(guestAgain), "");
    // The same token is the same player on another run.
    Service other;
    // This service gets its own in-memory storage, so an equal UUID has to come from the token and
    // not from a remembered account.
    const int annElsewhere = Account(other, "Ann", 7);
    other.DispatchPendingEvents();
    EXPECT_EQ(other.GetUuid(annElsewhere), uuid);
}

TEST(SimulatedService, PhonesReceiveTheGamesMessagesAndSendControls) {
    Service service;
    const int ann = Account(service, "Ann", 1);
    std::vector<nlohmann::json> received;
    auto sub = service.OnMessage.Subscribe([&](int from, const nlohmann::json& data) {
        EXPECT_EQ(from, ann);
        received.push_back(data);
    });
    service.DispatchPendingEvents();

    service.Message(ann, {{"show_view_id", "view-5 blue master"}, {"hud", "lap 2"}});
    // Carries no view, so the view from the first message must stay current while LastData moves
    // on to this one: view-5 together with "lap 3".
    service.Message(ann, {{"hud", "lap 3"}});
    // The reference is used only while Ann is connected. The check after she leaves goes through
    // LastView(ann) instead.
    const SimulatedDevice& phone = *service.Device(ann);
    EXPECT_EQ(phone.LastView(), "view-5 blue master");
    // The id is the first word of the view text, and the word "master" further on is what
    // ShowsMaster reports.
    EXPECT_EQ(phone.LastViewId(), "view-5");
    EXPECT_TRUE(phone.ShowsMaster());
    EXPECT_EQ(phone.LastData()["hud"], "lap 3");
    EXPECT_EQ(phone.Messages().size(), 2u);

    EXPECT_TRUE(service.Press(ann, "button_jump"));
    EXPECT_TRUE(service.Release(ann, "button_jump"));
    service.DispatchPendingEvents();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0], (nlohmann::json{{"element", "button_jump"}, {"data", {{"pressed", true}}}}));
    EXPECT_EQ(received[1]["data"]["pressed"], false);

    // A phone that left sends nothing, and a message to it goes nowhere.
    service.Disconnect(ann);
    // The false result tells the caller that nothing was sent, and the dispatch below must
    // therefore leave the handler uncalled.
    EXPECT_FALSE(service.Press(ann, "button_jump"));
    service.DispatchPendingEvents();
    service.Message(ann, {{"show_view_id", "view-1"}});
    // The device's last view can still be read after it has left, and view-1 must not have
    // replaced it.
    EXPECT_EQ(service.LastView(ann), "view-5 blue master");
}

TEST(SimulatedService, MalformedMessagesNeverReachTheGame) {
    Service service;
    const int ann = Account(service, "Ann", 1);
    int messages = 0;
    auto sub = service.OnMessage.Subscribe([&](int, const nlohmann::json&) { ++messages; });
    service.DispatchPendingEvents();
    engine::LogCapture log;
    for (const std::string& text : {std::string("{nope"), std::string(R"({"element":"button_left"})"),
                                    std::string(R"({"element":"button_left","data":{"pressed":"yes"}})"),
                                    std::string(R"({"element":"button_nuke","data":{"pressed":true}})"),
                                    std::string(R"({"element":"button_left","data":{"pressed":true},"x":")") +
                                        std::string(5000, 'a') + "\"}"}) {
        service.SendRaw(ann, text);
    }
    service.DispatchPendingEvents();
    EXPECT_EQ(messages, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u) << "the first of the burst";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Dropped message from device 1: not JSON"));
    service.Disconnect(ann);
    service.DispatchPendingEvents();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Dropped messages from device 1: 4 more"))
        << "the rest summed up once the device is gone";
}

TEST(SimulatedService, TranslationsComeFromTheFileOnceReady) {
    const std::string path = ::testing::TempDir() + "/splitslope_service_translations.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // service is built.
    std::ofstream(path) << R"({"values":[{"id":"endgame_world","text":"Welt"}]})";
    ServiceSettings settings;
    settings.translationsFile = path;
    // Built without the Service helper, whose constructor would deliver the ready event before the
    // checks that expect lookups to fail.
    SimulatedService service(SqliteStorage::OpenInMemory(), settings);
    std::string text;
    EXPECT_FALSE(service.IsReady());
    EXPECT_FALSE(service.TryGetTranslation("endgame_world", text));
    std::string code;
    auto sub = service.OnReady.Subscribe([&](const std::string& c) { code = c; });
    service.DispatchPendingEvents();
    EXPECT_EQ(code, SimulatedService::c_readyCode);
    EXPECT_TRUE(service.TryGetTranslation("endgame_world", text));
    EXPECT_EQ(text, "Welt");
    EXPECT_FALSE(service.TryGetTranslation("endgame_local", text));
    // Being ready is not enough: a service with default settings has no translation for this id.
    EXPECT_FALSE(Service().TryGetTranslation("endgame_world", text));
}

}  // namespace
}  // namespace controller
