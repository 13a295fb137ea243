/*
 * Holds one cup participant's look as three catalogue indices and mirrors each change to whoever
 * races for it, a live player's stored selection or a ghost recording's header. The setters are
 * the one write path: randomizing and switching racer both go through them, and they write to the
 * player first and to the recording only when there is no player. Switching racer therefore has to
 * settle both pointers before the look is applied again.
 */
#include "game/race/cup/TournamentPlayer.h"

#include <algorithm>

#include "game/content/SelectableBoardsConfig.h"
#include "game/content/SelectableCharactersConfig.h"
#include "game/core/AirPlayer.h"
#include "game/ghosts/GhostData.h"
#include "game/services/PersistentData.h"

namespace game {

// No racer is attached yet, so the random look lands in the indices alone and reaches a recording
// or player when one is set. Without a full set of catalogues the look stays at 0, 0, 0.
TournamentPlayer::TournamentPlayer(Catalogues catalogues, const std::vector<int>& taken)
    : _catalogues(catalogues) {
    RandomizeCharacter(taken);
}

// The selection is copied straight into the fields, not through the setters, so nothing is written
// back to the player's storage.
TournamentPlayer::TournamentPlayer(AirPlayer& player, Catalogues catalogues)
    : _catalogues(catalogues), _playerId(player.PlayerId()), _ap(&player) {
    const PersistentData& data = player.PersistentStorage();
    _chrIdx = data.SelectedCharacterIdx();
    _colorIdx = data.SelectedColorIdx();
    _boardIdx = data.SelectedBoardIdx();
}

// A null recording is accepted: the seat stays -1 and the look 0, 0, 0.
TournamentPlayer::TournamentPlayer(std::shared_ptr<GhostData> recording, Catalogues catalogues)
    : _catalogues(catalogues), _gh(std::move(recording)) {
    if (_gh) {
        const GhostData::Metadata& header = _gh->RecordingMetadata();
        _playerId = header.PlayerId;
        _chrIdx = header.characterId;
        _colorIdx = header.colorId;
        _boardIdx = header.boardId;
    }
}

void TournamentPlayer::SetChrIdx(int index) {
    _chrIdx = index;
    if (_ap) {
        _ap->PersistentStorage().SetSelectedCharacterIdx(index);
    } else if (_gh) {
        // The header field is an unsigned byte, so -1 is stored there as 0 while _chrIdx keeps -1.
        _gh->RecordingMetadata().characterId = static_cast<uint8_t>(std::max(0, index));
    }
}

void TournamentPlayer::SetColorIdx(int index) {
    _colorIdx = index;
    if (_ap) {
        _ap->PersistentStorage().SetSelectedColorIdx(index);
    } else if (_gh) {
        _gh->RecordingMetadata().colorId = static_cast<uint8_t>(std::max(0, index));
    }
}

void TournamentPlayer::SetBoardIdx(int index) {
    _boardIdx = index;
    if (_ap) {
        _ap->PersistentStorage().SetSelectedBoardIdx(index);
    } else if (_gh) {
        _gh->RecordingMetadata().boardId = static_cast<uint8_t>(std::max(0, index));
    }
}

void TournamentPlayer::ApplyLook() {
    const int character = _chrIdx;
    const int color = _colorIdx;
    const int board = _boardIdx;
    SetChrIdx(character);
    SetColorIdx(color);
    SetBoardIdx(board);
}

void TournamentPlayer::SetPlayer(AirPlayer* player) {
    if (player == nullptr) {
        return;
    }
    _ap = player;
    _gh.reset();
    ApplyLook();
}

void TournamentPlayer::SetGhost(std::shared_ptr<GhostData> recording) {
    if (!recording) {
        return;
    }
    _gh = std::move(recording);
    // Must be cleared before ApplyLook, since the setters prefer the player and would otherwise
    // change its selection and leave the recording untouched.
    _ap = nullptr;
    ApplyLook();
    _gh->RecordingMetadata().playerName = CharacterName();
}

void TournamentPlayer::RandomizeCharacter(const std::vector<int>& taken) {
    const SelectableCharactersConfig* characters = _catalogues.characters;
    if (!characters || !_catalogues.boards || !_catalogues.random) {
        return;
    }
    // Null for a participant without a player, which opens the whole catalogue to the draws below.
    const PlayerUnlocks* unlocks = _ap ? &_ap->PersistentStorage() : nullptr;
    std::vector<int> free;
    for (int i = 0; i < characters->Size(); ++i) {
        // With characters 0 to 3 available and 1 and 3 taken, free becomes {0, 2}.
        if (SelectableCharactersConfig::IsItemAvailable(characters->Item(i), unlocks) &&
            std::find(taken.begin(), taken.end(), i) == taken.end()) {
            free.push_back(i);
        }
    }
    const SelectableCharactersConfig::CharacterData* character = nullptr;
    int characterIdx = -1;
    if (free.empty()) {
        characterIdx = characters->GetRandomCharacter(character, unlocks, *_catalogues.random);
    } else {
        characterIdx = free[static_cast<size_t>(_catalogues.random->Range(0, static_cast<int>(free.size())))];
        character = &characters->Item(characterIdx);
    }
    // Leaving before the first setter keeps the previous look whole instead of mixing old and new
    // parts.
    if (character == nullptr || characterIdx < 0) {
        return;
    }
    const SelectableBoardsConfig::BoardData* board = nullptr;
    const int boardIdx = _catalogues.boards->GetRandomBoard(board, unlocks, *_catalogues.random);
    const SelectableCharactersConfig::CharacterData::CharacterSkin* skin = nullptr;
    const int colorIdx = character->GetRandomColor(skin, unlocks, *_catalogues.random);
    SetChrIdx(characterIdx);
    // A draw that gives a negative index falls back to entry 0.
    SetColorIdx(std::max(0, colorIdx));
    SetBoardIdx(std::max(0, boardIdx));
}

void TournamentPlayer::IncreaseScore(int delta) {
    const int old = _score;
    _score = std::max(0, _score + delta);
    // Records the change after clamping: a score of 5 with a delta of -8 ends at 0 and records -5.
    _lastScoreDelta = _score - old;
}

std::string TournamentPlayer::CharacterName() const {
    const SelectableCharactersConfig* characters = _catalogues.characters;
    if (!characters || _chrIdx < 0 || _chrIdx >= characters->Size()) {
        return {};
    }
    return characters->Item(_chrIdx).characterName;
}

std::string TournamentPlayer::Nickname() const {
    if (_ap && _ap->IsJoined()) {
        return _ap->Nickname();
    }
    return CharacterName();
}

bool TournamentPlayer::HasAvatar() const {
    return (_ap && _ap->IsJoined()) || _gh != nullptr;
}

}  // namespace game
