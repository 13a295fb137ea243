#pragma once

#include <string>

#include "engine/core/Color.h"

namespace engine {
class Component;
}  // namespace engine

namespace game {

// One row of a result board, as its texts and colours; the leaderboard screen
// draws it.
class EndLeaderboardEntry {
  public:
    // A row collected before the board is built.
    struct LeaderboardSetupData {
        int rank = 0;
        std::string name;
        bool ghost = false;
        float time = 0.0f;  // seconds
        std::string flag;   // flag image; empty for none
        engine::Color color = engine::Color::White();
    };

    // Name (a ghost's in italics) in the colour, the rank, and the score text as given.
    void Setup(const std::string& playerName, int rank, const std::string& scoreText,
               const engine::Color& color, bool ghost);
    // The same with Time and the time text in the row time format.
    void Setup(const std::string& playerName, int rank, float time, const engine::Color& color, bool ghost);
    // From a collected row, with its flag shown in white.
    void Setup(const LeaderboardSetupData& data);
    // A player's rider: nickname in the seat colour, the player's total race time.
    void SetupPlayer(const std::string& nickname, const engine::Color& seatColor, float raceTime,
                     engine::Component* rider, int rank);
    // A ghost: its recorded name in italics, in its recorded seat's colour, the recorded duration.
    void SetupGhost(const std::string& recordedName, const engine::Color& seatColor, float duration,
                    engine::Component* ghost, int rank);

    void UpdateRank(int rank);
    // Only rows made with a flag holder show one: shown exactly when a flag is given.
    void UpdateFlag(const std::string& flag, const engine::Color& color);

    int Rank() const { return _rank; }
    float Time() const { return _time; }
    engine::Component* UsedController() const { return _usedController; }
    const std::string& NameText() const { return _nameText; }
    // The name as given (without the ghost's italics).
    const std::string& PlayerName() const { return _playerName; }
    bool IsGhost() const { return _ghost; }
    const std::string& RankText() const { return _rankText; }
    const std::string& TimeText() const { return _timeText; }
    void SetTimeText(std::string text) { _timeText = std::move(text); }
    const engine::Color& NameColor() const { return _nameColor; }
    engine::Color BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(const engine::Color& color) { _backgroundColor = color; }

    bool HasFlagBearer() const { return _hasFlagBearer; }
    void SetHasFlagBearer(bool has) { _hasFlagBearer = has; }
    bool FlagShown() const { return _flagShown; }
    const std::string& Flag() const { return _flag; }
    const engine::Color& FlagColor() const { return _flagColor; }

    // Layout by the board: column, shown.
    int Column() const { return _column; }
    bool Shown() const { return _shown; }
    void Place(int column, bool shown) {
        _column = column;
        _shown = shown;
    }

  private:
    int _rank = 0;
    float _time = 0.0f;
    engine::Component* _usedController = nullptr;
    std::string _nameText;
    std::string _playerName;
    bool _ghost = false;
    std::string _rankText;
    std::string _timeText;
    engine::Color _nameColor = engine::Color::White();
    engine::Color _backgroundColor = engine::Color::White();
    bool _hasFlagBearer = false;
    bool _flagShown = false;
    std::string _flag;
    engine::Color _flagColor = engine::Color::White();
    int _column = 0;
    bool _shown = false;
};

}  // namespace game
