/*
 * Runs the lobby page: for each playing player it keeps a rider in the scene and a plate on the
 * panel, and it shows a join card at the free seats. Open builds everything from the current
 * players, and the event methods then update one player at a time from its stored choices.
 * PlacePlayer does nothing while the page is closed. Riders and plates are both keyed by the
 * player's address, so RemovePlayer or Close has to come before a player is destroyed. LateUpdate
 * keeps the plates under their riders.
 */
#include "game/ui/screens/LobbyScreen.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiText.h"
#include "game/core/AirPlayer.h"
#include "game/core/GameManager.h"
#include "game/core/GameMode.h"
#include "game/core/seams/GameServices.h"
#include "game/race/ModeWithLobbyRiders.h"
#include "game/services/LocalizationManager.h"
#include "game/ui/screens/LobbyEntry.h"
#include "game/ui/screens/ScreenParts.h"
#include "game/ui/screens/WaitingText.h"

namespace game {

namespace {

using Locked = LobbyEntry::LockedTextMessage;

// What the plate says about a player's choices: whether each may be used, how it is unlocked, and
// its name. The defaults count as usable and free, so an empty catalogue never reports a lock.
struct Choices {
    bool character = true, color = true, board = true;
    UnlockType characterType = UnlockType::Free, colorType = UnlockType::Free, boardType = UnlockType::Free;
    std::string characterName, skinName, boardName;
    std::string icon;  // the character's picture in the data folder
};

Choices ChoicesOf(const AirPlayer& player) {
    Choices c;
    const GameManager* game = &player.Manager();
    const PersistentData& data = player.PersistentStorage();
    const SelectableCharactersConfig& characters = game->Characters();
    int safe = 0;
    if (characters.Size() > 0) {
        // The return value tells whether the stored choice may be used, and safe receives the
        // index the name, picture and unlock type are read from.
        c.character = characters.ValidateCharacterIdx(data.SelectedCharacterIdx(), safe, &data);
        const auto& character = characters.Item(safe);
        c.characterType = character.UnlockMethod();
        c.characterName = character.characterName;
        c.icon = character.icon;
        if (character.Size() > 0) {
            int skin = 0;
            // The colour is checked among the skins of the character at safe, since each character
            // has its own list.
            c.color = character.ValidateColorIdx(data.SelectedColorIdx(), skin, &data);
            c.colorType = character.Item(skin).UnlockMethod();
            c.skinName = character.Item(skin).skinName;
        }
    }
    const SelectableBoardsConfig& boards = game->Boards();
    if (boards.Size() > 0) {
        c.board = boards.ValidateBoardIdx(data.SelectedBoardIdx(), safe, &data);
        c.boardType = boards.Item(safe).UnlockMethod();
        c.boardName = boards.Item(safe).boardName;
    }
    return c;
}

// The chosen look, a locked choice included (it shows dithered), and what of it is usable.
LobbyRiders::Look LookOf(const AirPlayer& player) {
    LobbyRiders::Look look;
    const GameManager* game = &player.Manager();
    const PersistentData& data = player.PersistentStorage();
    const Choices c = ChoicesOf(player);
    const SelectableCharactersConfig& characters = game->Characters();
    if (characters.Size() > 0) {
        // The stored index is only brought into range, not replaced for being locked: with five
        // characters, 7 becomes 4 while a locked 2 stays 2. The size check comes first because
        // clamp needs its upper bound to be no lower than 0.
        look.character = std::clamp(data.SelectedCharacterIdx(), 0, characters.Size() - 1);
        const int skins = characters.Item(look.character).Size();
        look.color = skins > 0 ? std::clamp(data.SelectedColorIdx(), 0, skins - 1) : 0;
    }
    if (game->Boards().Size() > 0) {
        look.board = std::clamp(data.SelectedBoardIdx(), 0, game->Boards().Size() - 1);
    }
    look.characterUsable = c.character;
    look.colorUsable = c.color;
    look.boardUsable = c.board;
    return look;
}

// Names one lock at a time, the character before the colour and the colour before the board.
// ShowLockState uses the same order, so the key hints and the banner speak of the same part.
ControlsText::LockedChoice LockedOf(const Choices& c) {
    using L = ControlsText::LockedChoice;
    return !c.character ? L::Rider : !c.color ? L::Colour : !c.board ? L::Board : L::None;
}

}  // namespace

// Only stores the address; the free seat cards are written in Open, so a change shows the next
// time the page opens.
void LobbyScreen::SetPhoneAddress(const std::string& url) {
    _phoneAddress = url;
}

void LobbyScreen::Open() {
    // Opening twice must not leave riders or plates from the first time.
    Close();
    // Has to be set before the players are placed, as PlacePlayer returns at once while the page
    // is closed.
    _open = true;
    for (engine::UiText* seat : freeSeatTexts) {
        SetPartText(seat, ControlsText::FreeSeat(engine::EscapeRichText(_phoneAddress)));
    }
    if (GameManager* game = GameManager::Of(*this)) {
        for (AirPlayer* player : game->FindAirPlayers([](const AirPlayer& p) { return p.IsPlaying(); })) {
            PlacePlayer(*player);
        }
    }
    // PlacePlayer already refreshes this line, but with no playing player the loop never calls it.
    RefreshWaitingText();
}

// Puts the page back to all seats free. Calling it on a page that is already closed does no harm,
// and Open relies on that.
void LobbyScreen::Close() {
    _riders.Clear();
    for (size_t seat = 0; seat < freeSeatTexts.size(); ++seat) {
        ShowFreeSeat(static_cast<int>(seat), true);
    }
    for (auto& [player, plate] : _nameEntries) {
        engine::Destroy(plate->GetGameObject());
    }
    _nameEntries.clear();
    _open = false;
}

LobbyEntry* LobbyScreen::Plate(const AirPlayer& player) const {
    auto it = _nameEntries.find(&player);
    return it != _nameEntries.end() ? it->second : nullptr;
}

// Switches the parent of the text, the whole card, and not just the text. A seat out of range, an
// empty entry or a text without a parent is ignored.
void LobbyScreen::ShowFreeSeat(int seat, bool shown) {
    // The seat's card says how to join; a plate takes its place (and lets its rider show through).
    if (seat >= 0 && seat < static_cast<int>(freeSeatTexts.size()) && freeSeatTexts[seat] != nullptr) {
        if (engine::Transform* card = freeSeatTexts[seat]->GetTransform().Parent()) {
            card->GetGameObject().SetActive(shown);
        }
    }
}

void LobbyScreen::PlaceRider(AirPlayer& player) {
    const GameServices& services = player.Manager().Services();
    if (services.characters == nullptr || services.boards == nullptr) {
        return;
    }
    // The cast gives null for a mode that has no lobby riders, and Place then leaves the player
    // without one.
    _riders.Place(player, LookOf(player), dynamic_cast<IModeWithLobbyRiders*>(GameManager::ModeOf(*this)));
}

void LobbyScreen::LateUpdate(float /*dt*/) {
    const engine::Camera* camera = _open ? LobbyRiders::LobbyCamera() : nullptr;
    if (camera == nullptr) {
        return;
    }
    for (auto& [player, plate] : _nameEntries) {
        auto* rect = plate->GetComponent<engine::RectTransform>();
        // When the rider is missing or behind the camera there is no point, and the plate keeps
        // the anchors it has.
        const std::optional<glm::vec2> at = _riders.ViewportPoint(*player, *camera);
        if (rect != nullptr && at) {
            // Across the panel as the camera sees the rider (the plate's column stays its height).
            rect->SetAnchors({at->x, rect->AnchorMin().y}, {at->x, rect->AnchorMax().y});
        }
    }
}

// The portrait depends on whether the rider exists, so PlacePlayer calls PlaceRider first. Names
// are escaped so that characters in them are not read as rich text tags.
void LobbyScreen::WriteLines(AirPlayer& player, LobbyEntry& plate) {
    const Choices c = ChoicesOf(player);
    const std::string tag = player.ColorTag();
    // "Juno Coral": the character in the seat colour, its colours after it, smaller.
    std::string line = SeatColored(tag, engine::EscapeRichText(c.characterName));
    if (!c.skinName.empty()) {
        line += " <size=30>" + engine::EscapeRichText(c.skinName) + "</size>";
    }
    plate.SetCharacterLine(line);
    // The rider itself stands over the plate in the lobby; without one, its picture.
    plate.SetPortrait(_riders.Rider(player) != nullptr ? std::string() : c.icon);
    plate.SetBoardLine(c.boardName);
    plate.SetControls(ControlsText::LobbyCardFor(DeviceKindOf(player.Uuid()), player.IsReady(), LockedOf(c)));
}

// Reports only the first locked part. With flash the banner appears and fades; without it the
// banner is cleared, so a plain refresh does not flash.
void LobbyScreen::ShowLockState(AirPlayer& player, LobbyEntry& plate, bool flash) {
    const Choices c = ChoicesOf(player);
    if (!c.character) {
        plate.PlayLockedText(Locked::lockedCharacter, c.characterType, flash);
    } else if (!c.color) {
        plate.PlayLockedText(Locked::lockedColor, c.colorType, flash);
    } else if (!c.board) {
        plate.PlayLockedText(Locked::lockedBoard, c.boardType, flash);
    } else {
        plate.PlayLockedText(Locked::none, UnlockType::Free, flash);
    }
}

// Serves a new player and one already placed: the rider is spawned anew both times, but the plate
// is built only once and afterwards has its lines rewritten. Without a valid template or a panel
// the player gets a rider and no plate.
void LobbyScreen::PlacePlayer(AirPlayer& player) {
    if (!_open || !player.IsPlaying()) {
        return;
    }
    PlaceRider(player);
    LobbyEntry* plate = Plate(player);
    if (plate == nullptr && nameEntryPrefab.IsValid() && nameEntryParentPanel != nullptr) {
        engine::GameObject& object = nameEntryPrefab.Instantiate(*nameEntryParentPanel);
        object.SetName("Plate_" + std::to_string(player.PlayerId()));
        // Each seat has its own slot across the panel.
        if (auto* rect = object.GetComponent<engine::RectTransform>()) {
            // The centre of the seat's quarter of the panel: seat 0 gives 0.125 and seat 3 gives
            // 0.875. LateUpdate moves the plate from here once the rider can be seen.
            const float x = (static_cast<float>(player.PlayerId()) + 0.5f) / 4.0f;
            rect->SetAnchors({x, rect->AnchorMin().y}, {x, rect->AnchorMax().y});
        }
        object.SetActive(true);
        plate = object.AddComponent<LobbyEntry>();
        if (plateStyle) {
            plateStyle(*plate);
        }
        ShowFreeSeat(player.PlayerId(), false);
        // This and the calls below write to parts found in LobbyEntry::Awake, so it must have run
        // by now.
        plate->SetSeatColor(player.Color());
        plate->SetNickname(player.Nickname(), maxNameLenght);
        _nameEntries[&player] = plate;
        WriteLines(player, *plate);
        // A player who is ready before the plate exists, as when the page is reopened, gets the
        // ready line at once and not the lock state.
        if (player.IsReady()) {
            plate->PlayReadyText(true);
        } else {
            ShowLockState(player, *plate, false);
        }
    } else if (plate != nullptr) {
        WriteLines(player, *plate);
        ShowLockState(player, *plate, false);
    }
    RefreshWaitingText();
}

// Rider and plate are removed independently, since a player may have only one of them.
void LobbyScreen::RemovePlayer(AirPlayer& player) {
    _riders.Remove(player);
    if (LobbyEntry* plate = Plate(player)) {
        ShowFreeSeat(player.PlayerId(), true);
        engine::Destroy(plate->GetGameObject());
        _nameEntries.erase(&player);
    }
    RefreshWaitingText();
}

void LobbyScreen::OnColorChange(AirPlayer& player) {
    if (_riders.Rider(player) != nullptr) {
        _riders.Dress(player, LookOf(player));
    }
    if (LobbyEntry* plate = Plate(player)) {
        WriteLines(player, *plate);
        ShowLockState(player, *plate, false);
    }
}

void LobbyScreen::OnBoardChange(AirPlayer& player) {
    // The same refresh serves both changes, because Dress sets board and colour together and
    // WriteLines rewrites every line.
    OnColorChange(player);
}

void LobbyScreen::OnReadyChange(AirPlayer& player) {
    _riders.PlayReadyGesture(player, player.IsReady());
    if (LobbyEntry* plate = Plate(player)) {
        plate->PlayReadyText(player.IsReady());
        // The key hints depend on the ready state, so they are rewritten here; the names are not
        // affected.
        plate->SetControls(ControlsText::LobbyCardFor(DeviceKindOf(player.Uuid()), player.IsReady(),
                                                      LockedOf(ChoicesOf(player))));
    }
    RefreshWaitingText();
}

void LobbyScreen::OnCustomizationReject(AirPlayer& player, const IUnlockable* item, UnlockType type) {
    LobbyEntry* plate = Plate(player);
    if (plate == nullptr) {
        return;
    }
    const GameManager* game = GameManager::Of(*this);
    // The kind of item is found by comparing addresses with the catalogue's own boards and skins,
    // so a copy of an entry would not match. Whatever is not found there, null included, counts as
    // a character.
    Locked message = Locked::lockedCharacter;
    if (game != nullptr && item != nullptr) {
        for (const auto& board : game->Boards().boards) {
            message = &board == item ? Locked::lockedBoard : message;
        }
        for (const auto& character : game->Characters().characters) {
            for (const auto& skin : character.characterSkins) {
                message = &skin == item ? Locked::lockedColor : message;
            }
        }
    }
    plate->PlayLockedText(message, type, true);
}

void LobbyScreen::RefreshWaitingText() {
    GameManager* game = GameManager::Of(*this);
    if (game == nullptr || waitingForText == nullptr) {
        return;
    }
    // With nobody joined the line shows the translated lobby text; if there is no translation it
    // keeps the text it had, but is shown all the same.
    if (game->GetPlayerCount([](const AirPlayer& p) { return p.IsJoined(); }) == 0) {
        std::string text;
        if (LocalizationManager* loc = GameManager::Localization();
            loc && loc->TryGetTranslatedString("lobby_players", text)) {
            SetPartText(waitingForText, text);
        }
        SetPartActive(&waitingForText->GetGameObject(), true);
        return;
    }
    std::vector<WaitingSeat> seats;
    // No filter is given here, unlike in Open, so players who are not playing are handed to the
    // waiting text as well.
    for (AirPlayer* player : game->FindAirPlayers()) {
        seats.push_back(WaitingSeatOf(*player));
    }
    BuildWaitingText(seats, maxNameLenght, _textBuilder);
    SetPartText(waitingForText, _textBuilder);
    // Nobody to wait for: the line and its label go.
    SetPartActive(&waitingForText->GetGameObject(), !_textBuilder.empty());
}

}  // namespace game
