#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "game/core/ControllerIds.h"
#include "game/core/GameStates.h"
#include "game/core/PlayerRider.h"
#include "game/core/RaceData.h"
#include "game/core/RiderInputSource.h"
#include "game/services/PersistentData.h"
#include "game/services/WorldLayers.h"

namespace game {

class GameManager;

// One controller device (a phone) and the player holding it: identity from the
// controller service, the seat while riding, the stored progress, the held
// buttons and the queue of messages going back to the phone. Its rider reads the
// held buttons through the rider's input feed.
class AirPlayer : public ControllerIds, public IRiderInputSource, public IPlayerSeat {
  public:
    // Messages to one phone go out at most this often (real seconds).
    static constexpr double c_messageInterval = 0.06;

    // Registers with the manager (which must outlive the record) and starts loading
    // the player's data.
    AirPlayer(GameManager& manager, int deviceId, std::string nickName, std::string uuid);
    ~AirPlayer();
    AirPlayer(const AirPlayer&) = delete;
    AirPlayer& operator=(const AirPlayer&) = delete;

    // The game this player plays in.
    GameManager& Manager() const { return _manager; }

    int DeviceId() const { return _deviceId; }
    // The player is back on a (new) device: what was queued for the old one is
    // dropped and the new phone is told its view afresh.
    void MoveToDevice(int deviceId);
    const std::string& Nickname() const { return _nickname; }
    const std::string& Uuid() const { return _uuid; }
    bool IsGuest() const { return _uuid.empty(); }

    // Seat id while playing, else -1.
    int PlayerId() const override { return _isPlaying ? _assignedPlayerId : -1; }
    // The seat last taken (kept after leaving play, for colours).
    int AssignedPlayerId() const { return _assignedPlayerId; }
    bool IsMaster() const;
    // The colour and rich-text colour tag of the seat last taken (white and empty
    // when the seat has none).
    engine::Color Color() const;
    std::string ColorTag() const;
    bool IsJoined() const { return _isJoined; }
    bool IsPlaying() const { return _isPlaying; }
    // Ready, playing and joined.
    bool IsReady() const { return _isReady && _isPlaying && _isJoined; }
    // The raw ready flag (the manager's requests set it).
    void SetReadyFlag(bool ready) { _isReady = ready; }

    PersistentData& PersistentStorage() const { return *_data; }

    // This player's race: lap and split times, completion.
    game::RaceData& RaceData() { return _raceData; }
    const game::RaceData& RaceData() const { return _raceData; }
    // Whether this player's race is over (set by the race progress).
    bool RaceCompleted() const { return _raceData.RaceCompleted(); }
    void SetRaceCompleted(bool completed) { _raceData.SetRaceCompleted(completed); }

    // The player's rider (none while it has none); assigning goes through AssignController.
    // The rider layer's RiderOf gives the physics rider it is.
    IPlayerRider* PlayerController() const { return _playerController.Get(); }
    // Takes the rider: its movement stays off until the mode releases it, and its
    // input feed reads this player's phone.
    void AssignController(IPlayerRider* rider);

    void SetIsJoinedState(bool joined);
    // Takes the lowest free seat, or leaves it.
    void SetIsPlayingState(bool playing);
    // Queues the view the game state and this player's situation call for.
    void RefreshControllerView();
    void ResetInput();
    // One control message from the phone (see AirPlayerInput.cpp).
    void HandleInputMessage(const std::string& button, bool state);

    // Held controls.
    float GetHorizontalInput() const override;
    bool GetBoostInput() const override { return _boost; }
    bool GetJumpInput() const override { return _jump; }
    bool GetTrickInput() const override { return _trick; }
    bool SkipCommand() const { return _skipCommand; }

    // Queues one member of the next message to the phone (a later value of the
    // same key replaces the waiting one).
    void QueueMessage(const std::string& key, const std::string& value);
    const std::map<std::string, std::string>& PendingMessages() const { return _pendingMessages; }
    // The lesson line of the phone's race page (empty: none).
    void SetObjectiveText(const std::string& text) { QueueMessage(c_objectiveKey, text); }
    const std::string& LastView() const { return _lastView; }

  private:
    void OnUpdate(float deltaTime);
    void HandleSelectionInput(GameStates state, const std::string& button, bool pressed);
    void HandleLobbyInput(const std::string& button, bool pressed);
    void HandleRaceInput(const std::string& button, bool pressed);

    GameManager& _manager;
    int _deviceId;
    std::string _nickname;
    std::string _uuid;
    std::unique_ptr<PersistentData> _data;
    bool _isReady = false;
    bool _isPlaying = false;
    bool _isJoined = false;
    game::RaceData _raceData;
    int _assignedPlayerId = 0;
    engine::Ref<IPlayerRider> _playerController;
    std::map<std::string, std::string> _pendingMessages;
    double _lastMessageTime = 0.0;
    bool _left = false;
    bool _right = false;
    bool _boost = false;
    bool _jump = false;
    bool _trick = false;
    bool _skipCommand = false;
    bool _exitCommand = false;
    std::string _lastView;

    engine::Subscription _onStateSub;
    engine::Subscription _onJoinedSub;
    engine::Subscription _onPlayingSub;
    engine::Subscription _onReadySub;
    engine::Subscription _onUpdateSub;
    engine::Subscription _onPauseSub;
};

}  // namespace game
