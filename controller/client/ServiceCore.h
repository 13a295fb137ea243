#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "controller/client/AirConClient.h"
#include "controller/client/DeviceLink.h"
#include "controller/client/DeviceRegistry.h"
#include "controller/client/HighScoreBackend.h"
#include "controller/client/MasterRule.h"
#include "controller/client/ServiceSettings.h"
#include "controller/client/WarningBursts.h"
#include "controller/storage/Storage.h"

namespace controller {

// What every controller service shares, whatever carries the devices: the
// device registry with the master-controller rule, accounts, incoming message
// checks, persistent data and high scores in a Storage, and translations.
//
// A transport (simulated phones, the network server) derives from it, or owns
// one, and only reports what happens to its devices with ReportConnect /
// ReportDisconnect / ReportMessage, from any thread (or from PollTransport on the
// main loop), and delivers outgoing texts through its DeviceLink. Reports are
// queued; the registry the game reads changes only when the matching event is
// dispatched, so lookups always agree with the events the game has seen.
//
// The master controller follows MasterRule: the account that was master gets the
// role back when it returns within 30 s, also after a restart of the game (the
// service keeps who was master in its storage).
//
// Accounts: a device with a uuid is an account; the uuid of a phone comes from
// its secret token (AccountToken::DeriveUuid), which the transport keeps to
// itself. Every account connected at the same time as another becomes its
// friend for the "friends" high-score lists; all accounts belong to the
// console's country (ServiceSettings::countryCode).
//
// High scores go to a HighScoreBackend: this console's storage (LocalHighScores)
// unless the composition root hands over another one (the online service,
// controller/online) before the game starts.
class ServiceCore : public AirConClient {
  public:
    ServiceCore(std::unique_ptr<Storage> storage, ServiceSettings settings);
    ~ServiceCore() override;

    // --- Transport side (thread-safe) -------------------------------------------
    // A device arrived; returns its new device id (ids are never reused). An empty
    // uuid is a guest. The link must outlive the device.
    int ReportConnect(DeviceLink& link, std::string nickname, std::string uuid);
    void ReportDisconnect(int deviceId);
    // A text from a device. Oversized texts and anything that is not a control
    // message object are dropped with a warning; the game never sees them.
    void ReportMessage(int deviceId, std::string_view text);

    // --- Service side (thread-safe) -----------------------------------------------
    // Queues the ready event; IsReady() turns true when it is delivered.
    void AnnounceReady();
    // Queues the game-end event (the session is over; the game goes back to the title).
    void AnnounceGameEnd();
    // Queues an overlay height change.
    void AnnounceWebViewHeight(int height);
    // Server translations (key → text); none by default.
    void SetTranslations(std::map<std::string, std::string> translations);

    const ServiceSettings& Settings() const { return _settings; }
    Storage& GetStorage() { return *_storage; }
    const DeviceRegistry& Devices() const { return _devices; }
    // Runs the action on the main loop at the next dispatch (thread-safe).
    void Post(PendingEvents::Action action) { Queue(std::move(action)); }
    // Where high scores go from now on (set before the game starts; the core
    // owns it and ends it before its storage).
    void SetHighScoreBackend(std::unique_ptr<HighScoreBackend> backend);
    // Whether high-score answers are still on their way from the backend's network.
    bool HighScoresInFlight() const { return _highScores->InFlight(); }

    // --- AirConClient -------------------------------------------------------------
    std::string GetUuid(int deviceId) const override;
    std::string GetNickname(int deviceId) const override;
    std::optional<int> GetMasterControllerDeviceId() const override;
    void Message(int deviceId, const MessageFields& fields) override;
    bool IsReady() const override { return _ready; }
    bool TryGetTranslation(const std::string& key, std::string& translated) const override;
    int GetWebViewHeight() const override { return _webViewHeight; }
    bool HighScoresOffline() const override { return _highScoresOffline; }
    void ShowAd() override;
    void RequestPersistentData(const std::vector<std::string>& uids) override;
    void StorePersistentData(const std::string& key, const nlohmann::json& value,
                             const std::string& uid) override;
    void RequestHighScores(const std::string& levelName, const std::string& levelVersion,
                           const std::vector<std::string>& uids, const std::vector<std::string>& ranks,
                           int total, int top) override;
    void StoreHighScore(const std::string& levelName, const std::string& levelVersion, double score,
                        const std::string& uid, const nlohmann::json& data,
                        const std::string& scoreText) override;

  private:
    void ApplyConnect(DeviceInfo device);
    void ApplyDisconnect(int deviceId);
    void ApplyMessage(int deviceId, const nlohmann::json& message);
    bool IsAccount(const std::string& uid);
    MasterRule::Clock::time_point Now() const;
    void FollowMaster();
    void WarnDropped(int deviceId, const std::string& reason);

    std::unique_ptr<Storage> _storage;
    ServiceSettings _settings;
    std::unique_ptr<HighScoreBackend> _highScores;  // after the storage it uses
    DeviceRegistry _devices;
    MasterRule _master;
    std::mutex _warningsMutex;  // transports report from their own threads
    std::map<int, WarningBursts> _dropWarnings;
    std::map<std::string, std::string> _translations;
    std::atomic<int> _nextDeviceId{1};
    bool _ready = false;
    bool _highScoresOffline = false;
    int _webViewHeight = 0;
};

}  // namespace controller
