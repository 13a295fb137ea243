#pragma once

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "controller/client/PendingEvents.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"

namespace controller {

// The game's one door to the controller service (reached as GameManager::AirCon()).
//
// Phones are controller devices with integer ids. Operations answer at once from
// what the game has already been told, or start a request whose answer comes back
// as an event. Events never fire from inside an operation: the service queues
// them (from any thread) and they are raised, in the order they were queued, only
// when the game's main loop calls DispatchPendingEvents() in its "drain platform
// events" step. Events queued while dispatching wait for the next call.
class AirConClient {
  public:
    // Member texts of one outgoing controller message ("show_view_id" → "view-5 blue").
    using MessageFields = std::map<std::string, std::string>;

    virtual ~AirConClient() = default;
    AirConClient(const AirConClient&) = delete;
    AirConClient& operator=(const AirConClient&) = delete;

    // --- Devices -------------------------------------------------------------
    // The device's player uuid; empty for a guest or an unknown device.
    virtual std::string GetUuid(int deviceId) const = 0;
    // The device's display name; empty for an unknown device.
    virtual std::string GetNickname(int deviceId) const = 0;
    // The device that leads the menus: the earliest connected device still
    // present. None while no device is connected.
    virtual std::optional<int> GetMasterControllerDeviceId() const = 0;
    // Sends the fields as one JSON object of text members to that device.
    virtual void Message(int deviceId, const MessageFields& fields) = 0;

    // --- Readiness, translations, overlay ----------------------------------
    // False until the ready event has been delivered; lookups need it.
    virtual bool IsReady() const = 0;
    // The service's translation of the key in the players' language. False when the
    // service has none (the game then uses its own fallback texts).
    virtual bool TryGetTranslation(const std::string& key, std::string& translated) const = 0;
    // Screen pixels covered by the service's overlay at the top of the screen.
    virtual int GetWebViewHeight() const = 0;

    // --- Advertisement breaks -------------------------------------------------
    // Starts a break: OnAdShow when an ad is shown, then always OnAdComplete.
    virtual void ShowAd() = 0;

    // --- Persistent data (per player uuid) ------------------------------------
    // Answered by OnPersistentDataLoaded with {uid: {key: value, ...}, ...} for the
    // uids that are accounts (an account without data gets an empty object).
    virtual void RequestPersistentData(const std::vector<std::string>& uids) = 0;
    // Stores one key; OnPersistentDataStored(uid) confirms it once it is durable.
    // A store that fails is logged and never confirmed.
    virtual void StorePersistentData(const std::string& key, const nlohmann::json& value,
                                     const std::string& uid) = 0;

    // --- High scores (one list per level name and version; higher is better) ---
    // Answered by OnHighScores with an array of entries ("score", "nicknames",
    // "uids", "ranks", "location_country_code", "location_country_name",
    // "relationship", "data", ...). ranks: any of "world", "country", "friends".
    // Per rank type the answer holds the `top` best entries, the entries of the
    // asked uids, then the next best until `total` entries of that type.
    virtual void RequestHighScores(const std::string& levelName, const std::string& levelVersion,
                                   const std::vector<std::string>& uids,
                                   const std::vector<std::string>& ranks, int total, int top) = 0;
    // Stores a run (the account keeps its best); OnHighScoreStored(entry) confirms it.
    virtual void StoreHighScore(const std::string& levelName, const std::string& levelVersion, double score,
                                const std::string& uid, const nlohmann::json& data,
                                const std::string& scoreText) = 0;
    // Whether the high scores of the last OnHighScores / OnHighScoreStored come
    // from this console alone because the online service could not be reached
    // (the boards then say so). False for a service that keeps no online boards.
    virtual bool HighScoresOffline() const { return false; }

    // --- Event delivery --------------------------------------------------------
    // Raises every event queued before this call, oldest first; returns how many.
    // Main loop only. A call from inside an event handler does nothing (and logs
    // a warning): a handler never sees other events raised in the middle of it.
    size_t DispatchPendingEvents();

    // --- Events ------------------------------------------------------------------
    engine::Event<const std::string&> OnReady;            // code
    engine::Event<int, const nlohmann::json&> OnMessage;  // device id, the message object
    // The same messages as what the game reads of them: device id, control name and
    // whether it is pressed, for every message {"element": <text>, "data": {"pressed":
    // <bool>}} (the checked form every transport delivers); other shapes are not raised.
    engine::Event<int, const std::string&, bool> OnControl;
    engine::Event<int> OnConnect;
    engine::Event<int> OnDisconnect;
    engine::Event<> OnGameEnd;
    engine::Event<int> OnWebViewSizeChanged;  // height
    engine::Event<> OnAdShow;
    engine::Event<bool> OnAdComplete;                             // ad was shown
    engine::Event<const nlohmann::json&> OnPersistentDataLoaded;  // uid → {key → value}
    engine::Event<const std::string&> OnPersistentDataStored;     // uid
    engine::Event<const nlohmann::json&> OnHighScores;            // array of entries
    engine::Event<const nlohmann::json&> OnHighScoreStored;       // the stored entry

  protected:
    AirConClient();

    // Queues work for the next dispatch; safe from any thread.
    void Queue(PendingEvents::Action action) { _pending.Push(std::move(action)); }
    // Called at the start of every dispatch: a transport that collects its devices'
    // news on the main loop reports it here, so it is raised in the same dispatch.
    virtual void PollTransport() {}

  private:
    void RaiseControl(int deviceId, const nlohmann::json& message);

    PendingEvents _pending;
    bool _dispatching = false;
    engine::Subscription _controls;  // OnMessage → OnControl
};

}  // namespace controller
