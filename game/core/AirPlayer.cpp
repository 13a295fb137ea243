/*
 * Keeps one player's phone in step with the game. Joining subscribes the record to the manager's
 * events; after that a change of state, seat, readiness or pause ends in RefreshControllerView,
 * which gathers the player's situation and queues the page ChooseControllerView picks for it.
 * Queued members wait in one map until OnUpdate sends them together at a limited rate. Taking or
 * leaving a seat is reported back to the manager as a change in its count of playing players.
 */
#include "game/core/AirPlayer.h"

#include "controller/client/AirConClient.h"
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "game/core/ControllerView.h"
#include "game/core/GameManager.h"
#include "game/core/GameMode.h"
#include "game/core/ModeCapabilities.h"
#include "game/core/ModeMenu.h"

namespace game {

AirPlayer::AirPlayer(GameManager& manager, int deviceId, std::string nickName, std::string uuid)
    : _manager(manager), _deviceId(deviceId), _nickname(std::move(nickName)), _uuid(std::move(uuid)) {
    const GameServices& services = _manager.Services();
    PersistentData::Services dataServices;
    dataServices.airCon = &_manager.AirConClient();
    dataServices.characters = services.characters;
    dataServices.boards = services.boards;
    dataServices.random = services.random;
    // The save check tests this Ref before using it, so an empty one answers no instead of being
    // dereferenced. The answer is also no while characters are being chosen.
    const engine::Ref<GameManager> owner(&_manager);
    dataServices.gameStateSafeForSaving = [owner] {
        return owner && owner->GameState() != GameStates::SETUP_CHARACTERS;
    };
    // The members are passed, not the constructor's parameters, because those were moved from in
    // the initialiser list.
    _data = std::make_unique<PersistentData>(_uuid, _nickname, std::move(dataServices));
    _data->Init();
}

AirPlayer::~AirPlayer() = default;

// Asked afresh on each call and never stored, so a change of master device needs no update here.
bool AirPlayer::IsMaster() const {
    return _manager.AirConClient().GetMasterControllerDeviceId() == _deviceId;
}

engine::Color AirPlayer::Color() const {
    engine::Color color = engine::Color::White();
    if (const ColorsConfig* colors = _manager.Services().colors) {
        colors->TryGetColor(_assignedPlayerId, color);
    }
    return color;
}

std::string AirPlayer::ColorTag() const {
    std::string tag;
    if (const ColorsConfig* colors = _manager.Services().colors) {
        colors->TryGetColorTag(_assignedPlayerId, tag);
    }
    return tag;
}

// A null rider just clears the link, which also stops the race clock in OnUpdate for this player.
void AirPlayer::AssignController(IPlayerRider* rider) {
    _playerController = rider;
    if (!rider) {
        return;
    }
    rider->SetMovementDisabed(true);
    if (auto* feed = rider->GetComponent<IRiderInputFeed>()) {
        // The record outlives every rider (records live for the run), so the feed
        // holds it without owning it.
        feed->SetSource(std::shared_ptr<const IRiderInputSource>(std::shared_ptr<void>(), this));
    }
}

// The last view must be forgotten too: RefreshControllerView skips a page equal to it, and the new
// phone would then be told nothing. For a player who has not joined the refresh does nothing, and
// the first page comes from SetIsJoinedState.
void AirPlayer::MoveToDevice(int deviceId) {
    _deviceId = deviceId;
    _pendingMessages.clear();
    _lastView.clear();
    RefreshControllerView();
}

void AirPlayer::SetIsJoinedState(bool joined) {
    if (joined == _isJoined) {
        return;
    }
    if (joined) {
        _isJoined = true;
        // Counts the send interval from the join, so the members queued below and shortly after go
        // out in one message.
        _lastMessageTime = _manager.GetClock().RealTime();
        // The player named by the event is ignored on purpose: this phone's page also depends on
        // the others, through the playing count and the master's situation.
        auto refresh = [this](AirPlayer&) { RefreshControllerView(); };
        _onStateSub = _manager.OnGameStateChange.Subscribe([this](GameStates) { RefreshControllerView(); });
        _onJoinedSub = _manager.OnJoinedChange.Subscribe(refresh);
        _onPlayingSub = _manager.OnIsPlayingChange.Subscribe(refresh);
        _onReadySub = _manager.OnReadyChange.Subscribe(refresh);
        _onUpdateSub = _manager.OnUpdate.Subscribe([this](float dt) { OnUpdate(dt); });
        _onPauseSub = _manager.OnPauseChanged.Subscribe([this](bool) { RefreshControllerView(); });
        RefreshControllerView();
        return;
    }
    // Cleared before the seat is given up, so a refresh raised by that request returns at once and
    // queues nothing for a player who is leaving.
    _isJoined = false;
    if (_isPlaying) {
        _manager.RequestPlayingStatusChange(*this, false);
    }
    _onStateSub.Reset();
    _onJoinedSub.Reset();
    _onPlayingSub.Reset();
    _onReadySub.Reset();
    _onUpdateSub.Reset();
    _onPauseSub.Reset();
}

void AirPlayer::SetIsPlayingState(bool playing) {
    if (playing == _isPlaying) {
        return;
    }
    if (playing) {
        // A negative seat means none is free: the player stays out of play and the count is left
        // alone.
        const int seat = _manager.GetFirstAvailablePlayerId();
        if (seat < 0) {
            engine::Log::Error("Id could not be assigned to device: " + std::to_string(_deviceId));
            return;
        }
        _assignedPlayerId = seat;
        _manager.ChangeTotalPlayingPlayersCount(+1);
    } else {
        _manager.ChangeTotalPlayingPlayersCount(-1);
        if (IPlayerRider* controller = PlayerController()) {
            controller->SetMovementDisabed(true);
        }
    }
    _isPlaying = playing;
    RefreshControllerView();
}

void AirPlayer::ResetInput() {
    _left = _right = _boost = _jump = _trick = false;
    _skipCommand = false;
    _exitCommand = false;
}

// Left wins when both are held: the result is -1, not 0.
float AirPlayer::GetHorizontalInput() const {
    if (_left) {
        return -1.0f;
    }
    return _right ? 1.0f : 0.0f;
}

void AirPlayer::RefreshControllerView() {
    if (!_isJoined) {
        return;
    }
    // Held buttons are dropped before the page is chosen, even if it turns out to be the same one.
    // A release sent from a page that has gone might not arrive, and the control would stay held.
    ResetInput();
    ControllerViewContext context;
    context.state = _manager.GameState();
    context.isMaster = IsMaster();
    context.isPlaying = _isPlaying;
    context.isReady = IsReady();
    context.seat = _assignedPlayerId;
    context.playingCount = _manager.GetPlayerCount([](const AirPlayer& p) { return p.IsPlaying(); });
    if (GameMode* mode = _manager.RunningMode()) {
        context.modeRuns = true;
        context.modeAcceptsCommands = mode->CanUseCommands();
        // Prizes are an optional ability of a mode, so the cast decides whether the two prize
        // fields are filled or keep their false defaults.
        if (const auto* prizes = dynamic_cast<const IModeWithPrizes*>(mode)) {
            context.modeHasPrizes = true;
            context.prizesPending = prizes->HasPrizesPending(*this);
        }
    }
    context.raceCompleted = _raceData.RaceCompleted();
    context.paused = _manager.GameIsPaused();
    context.isPauser = _manager.Pauser() == this;
    const AirPlayer* master = _manager.FindAirPlayer([](const AirPlayer& p) { return p.IsMaster(); });
    context.masterAvailable = master && master->IsPlaying() && !master->RaceCompleted();

    if (context.state == GameStates::NONE || context.state == GameStates::BOOT ||
        context.state == GameStates::RESET) {
        _raceData.ResetAll();
    }
    const std::optional<std::string> view = ChooseControllerView(context);
    if (!view || view->empty() || *view == _lastView) {
        return;
    }
    // The mode menu comes with what it offers (the same message, so the page never shows
    // a mode that is not there).
    if (view->starts_with(c_masterSelectModeView)) {
        QueueMessage(c_modesKey, ModeMenu::Offer(_manager.Settings().gameModeConfigs));
    }
    QueueMessage("show_view_id", *view);
    // Noted when queued, not when sent. If the page goes from A to B and back to A within one
    // interval, each step replaces the waiting value, and the phone gets A.
    _lastView = *view;
}

void AirPlayer::QueueMessage(const std::string& key, const std::string& value) {
    _pendingMessages[key] = value;
}

void AirPlayer::OnUpdate(float deltaTime) {
    _data->Update(deltaTime);
    // The race clock runs while the race is on and the player has a rider.
    if (_manager.GameState() == GameStates::GAME && _playerController.Get()) {
        _raceData.AddDeltaTime(deltaTime);
    }
    // Real time keeps messages flowing while the game is paused with a time scale of 0. With the
    // last message at 10.00, a member queued at 10.02 still waits at 10.05 and leaves at 10.07,
    // since 0.07 exceeds the 0.06 interval.
    const double now = _manager.GetClock().RealTime();
    if (!_pendingMessages.empty() && now - _lastMessageTime > c_messageInterval) {
        _lastMessageTime = now;
        _manager.AirConClient().Message(_deviceId, _pendingMessages);
        _pendingMessages.clear();
    }
}

}  // namespace game
