#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Subscription.h"
#include "game/services/PlayerUnlocks.h"
#include "game/services/SelectionChoices.h"

namespace controller {
class AirConClient;
}

namespace game {

// One player's stored progress: the last character, board and colour, tutorial
// completion, riding time, unlock keys and best time per track. For an account
// (non-empty uuid) it is loaded from the controller service's storage once and
// written back one key at a time with random pauses, never while the lobby is
// open; a guest's values live in memory for the run.
//
// Stored per uuid as {key: text}: "chr", "brd", "col" (decimal), "tut" ("True" /
// "False"), "exp" (decimal seconds), "unlk" (see UnlockListCodec) and "rec_{id}"
// (hundredths of a second). Everything read back is untrusted: a value that does
// not parse is skipped with a warning.
//
// Writes made before the stored data came are merged into it, never lost and
// never lose it: riding time is added to the stored time, a track time keeps the
// faster of both, unlock keys join the stored ones, and a selection or tutorial
// flag changed meanwhile is newer than the stored one. Nothing is stored before
// the stored data came.
class PersistentData : public PlayerUnlocks {
  public:
    static constexpr float c_operationWaitTime = 1.1f;
    static constexpr const char* c_characterSelectionKey = "chr";
    static constexpr const char* c_boardSelectionKey = "brd";
    static constexpr const char* c_colorSelectionKey = "col";
    static constexpr const char* c_completedTutorialKey = "tut";
    static constexpr const char* c_gameTimeExp = "exp";
    static constexpr const char* c_unlockDataKey = "unlk";
    static constexpr const char* c_mapTimeRecordFormatKey = "rec_{0}";

    // What the data works with; none of it is owned. Missing catalogues leave the
    // selections at 0; without a client or random source nothing is stored.
    struct Services {
        controller::AirConClient* airCon = nullptr;
        const ICharacterChoices* characters = nullptr;  // the content catalogue's
        const IBoardChoices* boards = nullptr;
        engine::Random* random = nullptr;
        // True while storing may go on: the game manager exists and the lobby
        // (SETUP_CHARACTERS) is not open. Missing: never safe.
        std::function<bool()> gameStateSafeForSaving;
    };

    PersistentData(std::string uuid, std::string nickname, Services services);
    ~PersistentData() override;
    PersistentData(const PersistentData&) = delete;
    PersistentData& operator=(const PersistentData&) = delete;

    // Picks random usable selections; for an account, listens to the service and
    // asks it for the stored data.
    void Init();

    int SelectedCharacterIdx() const { return _selectedCharacterIdx; }
    void SetSelectedCharacterIdx(int index);
    int SelectedBoardIdx() const { return _selectedBoardIdx; }
    void SetSelectedBoardIdx(int index);
    int SelectedColorIdx() const { return _selectedColorIdx; }
    void SetSelectedColorIdx(int index);
    bool CompletedTutorial() const { return _tutorialComplete; }
    void SetCompletedTutorial(bool completed);
    int GameTimeExperience() const { return _gameTimeExp; }
    void SetGameTimeExperience(int seconds);

    // Best time in seconds, or -1 when there is none.
    float GetMapTimeRecord(const std::string& mapKey) const override;
    float GetMapTimeRecord(const IRecordTrack* mapData) const;
    // True when time became the track's new best (strictly faster, or the first).
    bool SetMapTimeRecord(const IRecordTrack* mapData, float time);

    // True when the key was new and will be stored; a guest holds it for the run
    // only (false). Empty keys and keys with "-" are refused.
    bool AddUnlockKey(const std::string& key);
    bool HasUnlockKey(const std::string& key) const override { return _unlocks.contains(key); }
    // The held keys in the order they were gained.
    const std::vector<std::string>& UnlockKeys() const { return _unlockOrder; }

    // Per frame with the scaled frame time: stores the next waiting key when due.
    void Update(float t);

    void AirCon_onPersistentDataLoaded(const nlohmann::json& data);
    void AirCon_onPersistentDataStored(const std::string& uid);

    const std::string& Uuid() const { return _uuid; }
    const std::string& Nickname() const { return _nickname; }
    void SetNickname(std::string nickname) { _nickname = std::move(nickname); }
    bool IsAuthenticated() const { return _auth; }
    bool DataLoaded() const { return _dataLoaded; }
    bool SaveOperationRunning() const { return _saveOperationRunning; }
    float OperationSleep() const { return _operationSleep; }
    // Writes waiting to be stored, oldest first.
    const std::vector<std::pair<std::string, std::string>>& PendingWrites() const { return _dirtyData; }

  private:
    void WriteToPersistentStorage(const std::string& key, const std::string& value);
    void ApplyStoredObject(const nlohmann::json& stored);
    bool IsPending(const std::string& key) const;
    void MergeStoredExperience(int storedSeconds);
    void MergeStoredRecords();
    bool GameStateSafeForSaving() const;
    float RandomPause();

    std::string _uuid;
    std::string _nickname;
    Services _services;
    bool _tutorialComplete = false;
    int _gameTimeExp = 0;
    int _selectedCharacterIdx = 0;
    int _selectedBoardIdx = 0;
    int _selectedColorIdx = 0;
    std::set<std::string> _unlocks;
    std::vector<std::string> _unlockOrder;
    std::vector<std::pair<std::string, std::string>> _dirtyData;
    mutable std::map<std::string, int> _mapTimingsCache;  // hundredths; -1: none
    std::unique_ptr<nlohmann::json> _receivedToken;       // the stored object, once it came
    bool _saveOperationRunning = false;
    float _operationSleep = 0;
    bool _dataLoaded = false;
    bool _auth = false;
    engine::Subscription _loadedSub;
    engine::Subscription _storedSub;
};

}  // namespace game
