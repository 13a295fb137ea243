/*
 * Keeps one player's selections, tutorial state, riding time, track records and unlocks, and syncs
 * them with the controller service. Init picks random defaults when it can, subscribes and
 * requests the stored object; the setters change the member at once and queue key and text in
 * _dirtyData. When the answer comes, ApplyStoredObject merges it with the changes still waiting in
 * that queue. Update then sends the queue one entry at a time, with a pause after each stored
 * event. Without a uuid or a service Init leaves _auth unset, and the values live in memory only.
 */
#include "game/services/PersistentData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <limits>
#include <nlohmann/json.hpp>

#include "controller/client/AirConClient.h"
#include "engine/core/Log.h"
#include "game/services/TextFormat.h"
#include "game/services/UnlockListCodec.h"

namespace game {

namespace {

// The member's text, when it is a JSON string.
const std::string* StoredText(const nlohmann::json& stored, const char* key) {
    // A missing member and one of another type both give null; a caller that must tell them apart
    // checks contains first.
    auto found = stored.find(key);
    if (found == stored.end() || !found->is_string()) {
        return nullptr;
    }
    return &found->get_ref<const std::string&>();
}

// The whole text must be one number that fits an int: " +12 " gives 12, while "12a" and an empty
// text fail and leave value alone. The plus sign is removed by hand because from_chars does not
// accept one.
bool ParseInt(std::string_view text, int& value) {
    text = TrimWhitespace(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    int parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return false;
    }
    value = parsed;
    return true;
}

// Accepts the "True" and "False" that SetCompletedTutorial writes, in any letter case. Only the
// stored text is lowered, so the words compared with must be lower case.
bool ParseBool(std::string_view text, bool& value) {
    text = TrimWhitespace(text);
    auto equalsIgnoringCase = [text](std::string_view word) {
        // With both ends given, std::equal also compares the lengths, so "tru" does not match
        // "true".
        return std::equal(text.begin(), text.end(), word.begin(), word.end(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    };
    if (equalsIgnoringCase("true")) {
        value = true;
        return true;
    }
    if (equalsIgnoringCase("false")) {
        value = false;
        return true;
    }
    return false;
}

// A stored integer member; missing leaves the value, a bad one is warned about.
bool ReadStoredInt(const nlohmann::json& stored, const char* key, int& value) {
    // A missing member is normal for a new player and gives no warning.
    if (!stored.contains(key)) {
        return false;
    }
    const std::string* text = StoredText(stored, key);
    if (text == nullptr || !ParseInt(*text, value)) {
        engine::Log::Warning(std::string("Stored value of \"") + key + "\" is not a whole number; ignored");
        return false;
    }
    return true;
}

}  // namespace

PersistentData::PersistentData(std::string uuid, std::string nickname, Services services)
    : _uuid(std::move(uuid)), _nickname(std::move(nickname)), _services(std::move(services)) {}

PersistentData::~PersistentData() = default;

void PersistentData::Init() {
    // The defaults are set directly rather than through the setters, so a random pick is not
    // queued for storing and cannot pass for the player's own choice when the stored data is
    // merged.
    if (_services.random != nullptr) {
        engine::Random& random = *_services.random;
        if (_services.characters != nullptr) {
            int color = -1;
            const int character = _services.characters->RandomCharacter(this, random, color);
            // A negative answer means no character was picked; index 0 is used then, and the
            // colour keeps its value.
            _selectedCharacterIdx = std::max(0, character);
            if (character >= 0) {
                _selectedColorIdx = std::max(0, color);
            }
        }
        if (_services.boards != nullptr) {
            _selectedBoardIdx = std::max(0, _services.boards->RandomBoard(this, random));
        }
    }
    if (_uuid.empty() || _services.airCon == nullptr) {
        return;
    }
    _dirtyData.clear();
    // Both subscriptions are made before the request below, so its answer cannot be missed.
    _loadedSub = _services.airCon->OnPersistentDataLoaded.Subscribe(
        [this](const nlohmann::json& data) { AirCon_onPersistentDataLoaded(data); });
    _storedSub = _services.airCon->OnPersistentDataStored.Subscribe(
        [this](const std::string& uid) { AirCon_onPersistentDataStored(uid); });
    // From here on the setters queue their writes, even though the stored data is still on its
    // way.
    _auth = true;
    _operationSleep = RandomPause();
    _services.airCon->RequestPersistentData({_uuid});
}

float PersistentData::RandomPause() {
    // Scales the random value by c_operationWaitTime; without a random source there is no pause.
    return _services.random != nullptr ? _services.random->Value() * c_operationWaitTime : 0.0f;
}

// --- values

void PersistentData::WriteToPersistentStorage(const std::string& key, const std::string& value) {
    if (!_auth) {
        return;
    }
    // Each key waits at most once. A newer value replaces the waiting one and keeps its place in
    // the queue, so two quick changes of board cost one store.
    for (auto& [pendingKey, pendingValue] : _dirtyData) {
        if (pendingKey == key) {
            pendingValue = value;
            return;
        }
    }
    _dirtyData.emplace_back(key, value);
}

void PersistentData::SetSelectedCharacterIdx(int index) {
    // An unchanged index queues nothing; the other setters follow the same rule.
    if (index != _selectedCharacterIdx) {
        _selectedCharacterIdx = index;
        WriteToPersistentStorage(c_characterSelectionKey, std::to_string(index));
    }
}

void PersistentData::SetSelectedBoardIdx(int index) {
    if (index != _selectedBoardIdx) {
        _selectedBoardIdx = index;
        WriteToPersistentStorage(c_boardSelectionKey, std::to_string(index));
    }
}

void PersistentData::SetSelectedColorIdx(int index) {
    if (index != _selectedColorIdx) {
        _selectedColorIdx = index;
        WriteToPersistentStorage(c_colorSelectionKey, std::to_string(index));
    }
}

void PersistentData::SetCompletedTutorial(bool completed) {
    if (completed != _tutorialComplete) {
        _tutorialComplete = completed;
        WriteToPersistentStorage(c_completedTutorialKey, completed ? "True" : "False");
    }
}

void PersistentData::SetGameTimeExperience(int seconds) {
    if (seconds != _gameTimeExp) {
        _gameTimeExp = seconds;
        WriteToPersistentStorage(c_gameTimeExp, std::to_string(seconds));
    }
}

// --- track records

float PersistentData::GetMapTimeRecord(const std::string& mapKey) const {
    // The cache holds hundredths of a second, and a negative entry means that the track is known
    // to have no record: 4512 answers 45.12, -1 answers -1.
    if (auto cached = _mapTimingsCache.find(mapKey); cached != _mapTimingsCache.end()) {
        return cached->second >= 0 ? static_cast<float>(cached->second) / 100.0f : -1.0f;
    }
    // This miss is not cached, because the stored data may still arrive and hold a record for the
    // track.
    if (!_auth || !_receivedToken || !_receivedToken->is_object() || !_receivedToken->contains(mapKey)) {
        return -1;
    }
    int hundredths = 0;
    const bool parsed = ReadStoredInt(*_receivedToken, mapKey.c_str(), hundredths);
    if (parsed && hundredths < 0) {
        engine::Log::Warning("Stored value of \"" + mapKey + "\" is negative; ignored");
    }
    if (!parsed || hundredths < 0) {
        _mapTimingsCache[mapKey] = -1;  // a damaged record counts as none, and is reported once
        return -1;
    }
    _mapTimingsCache[mapKey] = hundredths;
    return static_cast<float>(hundredths) / 100.0f;
}

float PersistentData::GetMapTimeRecord(const IRecordTrack* mapData) const {
    if (mapData == nullptr || mapData->RecordTrackId().empty()) {
        return -1;
    }
    return GetMapTimeRecord(MapRecordKey(mapData->RecordTrackId()));
}

bool PersistentData::SetMapTimeRecord(const IRecordTrack* mapData, float time) {
    if (mapData == nullptr || mapData->RecordTrackId().empty()) {
        return false;
    }
    // Hundredths must fit the stored integer; a broken time is no record.
    if (!std::isfinite(time) || time < 0 ||
        time * 100.0f >= static_cast<float>(std::numeric_limits<int>::max())) {
        engine::Log::Warning("Track time " + std::to_string(time) + " is not a valid record; ignored");
        return false;
    }
    const float current = GetMapTimeRecord(mapData);
    // An equal time is no record. A time that differs only below a hundredth is none either:
    // 45.129 is kept as 4512 and read back as 45.12, so a later 45.125 does not beat it.
    if (current >= 0 && time >= current) {
        return false;
    }
    const std::string key = MapRecordKey(mapData->RecordTrackId());
    const int hundredths = static_cast<int>(time * 100.0f);
    // The cache is updated for a player without storage too, so later times in the session are
    // compared with this one; the write below is then dropped.
    _mapTimingsCache[key] = hundredths;
    WriteToPersistentStorage(key, std::to_string(hundredths));
    return true;
}

// --- unlocks

bool PersistentData::AddUnlockKey(const std::string& key) {
    // Refused before the key reaches _unlockOrder, since that whole list is encoded into one text.
    if (key.empty() || key.find('-') != std::string::npos) {
        engine::Log::Warning("Unlock key \"" + key + "\" cannot be stored; ignored");
        return false;
    }
    // The set turns away duplicates, while _unlockOrder keeps the sequence in which the keys are
    // encoded.
    if (!_unlocks.insert(key).second) {
        return false;
    }
    _unlockOrder.push_back(key);
    // Without storage the key still counts as unlocked for this object, though the answer is
    // false.
    if (!_auth) {
        return false;
    }
    // The complete list is written each time, so replacing a waiting write loses no key.
    WriteToPersistentStorage(c_unlockDataKey, UnlockListCodec::Encode(_unlockOrder));
    return true;
}

// --- loading

void PersistentData::AirCon_onPersistentDataLoaded(const nlohmann::json& data) {
    // Only the first answer that holds this player's member is applied; a null one leaves the wait
    // open.
    if (data.is_null() || _dataLoaded) {
        return;
    }
    if (!data.is_object()) {
        engine::Log::Warning("Persistent data for " + _nickname + " is not an object; ignored");
        return;
    }
    auto member = data.find(_uuid);
    if (member == data.end()) {
        return;  // another player's answer; a later one may hold ours
    }
    if (member->is_object()) {
        // A copy is kept because GetMapTimeRecord looks up tracks in it long after this event.
        _receivedToken = std::make_unique<nlohmann::json>(*member);
        ApplyStoredObject(*_receivedToken);
    } else {
        engine::Log::Warning("Persistent data of player " + _nickname + " is not an object; defaults kept");
    }
    // Set for a damaged member as well, since Update stores nothing until this is true.
    _dataLoaded = true;
}

// Applies the stored values in a fixed order: tutorial, riding time, records, unlocks, then
// character, colour and board. The order matters because the selection checks ask about this
// player's unlocks, and a colour is checked against the character already chosen. An exception
// ends the work but keeps what was applied before it.
void PersistentData::ApplyStoredObject(const nlohmann::json& stored) {
    try {
        // A value the player changed before the answer came is newer than the stored one.
        if (stored.contains(c_completedTutorialKey) && !IsPending(c_completedTutorialKey)) {
            const std::string* text = StoredText(stored, c_completedTutorialKey);
            bool completed = false;
            if (text != nullptr && ParseBool(*text, completed)) {
                _tutorialComplete = completed;
            } else {
                engine::Log::Warning("Stored value of \"tut\" is not True or False; ignored");
            }
        }
        int experience = 0;
        if (ReadStoredInt(stored, c_gameTimeExp, experience)) {
            if (experience >= 0) {
                MergeStoredExperience(experience);
            } else {
                engine::Log::Warning("Stored value of \"exp\" is negative; ignored");
            }
        }
        MergeStoredRecords();
        // Unlocks first, so items won earlier pass the availability test below.
        if (stored.contains(c_unlockDataKey)) {
            const std::string* text = StoredText(stored, c_unlockDataKey);
            std::vector<std::string> keys;
            // This text is reported when the member is not a string, as Decode does not run then.
            std::string error = "not a text";
            if (text == nullptr || !UnlockListCodec::Decode(*text, keys, error)) {
                engine::Log::Error("Persistent data of player " + _nickname +
                                   " could not be applied: " + error);
                // Leaves the selections at their defaults; tutorial, riding time and records have
                // already been applied.
                return;
            }
            for (const std::string& key : keys) {
                // Keys won since Init stay in front and stored ones follow: C won locally and A, B
                // stored give C, A, B.
                if (_unlocks.insert(key).second) {
                    _unlockOrder.push_back(key);
                }
            }
            // A key won before the answer came must not store a list without the old ones.
            for (auto& [pendingKey, pendingValue] : _dirtyData) {
                if (pendingKey == c_unlockDataKey) {
                    pendingValue = UnlockListCodec::Encode(_unlockOrder);
                }
            }
        }
        int input = 0;
        // A character chosen before the answer came keeps its own colour too.
        const bool characterChosen = IsPending(c_characterSelectionKey);
        if (!characterChosen && _services.characters != nullptr &&
            _services.characters->CharacterCount() > 0 &&
            ReadStoredInt(stored, c_characterSelectionKey, input)) {
            int safeIdx = 0;
            if (_services.characters->ValidateCharacterIdx(input, safeIdx, this)) {
                _selectedCharacterIdx = safeIdx;
                // The old colour index belonged to another character; 0 stands unless the stored
                // colour below passes its check.
                _selectedColorIdx = 0;
            }
        }
        if (!characterChosen && !IsPending(c_colorSelectionKey) && _services.characters != nullptr &&
            _selectedCharacterIdx < _services.characters->CharacterCount() &&
            ReadStoredInt(stored, c_colorSelectionKey, input)) {
            int safeIdx = 0;
            if (_services.characters->ColorCount(_selectedCharacterIdx) > 0 &&
                _services.characters->ValidateColorIdx(_selectedCharacterIdx, input, safeIdx, this)) {
                _selectedColorIdx = safeIdx;
            }
        }
        if (!IsPending(c_boardSelectionKey) && _services.boards != nullptr &&
            _services.boards->BoardCount() > 0 && ReadStoredInt(stored, c_boardSelectionKey, input)) {
            int safeIdx = 0;
            if (_services.boards->ValidateBoardIdx(input, safeIdx, this)) {
                _selectedBoardIdx = safeIdx;
            }
        }
    } catch (const std::exception& error) {
        engine::Log::Error("Persistent data of player " + _nickname +
                           " could not be applied: " + error.what());
    }
}

// --- writes made before the stored data came

bool PersistentData::IsPending(const std::string& key) const {
    // Update sends nothing before the data has loaded, so during the merge the queue still holds
    // every value queued since Init.
    return std::any_of(_dirtyData.begin(), _dirtyData.end(),
                       [&key](const auto& pending) { return pending.first == key; });
}

void PersistentData::MergeStoredExperience(int storedSeconds) {
    // With no riding time counted yet, the stored one is simply taken over and needs no write.
    if (!IsPending(c_gameTimeExp)) {
        _gameTimeExp = storedSeconds;
        return;
    }
    // Riding time only grows from 0, so what was counted before the answer came
    // was ridden on top of the stored time.
    const long long sum = static_cast<long long>(storedSeconds) + std::max(0, _gameTimeExp);
    _gameTimeExp = static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max()));
    // Replaces the waiting entry, which held only the seconds counted since Init.
    WriteToPersistentStorage(c_gameTimeExp, std::to_string(_gameTimeExp));
}

void PersistentData::MergeStoredRecords() {
    // Before the answer every finished track was a first time; the stored best
    // stays when it is at least as fast, and the waiting write is dropped.
    for (auto& [key, hundredths] : _mapTimingsCache) {
        if (hundredths < 0 || !_receivedToken->contains(key)) {
            continue;
        }
        int stored = 0;
        // With 4600 cached, a stored 4512 takes its place and the write is dropped; a stored 4700
        // is slower, so 4600 and its write stay. A damaged or negative stored value also leaves
        // the local record to be written.
        if (!ReadStoredInt(*_receivedToken, key.c_str(), stored) || stored < 0 || stored > hundredths) {
            continue;
        }
        hundredths = stored;
        std::erase_if(_dirtyData, [&key](const auto& pending) { return pending.first == key; });
    }
}

// --- storing

bool PersistentData::GameStateSafeForSaving() const {
    // A missing gameStateSafeForSaving callback counts as not safe, so nothing is stored without
    // one.
    return _services.airCon != nullptr && _services.gameStateSafeForSaving &&
           _services.gameStateSafeForSaving();
}

void PersistentData::Update(float t) {
    // Nothing goes out before the stored data came: a write must not replace a
    // value the game has not seen yet.
    if (_saveOperationRunning || !_auth || !_dataLoaded || !GameStateSafeForSaving()) {
        return;
    }
    // The pause runs down only while saving is possible and no store is running. The call that
    // brings it to zero still returns, so the store starts on a later one.
    if (_operationSleep > 0) {
        _operationSleep -= t;
        return;
    }
    if (_dirtyData.empty()) {
        return;
    }
    // The entry leaves the queue before it is sent, so a change made while the store runs becomes
    // a new entry instead of altering this one.
    auto [key, value] = std::move(_dirtyData.front());
    _dirtyData.erase(_dirtyData.begin());
    // A uuid of blanks passes the empty test in Init and so queues writes; they are discarded here
    // one by one.
    if (TrimWhitespace(_uuid).empty()) {
        engine::Log::Info("Data cleared on guest: " + key);
        return;
    }
    _services.airCon->StorePersistentData(key, nlohmann::json(value), _uuid);
    // Holds back further stores until AirCon_onPersistentDataStored hears this player's uuid.
    _saveOperationRunning = true;
    engine::Log::Info("Storage op started for: " + _nickname + " (" + key + ":" + value + ")");
}

void PersistentData::AirCon_onPersistentDataStored(const std::string& uid) {
    // The event may name another player, whose finished store must not release this one's.
    if (uid != _uuid) {
        return;
    }
    _saveOperationRunning = false;
    engine::Log::Info("Storage op successful for player " + _nickname);
    // A new pause begins with each finished store, so the entries of a long queue are spread out.
    _operationSleep = RandomPause();
}

}  // namespace game
