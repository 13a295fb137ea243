/*
 * Keeps the player records in step with the phones. _cachedPlayersTable remembers accounts by uuid
 * and _joinedPlayersTable holds the connected players by device id. Connecting fills the second
 * table, controls are routed through it and disconnecting removes the entry, while the record
 * stays in _records, so a returning account gets its old AirPlayer back. Controls are dropped, not
 * queued, until the ready event has set _bootCompleted.
 */
#include "game/core/GameManager.h"

#include "controller/client/AirConClient.h"
#include "engine/core/Log.h"
#include "game/core/AirPlayer.h"
#include "game/core/GameMode.h"
#include "game/core/ModeCapabilities.h"

// The controller service's events as the game's actions: readiness, the game's end,
// phones coming and going, their controls, the overlay and advertisement breaks.

namespace game {

void GameManager::AirConOnReady(const std::string& code) {
    _services.sound->SetSilent(false);
    engine::Log::Warning("[AirCon] Ready: " + code);
    _bootCompleted = true;
}

void GameManager::AirConOnGameEnd() {
    _services.sound->SetSilent(true);
    engine::Log::Warning("[AirCon] Game End");
    _canPlayAdsNext = false;
    _pendingModeConfig.reset();
    _firstStart = true;
    // Written directly, so that SetGameState(RESET) starts from NONE whatever state the game was
    // in.
    _gState = GameStates::NONE;
    SetGameState(GameStates::RESET);
}

void GameManager::AirConOnConnect(int deviceId) {
    const std::string uuid = _airCon.GetUuid(deviceId);
    const std::string nickname = _airCon.GetNickname(deviceId);
    AirPlayer* player = nullptr;
    // A guest has no uuid to be recognised by, so each connect makes a new record that never
    // enters the cache.
    if (uuid.empty()) {
        _records.push_back(std::make_unique<AirPlayer>(*this, deviceId, nickname, uuid));
        player = _records.back().get();
        engine::Log::Info("[AirCon] Connect (Guest): " + nickname);
    } else if (auto cached = _cachedPlayersTable.find(uuid); cached != _cachedPlayersTable.end()) {
        player = cached->second;
        // The same account on a new device: the old device no longer speaks for it.
        if (player->IsJoined()) {
            // Done before MoveToDevice, while DeviceId() still gives the key of the old entry.
            _joinedPlayersTable.erase(player->DeviceId());
        }
        player->MoveToDevice(deviceId);
        if (auto* lateJoin = dynamic_cast<IModeWithLateJoin*>(_mode.get());
            lateJoin && lateJoin->AttemptLateJoin(*player)) {
            engine::Log::Info("[AirCon] Late joined");
        }
        engine::Log::Info("[AirCon] Reconnected: " + player->Nickname());
    } else {
        _records.push_back(std::make_unique<AirPlayer>(*this, deviceId, nickname, uuid));
        player = _records.back().get();
        _cachedPlayersTable[uuid] = player;
        engine::Log::Info("[AirCon] Connect: " + nickname);
    }
    // The table entry and the joined flag are set before the event, so its handlers can already
    // find the player by device id.
    _joinedPlayersTable[deviceId] = player;
    player->SetIsJoinedState(true);
    OnJoinedChange.Raise(*player);
}

void GameManager::AirConOnDisconnect(int deviceId) {
    AirPlayer* player = FindByDeviceId(deviceId);
    if (!player) {
        return;
    }
    // The pause is lifted while its owner is still registered, so the game does not stay paused by
    // a player who has left.
    if (player == _pauser) {
        SetGameIsPaused(false);
    }
    player->SetIsJoinedState(false);
    _joinedPlayersTable.erase(deviceId);
    OnJoinedChange.Raise(*player);
    // Guests are not in the cache, so their leaving is not logged.
    if (_cachedPlayersTable.contains(player->Uuid())) {
        engine::Log::Info("[AirCon] Disconnected: " + player->Nickname());
    }
}

void GameManager::AirConOnControl(int from, const std::string& control, bool pressed) {
    if (!_bootCompleted) {
        return;
    }
    AirPlayer* player = FindByDeviceId(from);
    if (!player) {
        engine::Log::Error("Player id: " + std::to_string(from) + " not registered!");
        return;
    }
    if (player->IsJoined()) {
        player->HandleInputMessage(control, pressed);
    }
}

void GameManager::AirConOnWebViewSizeChanged(int /*height*/) {
    if (!_services.setRiderScreenRect) {
        return;
    }
    const std::vector<AirPlayer*> riders =
        FindAirPlayers([](const AirPlayer& p) { return p.IsReady() && p.PlayerController(); });
    const int count = static_cast<int>(riders.size());
    for (AirPlayer* rider : riders) {
        _services.setRiderScreenRect(*rider,
                                     AdjustForOverlay(GetCurrentRectConfig(ScreenSlotOf(*rider), count)));
    }
}

void GameManager::AirConOnAdShow() {
    _services.sound->SetSilent(true);
}

void GameManager::AirConOnAdComplete(bool adWasShown) {
    // Taken out and cleared before the call, so that a callback which stores a new one does not
    // have it wiped afterwards. The explicit null is needed because a moved-from std::function has
    // unspecified content.
    std::function<void(bool)> onComplete = std::move(_onAdProcessComplete);
    _onAdProcessComplete = nullptr;
    if (onComplete) {
        onComplete(adWasShown);
    }
    _services.sound->SetSilent(false);
}

}  // namespace game
