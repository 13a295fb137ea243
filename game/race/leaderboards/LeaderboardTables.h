#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Random.h"
#include "game/race/leaderboards/RankingSetupContainer.h"
#include "game/rider/tricks/Translate.h"

namespace game {

// The result tables after a race, as the leaderboard screen shows them in turn:
// each table gets its own tint, a third of the hue circle or more from the one before.
class LeaderboardTables {
  public:
    // Fills row `index`; answers whether the row stays.
    using RowSetup = std::function<bool(int index, EndLeaderboardEntry& row)>;

    LeaderboardTables(std::vector<LeaderboardPanel> panels, engine::Color colorSeed,
                      Translate translate = {});

    // The largest number of rows a table may have (at least the largest arrangement).
    int MaxEntriesCount() const { return _maxEntriesCount; }
    void SetMaxEntriesCount(int count);

    // A new table of up to `entries` rows (never more than MaxEntriesCount), each
    // row offered to onPresetup; false and none without display time or row setup.
    // An empty panelTitle becomes the translated "endgame_ranking".
    bool CreateScoreboard(const std::string& name, int entries, float displayTime, const RowSetup& onPresetup,
                          RankingSetupContainer** rankingSetupContainer, bool showFlag,
                          const std::string& panelTitle, engine::Random& random);

    const std::vector<std::unique_ptr<RankingSetupContainer>>& Rankings() const { return _rankings; }
    // Every table and row gone (the screen does this on each state after the end).
    void Clear() { _rankings.clear(); }

  private:
    engine::Color NextColor(engine::Random& random);

    std::vector<LeaderboardPanel> _panels;
    engine::Color _colorSeed;
    Translate _translate;
    int _maxEntriesCount = 0;
    std::vector<std::unique_ptr<RankingSetupContainer>> _rankings;
};

}  // namespace game
