#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"

namespace engine {
class DataFolder;
}  // namespace engine

namespace game {

class GhostData;
class SelectableBoardsConfig;
class SelectableCharactersConfig;
struct GhostLookLimits;
struct GhostSlots;

// The four ghosts shipped with the game for each track, one per starting place,
// in "Replays/{0}-{1}-{2}-{3}.replay" (track name without spaces, track version,
// ghost format version, starting place), each a compressed recording.
class BackupGhosts {
  public:
    static constexpr int c_count = 4;
    using Recordings = std::array<std::shared_ptr<GhostData>, c_count>;

    static std::string FileName(const std::string& mapName, int mapVersion, int startPlace);

    // Reads the four files; a missing or unreadable file leaves its place empty
    // ("Ghost loading error: {0}"). Each loaded recording starts from its place.
    static Recordings Load(const engine::DataFolder& data, const std::string& mapName, int mapVersion,
                           const GhostLookLimits* limits = nullptr);

    // A random rider look from the whole catalogue, named after the character (the
    // single race's backup ghosts; the cup keeps the recorded look).
    static void GiveRandomLook(GhostData& recording, const SelectableCharactersConfig& characters,
                               const SelectableBoardsConfig& boards, engine::Random& random);

    // A backup ghost that takes a starting place nobody else took.
    struct Placement {
        std::shared_ptr<GhostData> recording;
        int startPlace = 0;
        int playerId = 0;
    };
    // The backup ghosts for the places players and online ghosts left free, in the
    // order of the free places, each with the last free screen slot; both are taken
    // from `slots`.
    static std::vector<Placement> Assign(const Recordings& recordings, GhostSlots& slots);
};

}  // namespace game
