/*
 * Handles the recorded riders of a race from spawning to the podium. Spawning adds an entry to
 * _ghosts, which holds the rider weakly along with its name, starting place and duration; the
 * lookups here work on that list, so a destroyed ghost is passed over. Each time a ghost's
 * playback reports a completed round, its laps are counted in the standings until the mode's lap
 * count is reached, and then it takes its finishing place.
 */
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/content/SelectableMapsConfig.h"
#include "game/core/GameManager.h"
#include "game/ghosts/GhostController.h"
#include "game/ghosts/GhostData.h"
#include "game/race/RaceRiderHooks.h"
#include "game/race/TrackAnchors.h"
#include "game/race/TrackRaceMode.h"

namespace game {

// The ghosts racing along: spawned in their starting places, their laps and their end.

std::vector<GhostController*> TrackRaceMode::Ghosts() const {
    std::vector<GhostController*> riders;
    for (const RaceGhost& ghost : _ghosts) {
        if (GhostController* rider = ghost.rider.Get()) {
            riders.push_back(rider);
        }
    }
    return riders;
}

const TrackRaceMode::RaceGhost* TrackRaceMode::FindGhost(const engine::Component* rider) const {
    if (rider == nullptr) {
        return nullptr;
    }
    for (const RaceGhost& ghost : _ghosts) {
        if (ghost.rider.Get() == rider) {
            return &ghost;
        }
    }
    return nullptr;
}

// Without both catalogues there is nothing to measure a ghost's looks against, so no limits are
// given and the backup ghosts are loaded with a null pointer in their place.
std::optional<GhostLookLimits> TrackRaceMode::LookLimits() const {
    const GameManager& manager = Manager();
    if (!manager.Services().characters || !manager.Services().boards) {
        return std::nullopt;
    }
    return GhostLookLimits::Of(manager.Characters(), manager.Boards());
}

void TrackRaceMode::ReadBackupGhosts(const MapDataConfig& track) {
    if (_data == nullptr) {
        return;
    }
    const std::optional<GhostLookLimits> limits = LookLimits();
    _backupGhostsWithPlayingIndex =
        BackupGhosts::Load(*_data, track.mapName, track.version, limits ? &*limits : nullptr);
}

GhostController* TrackRaceMode::SpawnGhost(const std::shared_ptr<GhostData>& recording, int startPlace,
                                           bool online) {
    engine::Transform* spawnPoint = TrackAnchors::Find(TrackAnchors::SpawnPointName(startPlace));
    if (spawnPoint == nullptr) {
        engine::Log::Info("Spawn point not available for ghost ");
        return nullptr;
    }
    // The entry is added after the hook has delivered a rider, so a failed spawn leaves no trace
    // in _ghosts.
    GhostController* ghost =
        _riders && _riders->spawnGhost ? _riders->spawnGhost(recording, *spawnPoint) : nullptr;
    if (ghost == nullptr) {
        return nullptr;
    }
    const GhostData::Metadata& header = recording->RecordingMetadata();
    // The duration starts as the one in the recording's header; OnGhostRaceCompleted replaces it
    // when the ghost reaches the lap count before its recording ends.
    _ghosts.push_back(
        {engine::Ref<GhostController>(ghost), header.playerName, online, startPlace, header.duration});
    return ghost;
}

void TrackRaceMode::OnGhostRaceCompleted(GhostController& ghost, bool isContinuing) {
    if (FindGhost(&ghost) == nullptr) {
        return;  // not one of this race's
    }
    const int laps = _standings.Laps(&ghost);
    // With 3 laps: the first call finds 0 laps and stores 1, the second stores 2, and on the third
    // 2 + 1 < 3 fails, so the ghost finishes. A recording that does not continue finishes whatever
    // its count.
    if (isContinuing && laps + 1 < GetMaxLapCount()) {
        _standings.SetLaps(&ghost, laps + 1);
        return;
    }
    if (isContinuing) {
        // Finished on its lap count before the recording's end: its time is where it is now.
        for (RaceGhost& entry : _ghosts) {
            if (entry.rider.Get() == &ghost) {
                entry.duration = static_cast<float>(ghost.PlaybackTime());
            }
        }
    }
    ghost.StopPlayback();
    // A ghost already among the finishers keeps its place instead of being entered twice.
    const int placement = _standings.HasFinished(&ghost) ? _standings.FinishedPlacement(&ghost)
                                                         : _standings.AppendFinished(ghost);
    _podium.SendToPodium(ghost, placement, {});
    // FindGhost cannot return null here, as the check at the top has already found this ghost.
    OnGhostPlaybackEnd.Raise(ghost, placement, FindGhost(&ghost)->duration);
    _standings.SetLaps(&ghost, laps + 1);
}

}  // namespace game
