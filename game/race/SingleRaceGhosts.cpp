#include "game/race/SingleRaceMode.h"

#include "engine/core/Log.h"
#include "game/content/SelectableMapsConfig.h"
#include "game/core/GameManager.h"
#include "game/ghosts/GhostController.h"
#include "game/ghosts/GhostData.h"
#include "game/ghosts/GhostLookLimits.h"

namespace game {

// The single race's ghosts: backup ghosts in a random look, online ghosts spawned in
// the places they won.

void SingleRaceMode::LoadBackupGhosts(const MapDataConfig& map) {
    ReadBackupGhosts(map);
    GameManager& manager = Manager();
    engine::Random* random = manager.Services().random;
    if (!manager.Services().characters || !manager.Services().boards || random == nullptr) {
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

}  // namespace game
