/*
 * Answers player queries from the table of joined devices and decides the players' requests. A
 * disconnected player is therefore not counted for seats, screen slots or the playing limit, even
 * though its record lives on. Character, colour and board share one path: Validate wraps an index
 * and tells whether it is usable, RequestSelectionChange searches with it and stores the result,
 * and RequestReadyChange uses it to recheck the stored choices.
 */
#include "game/core/GameManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/core/AirPlayer.h"
#include "game/core/GameMode.h"
#include "game/core/ModeCapabilities.h"

// The manager's player registry and what the players ask of it: seats, ready, and the
// character, colour and board they choose.

namespace game {

namespace {
// Bounds a search for an available catalogue item whatever the list holds.
constexpr int c_maxSelectionSteps = 4096;
}  // namespace

// Players come out in ascending device id, the map's order, which need not be seat order. An empty
// predicate matches every joined player.
std::vector<AirPlayer*> GameManager::FindAirPlayers(const Predicate& predicate) const {
    std::vector<AirPlayer*> found;
    for (const auto& [id, player] : _joinedPlayersTable) {
        if (!predicate || predicate(*player)) {
            found.push_back(player);
        }
    }
    return found;
}

AirPlayer* GameManager::FindAirPlayer(const Predicate& predicate) const {
    for (const auto& [id, player] : _joinedPlayersTable) {
        if (!predicate || predicate(*player)) {
            return player;
        }
    }
    return nullptr;
}

int GameManager::GetPlayerCount(const Predicate& predicate) const {
    return static_cast<int>(FindAirPlayers(predicate).size());
}

AirPlayer* GameManager::FindByDeviceId(int deviceId) const {
    const auto it = _joinedPlayersTable.find(deviceId);
    return it == _joinedPlayersTable.end() ? nullptr : it->second;
}

// With seats 0, 1 and 3 held, the lookup for seat 2 finds nobody and 2 is returned.
int GameManager::GetFirstAvailablePlayerId() const {
    for (int seat = 0; seat < c_maxPlayersCount; ++seat) {
        if (!FindAirPlayer([seat](const AirPlayer& p) { return p.PlayerId() == seat; })) {
            return seat;
        }
    }
    return -1;
}

// The slot is the number of ready players in lower seats: with ready riders in seats 1 and 3, seat
// 1 gets slot 0 and seat 3 gets slot 1. A player without a seat gets slot 0.
int GameManager::ScreenSlotOf(const AirPlayer& player) const {
    const int seat = player.PlayerId();
    return seat < 0 ? 0 : GetPlayerCount([seat](const AirPlayer& p) {
        return p.IsReady() && p.PlayerId() >= 0 && p.PlayerId() < seat;
    });
}

bool GameManager::RequestPlayingStatusChange(AirPlayer& player, bool status) {
    const int playing = GetPlayerCount([](const AirPlayer& p) { return p.IsPlaying(); });
    // Only turning the status on is limited: with four already playing the request is refused
    // before the flag or the event is touched.
    if (status && playing > c_maxPlayersCount - 1) {
        return false;
    }
    player.SetIsPlayingState(status);
    OnIsPlayingChange.Raise(player);
    return true;
}

bool GameManager::RequestReadyChange(AirPlayer& player, bool ready) {
    if (ready) {
        // Runs even if the player is already ready. The first unusable choice raises the reject
        // event and ends the request with the ready flag unchanged; giving up ready needs no
        // check.
        for (Selection which : {Selection::Character, Selection::Board, Selection::Color}) {
            const PersistentData& data = player.PersistentStorage();
            const int current = which == Selection::Character ? data.SelectedCharacterIdx()
                                : which == Selection::Board   ? data.SelectedBoardIdx()
                                                              : data.SelectedColorIdx();
            const Check check = Validate(which, player, current, false);
            if (!check.available) {
                OnCustomizationReject.Raise(player, check.item,
                                            check.item ? check.item->UnlockMethod() : UnlockType::Loot);
                return false;
            }
        }
    }
    if (player.IsReady() == ready) {
        return true;
    }
    player.SetReadyFlag(ready);
    OnReadyChange.Raise(player);
    return true;
}

int GameManager::RequestCharacterChange(AirPlayer& player, int direction, bool noEvent,
                                        bool ignoreProgression) {
    return RequestSelectionChange(Selection::Character, player, direction, noEvent, ignoreProgression);
}

int GameManager::RequestColorChange(AirPlayer& player, int direction, bool noEvent, bool ignoreProgression) {
    return RequestSelectionChange(Selection::Color, player, direction, noEvent, ignoreProgression);
}

int GameManager::RequestBoardChange(AirPlayer& player, int direction, bool noEvent, bool ignoreProgression) {
    return RequestSelectionChange(Selection::Board, player, direction, noEvent, ignoreProgression);
}

GameManager::Check GameManager::Validate(Selection which, const AirPlayer& player, int input,
                                         bool anyPlayer) const {
    const PlayerUnlocks* who = anyPlayer ? nullptr : &player.PersistentStorage();
    const SelectableCharactersConfig& characters = *_services.characters;
    Check check;
    switch (which) {
        case Selection::Character:
            check.available = characters.ValidateCharacterIdx(input, check.index, who);
            // In an empty list no index is below the size, so item stays null and callers must
            // test it.
            if (check.index < characters.Size()) {
                check.item = &characters.Item(check.index);
            }
            break;
        case Selection::Board:
            check.available = _services.boards->ValidateBoardIdx(input, check.index, who);
            if (check.index < _services.boards->Size()) {
                check.item = &_services.boards->Item(check.index);
            }
            break;
        case Selection::Color: {
            // The colours of the selected character, whatever the stored index says.
            int character = 0;
            // Wraps the stored index before it is used to fetch the character. The unlocks are
            // null because only the position matters here, not whether the player may use it.
            characters.ValidateCharacterIdx(player.PersistentStorage().SelectedCharacterIdx(), character,
                                            nullptr);
            if (character >= characters.Size()) {
                break;
            }
            const SelectableCharactersConfig::CharacterData& owner = characters.Item(character);
            check.available = owner.ValidateColorIdx(input, check.index, who);
            if (check.index < owner.Size()) {
                check.item = &owner.Item(check.index);
            }
            break;
        }
    }
    return check;
}

int GameManager::RequestSelectionChange(Selection which, AirPlayer& player, int direction, bool noEvent,
                                        bool ignoreProgression) {
    PersistentData& data = player.PersistentStorage();
    const int cur = which == Selection::Character ? data.SelectedCharacterIdx()
                    : which == Selection::Board   ? data.SelectedBoardIdx()
                                                  : data.SelectedColorIdx();
    // Holds back only the event; the choice is stored either way.
    const bool quiet =
        noEvent || GameState() != GameStates::SETUP_CHARACTERS || !(player.IsJoined() && player.IsPlaying());
    int input = cur + direction;
    int result = cur;
    if (ignoreProgression) {
        result = Validate(which, player, input, true).index;
    } else {
        // Compared wrapped, so a stored index out of range cannot keep the search going.
        const int curWrapped = Validate(which, player, cur, true).index;
        // Tries cur + direction first, then moves on one item at a time in the same direction. In
        // a list of five with cur 4, direction 1 and item 0 locked, input 5 wraps to 0 and is
        // refused, then input 6 wraps to 1 and is taken if usable. If nothing is found, result
        // stays cur.
        for (int step = 0; step < c_maxSelectionSteps; ++step) {
            const Check check = Validate(which, player, input, false);
            if (check.available) {
                result = check.index;
                break;
            }
            // Back at the start, so the search ends. A direction of 0 begins on the current item
            // and must get past this test once; the next line then makes it 1, and the search goes
            // forward.
            if (direction != 0 && check.index == curWrapped) {
                break;
            }
            direction = direction < 0 ? -1 : 1;
            input += direction;
        }
    }
    switch (which) {
        case Selection::Character:
            data.SetSelectedCharacterIdx(result);
            if (result != cur) {
                // Colours belong to a character, so the old index would point into another
                // character's list. This reset raises no colour event of its own.
                data.SetSelectedColorIdx(0);
            }
            break;
        case Selection::Board:
            data.SetSelectedBoardIdx(result);
            break;
        case Selection::Color:
            data.SetSelectedColorIdx(result);
            break;
    }
    if (result != cur && !quiet) {
        engine::Event<AirPlayer&>& changed = which == Selection::Character ? OnCharacterChange
                                             : which == Selection::Board   ? OnBoardChange
                                                                           : OnChrColorChange;
        changed.Raise(player);
    }
    return result;
}

}  // namespace game
