/*
 * Loads the shipped ghost recordings of a track, one per starting place, and hands them to the
 * places still free when a race is set up. Load fills an array indexed by place, with null where
 * no usable recording was found, and Assign reads that array together with the remaining slots, so
 * it belongs after everyone else has been placed. Recordings are shared, and GiveRandomLook and
 * Assign write straight into their metadata, so every holder of a recording sees the change.
 */
#include "game/race/leaderboards/BackupGhosts.h"

#include <algorithm>

#include "engine/assets/DataFolder.h"
#include "engine/core/Log.h"
#include "game/content/SelectableBoardsConfig.h"
#include "game/content/SelectableCharactersConfig.h"
#include "game/ghosts/GhostData.h"
#include "game/ghosts/GhostPlayback.h"
#include "game/race/leaderboards/OnlineGhosts.h"
#include "game/services/TextFormat.h"

namespace game {

// Only space characters are dropped: "Big Hill" at version 2 and place 0 gives
// "Replays/BigHill-2-", then the ghost format version, then "-0.replay".
std::string BackupGhosts::FileName(const std::string& mapName, int mapVersion, int startPlace) {
    std::string name = mapName;
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    return FormatText(
        "Replays/{0}-{1}-{2}-{3}.replay",
        {name, std::to_string(mapVersion), std::to_string(GhostData::c_version), std::to_string(startPlace)});
}

BackupGhosts::Recordings BackupGhosts::Load(const engine::DataFolder& data, const std::string& mapName,
                                            int mapVersion, const GhostLookLimits* limits) {
    engine::Log::Info("Loading and preparing backup ghosts");
    Recordings recordings;
    // A failed read, parse or sample check skips just this place, so one bad file still leaves the
    // other ghosts available.
    for (int place = 0; place < c_count; ++place) {
        auto bytes = data.ReadBinary(FileName(mapName, mapVersion, place));
        if (!bytes) {
            engine::Log::Error(FormatText("Ghost loading error: {0}", {bytes.Error()}));
            continue;
        }
        engine::Log::Info("Ghost file loading success");
        auto recording = std::make_shared<GhostData>(1.0f);
        if (!recording->OverrideFromBytes(*bytes, true, limits)) {
            engine::Log::Error(FormatText("Ghost loading error: {0}", {"parsing error"}));
            continue;
        }
        if (!GhostPlayback::IsUsable(recording.get())) {
            engine::Log::Error(FormatText("Ghost loading error: {0}", {"too few samples"}));
            continue;
        }
        // The place in the file name wins over whatever starting place the recording's own header
        // carried.
        recording->RecordingMetadata().spawnPointIdx = static_cast<uint8_t>(place);
        recordings[static_cast<size_t>(place)] = std::move(recording);
    }
    return recordings;
}

void BackupGhosts::GiveRandomLook(GhostData& recording, const SelectableCharactersConfig& characters,
                                  const SelectableBoardsConfig& boards, engine::Random& random) {
    GhostData::Metadata& header = recording.RecordingMetadata();
    const SelectableCharactersConfig::CharacterData* character = nullptr;
    const int characterIdx = characters.GetRandomCharacter(character, nullptr, random);
    // Without a character the recorded name, character and colour all stay as they were; the board
    // is still drawn anew below.
    if (character != nullptr && characterIdx >= 0) {
        header.characterId = static_cast<uint8_t>(characterIdx);
        header.playerName = character->characterName;
        const SelectableCharactersConfig::CharacterData::CharacterSkin* skin = nullptr;
        // A negative answer becomes 0 before the cast, since -1 would wrap to 255 in the one-byte
        // id.
        header.colorId = static_cast<uint8_t>(std::max(0, character->GetRandomColor(skin, nullptr, random)));
    }
    const SelectableBoardsConfig::BoardData* board = nullptr;
    header.boardId = static_cast<uint8_t>(std::max(0, boards.GetRandomBoard(board, nullptr, random)));
}

std::vector<BackupGhosts::Placement> BackupGhosts::Assign(const Recordings& recordings, GhostSlots& slots) {
    std::vector<Placement> placed;
    // A copy, because the loop erases from the original list and would otherwise invalidate its
    // own iteration.
    const std::vector<int> freePlaces = slots.availablePlayerSlots;
    for (const int place : freePlaces) {
        if (place < 0 || place >= c_count || slots.availablePlayerIdsForGhosts.empty()) {
            continue;
        }
        const std::shared_ptr<GhostData>& recording = recordings[static_cast<size_t>(place)];
        if (!recording) {
            continue;
        }
        // The id is read before it is popped. With free places 1 and 3 and ids 4 and 5, place 1
        // gets id 5 and place 3 gets id 4. A skipped place uses up neither list.
        Placement placement{recording, place, slots.availablePlayerIdsForGhosts.back()};
        recording->RecordingMetadata().PlayerId = placement.playerId;
        slots.availablePlayerIdsForGhosts.pop_back();
        std::erase(slots.availablePlayerSlots, place);
        placed.push_back(std::move(placement));
    }
    return placed;
}

}  // namespace game
