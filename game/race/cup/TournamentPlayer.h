#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Random;
}  // namespace engine

namespace game {

class AirPlayer;
class GhostData;
class SelectableBoardsConfig;
class SelectableCharactersConfig;

// One of the four participants of a cup: a player, or a computer participant that
// races each stage as a ghost recording. It keeps its look (character, colour and
// board) for the whole cup and writes it into whoever races for it: the player's
// selection, or the recording it races with.
class TournamentPlayer {
  public:
    // What a look is chosen from.
    struct Catalogues {
        const SelectableCharactersConfig* characters = nullptr;
        const SelectableBoardsConfig* boards = nullptr;
        engine::Random* random = nullptr;
    };

    // A computer participant with a random look from the whole catalogues, of a
    // character none of `taken` rides while there is such a character.
    explicit TournamentPlayer(Catalogues catalogues, const std::vector<int>& taken = {});
    // The player's participant: its seat (or -1 when not playing) and its selection.
    TournamentPlayer(AirPlayer& player, Catalogues catalogues);
    // A participant racing with the recording: the seat and look recorded in it.
    TournamentPlayer(std::shared_ptr<GhostData> recording, Catalogues catalogues);

    // The seat whose colour and screen slot the participant takes.
    int PlayerId() const { return _playerId; }
    void SetPlayerId(int id) { _playerId = id; }

    AirPlayer* Player() const { return _ap; }
    // The player races for it now (the recording goes); the look is applied to it again.
    void SetPlayer(AirPlayer* player);
    const std::shared_ptr<GhostData>& Ghost() const { return _gh; }
    // It races with the recording now (the player goes); the recording takes the look
    // and is named after the participant's character.
    void SetGhost(std::shared_ptr<GhostData> recording);
    // Between stages: the last stage's recording is dropped.
    void ForgetGhost() { _gh.reset(); }

    int ChrIdx() const { return _chrIdx; }
    void SetChrIdx(int index);
    int ColorIdx() const { return _colorIdx; }
    void SetColorIdx(int index);
    int BoardIdx() const { return _boardIdx; }
    void SetBoardIdx(int index);

    // A random usable character (one of `taken` only when nothing else is left), then a
    // usable board and colour of it (for a computer participant from the whole catalogues).
    void RandomizeCharacter(const std::vector<int>& taken = {});

    // The score moves by delta but never below 0; the change made is kept.
    void IncreaseScore(int delta);
    int Score() const { return _score; }
    int LastScoreDelta() const { return _lastScoreDelta; }

    // The player's nickname while it is joined, else the character's name.
    std::string Nickname() const;
    // A joined player or a recording stands for it.
    bool HasAvatar() const;
    // It races as a ghost (a recording and no player).
    bool RacesAsGhost() const { return _gh != nullptr && _ap == nullptr; }
    // The name of its character ("" when the catalogue does not hold it).
    std::string CharacterName() const;

  private:
    void ApplyLook();

    Catalogues _catalogues;
    int _playerId = -1;
    AirPlayer* _ap = nullptr;
    std::shared_ptr<GhostData> _gh;
    int _lastScoreDelta = 0;
    int _score = 0;
    int _chrIdx = 0;
    int _colorIdx = 0;
    int _boardIdx = 0;
};

}  // namespace game
