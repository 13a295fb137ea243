#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Random.h"
#include "game/race/leaderboards/LeaderboardTables.h"

namespace game {

// Where a mode makes its result boards and has them shown: the overlay's result
// screen, which cycles through them in the order they were made.
class IScoreboards {
  public:
    virtual ~IScoreboards() = default;

    // A new table (see LeaderboardTables::CreateScoreboard).
    virtual bool CreateScoreboard(const std::string& name, int entries, float displayTime,
                                  const LeaderboardTables::RowSetup& onPresetup,
                                  RankingSetupContainer** container = nullptr, bool showFlag = false,
                                  const std::string& panelTitle = {}) = 0;
    // Shows the tables made so far that have rows.
    virtual void ShowAvailableScoreboards() = 0;
    // The shown boards fade away (the players went on).
    virtual void FadeOut() = 0;
};

// The boards of a game without a result screen: kept, never shown.
class UnshownScoreboards final : public IScoreboards {
  public:
    UnshownScoreboards(LeaderboardTables tables, std::uint64_t seed = 0)
        : _tables(std::move(tables)), _random(seed) {}

    bool CreateScoreboard(const std::string& name, int entries, float displayTime,
                          const LeaderboardTables::RowSetup& onPresetup,
                          RankingSetupContainer** container = nullptr, bool showFlag = false,
                          const std::string& panelTitle = {}) override {
        return _tables.CreateScoreboard(name, entries, displayTime, onPresetup, container, showFlag,
                                        panelTitle, _random);
    }
    void ShowAvailableScoreboards() override {}
    void FadeOut() override {}

    const LeaderboardTables& Tables() const { return _tables; }
    void Clear() { _tables.Clear(); }

  private:
    LeaderboardTables _tables;
    engine::Random _random;
};

}  // namespace game
