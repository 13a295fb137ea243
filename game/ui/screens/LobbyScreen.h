#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "game/content/Unlockable.h"
#include "game/ui/screens/LobbyRiders.h"

namespace engine {
class UiText;
}

namespace game {

class AirPlayer;
class IUnlockable;
class LobbyEntry;

// The lobby page: one plate per playing player in the seat's slot of the plate
// panel, showing nickname, character colour and board in the seat colour, what is
// locked and who is ready, and the line of players the game still waits for. In
// the lobby scene each player's rider stands at its place in the chosen look
// (LobbyRiders), and its plate follows it through the lobby camera; without a
// lobby scene the plate shows the character's picture instead.
class LobbyScreen : public engine::Component {
  public:
    engine::Template nameEntryPrefab;
    engine::Transform* nameEntryParentPanel = nullptr;
    engine::UiText* waitingForText = nullptr;
    int maxNameLenght = 12;
    // Applied to each new plate (timings, curves).
    std::function<void(LobbyEntry&)> plateStyle;
    // The empty seats' texts, told how to join while open.
    std::vector<engine::UiText*> freeSeatTexts;
    // The address phones open (shown on the empty seats); empty while phones cannot join.
    void SetPhoneAddress(const std::string& url);

    void Open();
    void Close();
    bool IsOpen() const { return _open; }

    // Reactions to the game's player events while open.
    void PlacePlayer(AirPlayer& player);
    void RemovePlayer(AirPlayer& player);
    void OnColorChange(AirPlayer& player);
    void OnBoardChange(AirPlayer& player);
    void OnReadyChange(AirPlayer& player);
    void OnCustomizationReject(AirPlayer& player, const IUnlockable* item, UnlockType type);
    void RefreshWaitingText();

    LobbyEntry* Plate(const AirPlayer& player) const;
    const LobbyRiders& Riders() const { return _riders; }

    // Every plate over its rider, as the lobby camera sees it.
    void LateUpdate(float dt) override;
    const std::string& WaitingLine() const { return _textBuilder; }

    void OnDestroy() override { Close(); }

  private:
    void WriteLines(AirPlayer& player, LobbyEntry& plate);
    void ShowLockState(AirPlayer& player, LobbyEntry& plate, bool flash);

    void PlaceRider(AirPlayer& player);
    void ShowFreeSeat(int seat, bool shown);

    std::map<const AirPlayer*, LobbyEntry*> _nameEntries;
    LobbyRiders _riders;
    std::string _textBuilder;
    std::string _phoneAddress;
    bool _open = false;
};

}  // namespace game
