/*
 * Turns reports from device transports into events for the game and serves its lookups, persistent
 * data and high scores. The Report methods prepare their input on the calling thread and queue an
 * action; the Apply methods run at dispatch and bring the registry up to date before they raise
 * the event. Persistent data is read or written during the call and answered from the queue, while
 * high scores go through the backend and its callbacks. The constructor settles storage and
 * country before it builds the backend, which needs both.
 */
#include "controller/client/ServiceCore.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <utility>

#include "controller/client/DeviceMessageCheck.h"
#include "controller/client/HighScoreAnswer.h"
#include "controller/client/LocalHighScores.h"
#include "controller/client/TranslationFile.h"
#include "controller/storage/SqliteStorage.h"
#include "engine/core/Log.h"

namespace controller {
namespace {

// Limits of what the game may keep per key and per high-score payload.
constexpr size_t c_maxKeyBytes = 256;
// Measured on the serialized JSON, so a plain text of 65,534 ASCII letters plus its two quotes
// just fits into 65,536 bytes.
constexpr size_t c_maxValueBytes = 64 * 1024;
constexpr size_t c_maxHighScoreDataBytes = 1024 * 1024;
// Who was master, kept in the storage's console values.
constexpr const char* c_masterAccountKey = "master_uuid";
// Milliseconds since the epoch of the system clock, as decimal text, so that the time still means
// something after a restart.
constexpr const char* c_masterSeenKey = "master_seen_ms";

// Compact JSON in UTF-8. Invalid bytes become the replacement character; the library's default
// handler would throw on them instead.
std::string Dump(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Device-provided names may hold any bytes; the game and the JSON it writes need UTF-8.
std::string ValidUtf8(const std::string& text) {
    // The round trip does the repair: Dump replaces the invalid bytes and parsing gives the text
    // back without quotes and escapes.
    return nlohmann::json::parse(Dump(nlohmann::json(text))).get<std::string>();
}

}  // namespace

ServiceCore::ServiceCore(std::unique_ptr<Storage> storage, ServiceSettings settings)
    : _storage(std::move(storage)), _settings(std::move(settings)) {
    // Past this block _storage is never null, so the other methods use it unchecked. Values in the
    // in-memory fallback last only as long as the process.
    if (!_storage) {
        engine::Log::Error("Controller service started without storage; using storage in memory");
        _storage = SqliteStorage::OpenInMemory();
        if (!_storage) {
            throw std::runtime_error("controller service: no storage could be opened");
        }
    }
    const std::string country = ServiceSettings::NormalizeCountryCode(_settings.countryCode);
    if (country.empty()) {
        engine::Log::Warning("Country setting is not a two-letter code, using \"us\": " +
                             ValidUtf8(_settings.countryCode));
    }
    // Must be settled before the backend is built, which takes its own copy. "US" becomes "us";
    // "usa" has three letters, normalizes to empty and ends up as "us" too.
    _settings.countryCode = country.empty() ? "us" : country;
    _highScores = std::make_unique<LocalHighScores>(
        *_storage, _settings.countryCode, [this](std::function<void()> action) { Post(std::move(action)); });
    const std::optional<std::string> master = _storage->LoadConsoleValue(c_masterAccountKey);
    const std::optional<std::string> seen = _storage->LoadConsoleValue(c_masterSeenKey);
    if (master && seen && !master->empty()) {
        char* end = nullptr;
        const long long ms = std::strtoll(seen->c_str(), &end, 10);
        // The whole text has to be a number: the first test refuses an empty value, the second one
        // with a tail such as "12x". The service then starts with no remembered master.
        if (end != seen->c_str() && *end == '\0') {
            _master.Restore(*master, MasterRule::Clock::time_point(std::chrono::milliseconds(ms)));
        }
    }
    if (!_settings.translationsFile.empty()) {
        if (std::optional<TranslationFile::Table> table = TranslationFile::Load(_settings.translationsFile)) {
            _translations = std::move(*table);
        }
    }
}

void ServiceCore::SetHighScoreBackend(std::unique_ptr<HighScoreBackend> backend) {
    // A null backend leaves the current one in place, so _highScores can be used without a check.
    if (backend) {
        _highScores = std::move(backend);
    }
}

ServiceCore::~ServiceCore() {
    // A restart of the game within the window gives the master its role back.
    _master.SeenAt(Now());
    // Written even if nothing changed, because the stored time is otherwise refreshed only when
    // Update reports a change. For a master that is already away SeenAt does nothing: gone for 20
    // s at the end, it has 10 s left across the restart.
    FollowMaster();
}

MasterRule::Clock::time_point ServiceCore::Now() const {
    return _settings.clock ? _settings.clock() : MasterRule::Clock::now();
}

void ServiceCore::FollowMaster() {
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(_master.LastSeen().time_since_epoch()).count();
    // With a guest or nobody leading this stores an empty account, which the constructor ignores
    // at the next start.
    _storage->StoreConsoleValue(c_masterAccountKey, _master.Account());
    _storage->StoreConsoleValue(c_masterSeenKey, std::to_string(ms));
}

void ServiceCore::WarnDropped(int deviceId, const std::string& reason) {
    // Reports arrive on transport threads while ApplyDisconnect erases from the same map on the
    // main loop.
    std::lock_guard lock(_warningsMutex);
    auto found = _dropWarnings.find(deviceId);
    if (found == _dropWarnings.end()) {
        found = _dropWarnings.try_emplace(deviceId, "device " + std::to_string(deviceId)).first;
    }
    found->second.Warn("Dropped messages",
                       "Dropped message from device " + std::to_string(deviceId) + ": " + reason);
}

// --- Transport side ----------------------------------------------------------------

int ServiceCore::ReportConnect(DeviceLink& link, std::string nickname, std::string uuid) {
    // The atomic counter gives each device its own id even when transports report at once. The id
    // is returned before the device is registered, so lookups with it find nothing until the
    // connect action has run.
    const int deviceId = _nextDeviceId.fetch_add(1);
    DeviceInfo device{deviceId, ValidUtf8(nickname), ValidUtf8(uuid), &link};
    Queue([this, device = std::move(device)]() mutable { ApplyConnect(std::move(device)); });
    return deviceId;
}

void ServiceCore::ReportDisconnect(int deviceId) {
    Queue([this, deviceId] { ApplyDisconnect(deviceId); });
}

void ServiceCore::ReportMessage(int deviceId, std::string_view text) {
    // Checked on the caller's thread, so a refused text never takes a place in the queue.
    DeviceMessageCheck::Result result = DeviceMessageCheck::Check(text, _settings.maxMessageBytes);
    if (!result.message) {
        WarnDropped(deviceId, result.reason);
        return;
    }
    Queue([this, deviceId, message = std::move(*result.message)] { ApplyMessage(deviceId, message); });
}

void ServiceCore::ApplyConnect(DeviceInfo device) {
    // Copied because the device is moved into the registry below, while the id is still needed
    // afterwards.
    const int deviceId = device.deviceId;
    if (!device.IsGuest()) {
        _storage->SaveAccount(AccountRecord{device.uuid, device.nickname, _settings.countryCode});
        // Everyone with an account on the console right now plays together.
        for (const DeviceInfo& other : _devices.Devices()) {
            if (!other.IsGuest()) {
                _storage->AddFriendship(device.uuid, other.uuid);
            }
        }
        _highScores->AccountConnected(AccountRecord{device.uuid, device.nickname, _settings.countryCode});
    }
    const MasterRule::Clock::time_point now = Now();
    // Asked before Update, which marks a returning master as present; after that the answer would
    // be false.
    const bool takesBack = _master.TakesBack(device, now);
    if (!_devices.Add(std::move(device), takesBack)) {
        engine::Log::Error("Device connected twice: " + std::to_string(deviceId));
        return;
    }
    if (_master.Update(_devices, now)) {
        FollowMaster();
    }
    OnConnect.Raise(deviceId);
}

void ServiceCore::ApplyDisconnect(int deviceId) {
    // An id that is not registered raises no event. For the others the device is gone before
    // OnDisconnect, so a handler asking for its uuid or nickname gets an empty string.
    if (!_devices.Remove(deviceId)) {
        return;
    }
    if (_master.Update(_devices, Now())) {
        FollowMaster();
    }
    {
        // The inner block releases the lock before the event is raised, so handlers do not hold up
        // a transport that reports a dropped message.
        std::lock_guard lock(_warningsMutex);
        _dropWarnings.erase(deviceId);  // its last burst is reported
    }
    OnDisconnect.Raise(deviceId);
}

void ServiceCore::ApplyMessage(int deviceId, const nlohmann::json& message) {
    // A device that left before its message was delivered has nobody to speak for.
    if (_devices.Find(deviceId) == nullptr) {
        return;
    }
    OnMessage.Raise(deviceId, message);
}

// --- Service side -------------------------------------------------------------------

void ServiceCore::AnnounceReady() {
    Queue([this] {
        // Set before the event so that a handler of OnReady already sees IsReady() true and can
        // fetch translations.
        _ready = true;
        OnReady.Raise(_settings.readyCode);
    });
}

void ServiceCore::AnnounceGameEnd() {
    Queue([this] { OnGameEnd.Raise(); });
}

void ServiceCore::AnnounceWebViewHeight(int height) {
    Queue([this, height] {
        _webViewHeight = height;
        OnWebViewSizeChanged.Raise(height);
    });
}

void ServiceCore::SetTranslations(std::map<std::string, std::string> translations) {
    // Replaces the whole table, including what the constructor loaded from the translations file.
    _translations = std::move(translations);
}

// --- Lookups --------------------------------------------------------------------------

std::string ServiceCore::GetUuid(int deviceId) const {
    const DeviceInfo* device = _devices.Find(deviceId);
    return device != nullptr ? device->uuid : std::string();
}

std::string ServiceCore::GetNickname(int deviceId) const {
    const DeviceInfo* device = _devices.Find(deviceId);
    return device != nullptr ? device->nickname : std::string();
}

std::optional<int> ServiceCore::GetMasterControllerDeviceId() const {
    return _devices.Master();
}

void ServiceCore::Message(int deviceId, const MessageFields& fields) {
    const DeviceInfo* device = _devices.Find(deviceId);
    if (device == nullptr || device->link == nullptr) {
        engine::Log::Warning("Message to a device that is not connected: " + std::to_string(deviceId));
        return;
    }
    nlohmann::json message = nlohmann::json::object();
    for (const auto& [key, value] : fields) {
        message[key] = value;
    }
    // Delivered within the call, unlike the queued events. Empty fields are sent as "{}".
    device->link->Deliver(deviceId, Dump(message));
}

bool ServiceCore::TryGetTranslation(const std::string& key, std::string& translated) const {
    // Until the ready event has been delivered no text is found, even if the table is filled.
    // `translated` is left untouched whenever the result is false.
    if (!_ready) {
        return false;
    }
    auto it = _translations.find(key);
    if (it == _translations.end()) {
        return false;
    }
    translated = it->second;
    return true;
}

void ServiceCore::ShowAd() {
    // No advertisements here: the break is over at once and nothing was shown.
    Queue([this] { OnAdComplete.Raise(false); });
}

// --- Persistent data --------------------------------------------------------------------

bool ServiceCore::IsAccount(const std::string& uid) {
    // Guests have an empty uuid and are turned away without a storage lookup.
    return !uid.empty() && _storage->FindAccount(uid);
}

void ServiceCore::RequestPersistentData(const std::vector<std::string>& uids) {
    nlohmann::json answer = nlohmann::json::object();
    for (const std::string& uid : uids) {
        // Unknown accounts are left out of the answer, not reported; if none is known, the event
        // still comes with an empty object.
        if (!IsAccount(uid)) {
            continue;
        }
        std::optional<Storage::Values> values = _storage->LoadValues(uid);
        if (!values) {
            continue;
        }
        nlohmann::json object = nlohmann::json::object();
        for (const auto& [key, text] : *values) {
            nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
            // Stored text that is not valid JSON is passed on as a string: 5 comes back as a
            // number, abc as "abc". Parsing without exceptions keeps one such value from losing
            // the whole answer.
            object[key] = value.is_discarded() ? nlohmann::json(text) : std::move(value);
        }
        answer[uid] = std::move(object);
    }
    Queue([this, answer = std::move(answer)] { OnPersistentDataLoaded.Raise(answer); });
}

void ServiceCore::StorePersistentData(const std::string& key, const nlohmann::json& value,
                                      const std::string& uid) {
    const std::string text = Dump(value);
    // The limits themselves are allowed: a key of 256 bytes is kept, one of 257 is refused.
    if (key.empty() || key.size() > c_maxKeyBytes || text.size() > c_maxValueBytes) {
        engine::Log::Error("Persistent data refused (key or value size) for key: " + ValidUtf8(key));
        return;
    }
    if (!IsAccount(uid)) {
        engine::Log::Error("Persistent data refused for an unknown account: " + ValidUtf8(uid));
        return;
    }
    // Confirmed only once the write is committed; a failed write is never confirmed.
    if (!_storage->StoreValue(uid, key, text)) {
        return;
    }
    Queue([this, uid] { OnPersistentDataStored.Raise(uid); });
}

// --- High scores ---------------------------------------------------------------------------

void ServiceCore::RequestHighScores(const std::string& levelName, const std::string& levelVersion,
                                    const std::vector<std::string>& uids,
                                    const std::vector<std::string>& ranks, int total, int top) {
    HighScoreQuery query{levelName, levelVersion, uids, ranks, total, top};
    for (const std::string& type : ranks) {
        if (!HighScoreAnswer::IsKnownRankType(type)) {
            // Only a warning: the type stays in the query and the other ranks are still requested.
            engine::Log::Warning("High-score rank type not offered: " + ValidUtf8(type));
        }
    }
    _highScores->Request(query, [this](const nlohmann::json& answer, bool offline) {
        // Set before the event so that HighScoresOffline() describes the answer a handler is just
        // receiving.
        _highScoresOffline = offline;
        OnHighScores.Raise(answer);
    });
}

void ServiceCore::StoreHighScore(const std::string& levelName, const std::string& levelVersion, double score,
                                 const std::string& uid, const nlohmann::json& data,
                                 const std::string& scoreText) {
    // Refuses infinities as well as NaN, neither of which JSON can express as a number.
    if (!std::isfinite(score)) {
        engine::Log::Error("High score refused: the score is not a number");
        return;
    }
    if (!data.is_object()) {
        engine::Log::Error("High score refused: the data is not an object");
        return;
    }
    const std::string dataText = Dump(data);
    if (dataText.size() > c_maxHighScoreDataBytes) {
        engine::Log::Error("High score refused: the data is too large");
        return;
    }
    // The account is fetched in full, not just tested, because the record carries the nickname it
    // has at this moment.
    std::optional<AccountRecord> account = uid.empty() ? std::nullopt : _storage->FindAccount(uid);
    if (!account) {
        engine::Log::Error("High score refused for an unknown account: " + ValidUtf8(uid));
        return;
    }
    HighScoreRecord record{levelName, levelVersion, uid, account->nickname, score, scoreText, dataText, 0, 0};
    _highScores->Store(record, [this](const nlohmann::json& entry, bool offline) {
        _highScoresOffline = offline;
        OnHighScoreStored.Raise(entry);
    });
}

}  // namespace controller
