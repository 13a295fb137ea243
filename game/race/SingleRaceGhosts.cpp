#include "game/race/SingleRaceMode.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/content/SelectableMapsConfig.h"
#include "game/core/GameManager.h"
#include "game/ghosts/GhostController.h"
#include "game/ghosts/GhostData.h"
#include "game/ghosts/GhostLookLimits.h"
#include "game/race/SingleRaceGameModeConfig.h"
#include "game/race/TrackAnchors.h"

namespace game {

// The ghosts racing along: backup and online recordings in the free places.

// ---------------------------------------------------------------- ghosts

std::vector<GhostController*> SingleRaceMode::Ghosts() const {
    std::vector<GhostController*> riders;
    for (const RaceGhost& ghost : _ghosts) {
        if (GhostController* rider = ghost.rider.Get()) {
            riders.push_back(rider);
        }
    }
    return riders;
}

const SingleRaceMode::RaceGhost* SingleRaceMode::FindGhost(const engine::Component* rider) const {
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

void SingleRaceMode::LoadBackupGhosts(const MapDataConfig& map) {
    if (_params.data == nullptr) {
        return;
    }
    GameManager& manager = Manager();
    const bool catalogues = manager.Services().characters && manager.Services().boards;
    const GhostLookLimits limits =
        catalogues ? GhostLookLimits::Of(manager.Characters(), manager.Boards()) : GhostLookLimits{};
    _backupGhostsWithPlayingIndex =
        BackupGhosts::Load(*_params.data, map.mapName, map.version, catalogues ? &limits : nullptr);
    engine::Random* random = manager.Services().random;
    if (!catalogues || random == nullptr) {
        return;
    }
    for (const std::shared_ptr<GhostData>& recording : _backupGhostsWithPlayingIndex) {
        if (recording) {
            BackupGhosts::GiveRandomLook(*recording, manager.Characters(), manager.Boards(), *random);
        }
    }
}

void SingleRaceMode::OnOnlineGhostAccepted(OnlineGhost ghost) {
    _pendingOnlineGhosts.push_back(std::move(ghost));
    if (_mState == GameStates::INTRO) {
        SpawnPendingOnlineGhosts();
    }
}

void SingleRaceMode::SpawnPendingOnlineGhosts() {
    std::vector<OnlineGhost> pending = std::move(_pendingOnlineGhosts);
    _pendingOnlineGhosts.clear();
    for (const OnlineGhost& ghost : pending) {
        if (GhostController* rider = SpawnGhost(ghost.recording, ghost.startPlace, true)) {
            rider->SetVisibilityValue(1.0f);
            engine::Log::Info(ghost.SpawnedLogLine());
        }
    }
}

void SingleRaceMode::SpawnBackupGhosts() {
    for (const BackupGhosts::Placement& placement :
         BackupGhosts::Assign(_backupGhostsWithPlayingIndex, _slots)) {
        SpawnGhost(placement.recording, placement.startPlace, false);
    }
}

GhostController* SingleRaceMode::SpawnGhost(const std::shared_ptr<GhostData>& recording, int startPlace,
                                            bool online) {
    engine::Transform* spawnPoint = TrackAnchors::Find(TrackAnchors::SpawnPointName(startPlace));
    if (spawnPoint == nullptr) {
        engine::Log::Info("Spawn point not available for ghost ");
        return nullptr;
    }
    const RaceRiderHooks* riders = _params.riders.get();
    GhostController* ghost =
        riders && riders->spawnGhost ? riders->spawnGhost(recording, *spawnPoint) : nullptr;
    if (ghost == nullptr) {
        return nullptr;
    }
    const GhostData::Metadata& header = recording->RecordingMetadata();
    _ghosts.push_back(
        {engine::Ref<GhostController>(ghost), header.playerName, online, startPlace, header.duration});
    return ghost;
}

void SingleRaceMode::OnGhostRaceCompleted(GhostController& ghost, bool isContinuing) {
    if (FindGhost(&ghost) == nullptr) {
        return;  // not one of this race's
    }
    const int laps = _standings.Laps(&ghost);
    if (isContinuing && laps + 1 < GetMaxLapCount()) {
        _standings.SetLaps(&ghost, laps + 1);
        return;
    }
    ghost.StopPlayback();
    const int placement = _standings.HasFinished(&ghost) ? _standings.FinishedPlacement(&ghost)
                                                         : _standings.AppendFinished(ghost);
    _podium.SendToPodium(ghost, placement, {});
    OnGhostPlaybackEnd.Raise(ghost, placement, FindGhost(&ghost)->duration);
    _standings.SetLaps(&ghost, laps + 1);
}

}  // namespace game
