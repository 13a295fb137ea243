/*
 * Builds the result tables shown after a race and owns them until they are cleared. Creating one
 * picks the next tint, offers each row to the caller's setup function and keeps the accepted ones.
 * Each tint is derived from the previous one, so the colour seed carries over from table to table,
 * even after Clear.
 */
#include "game/race/leaderboards/LeaderboardTables.h"

#include <algorithm>
#include <cmath>

namespace game {

LeaderboardTables::LeaderboardTables(std::vector<LeaderboardPanel> panels, engine::Color colorSeed,
                                     Translate translate)
    : _panels(std::move(panels)), _colorSeed(colorSeed), _translate(std::move(translate)) {
    // Asking for 0 settles the limit at the size of the largest panel.
    SetMaxEntriesCount(0);
}

void LeaderboardTables::SetMaxEntriesCount(int count) {
    _maxEntriesCount = count;
    for (const LeaderboardPanel& panel : _panels) {
        _maxEntriesCount = std::max(_maxEntriesCount, panel.TotalSize());
    }
}

engine::Color LeaderboardTables::NextColor(engine::Random& random) {
    const engine::Hsv seed = engine::ToHsv(_colorSeed);
    // With a seed hue of 0.6 and a random value of 0.5 the sum is 1.255, which wraps to 0.255.
    // Saturation, value and alpha stay those of the seed.
    float hue = seed.h + 0.33f + random.Value() * 0.65f;
    hue -= std::floor(hue);
    const engine::Color color = engine::Color::FromHsv(hue, seed.s, seed.v).WithAlpha(_colorSeed.a);
    _colorSeed = color;
    return color;
}

bool LeaderboardTables::CreateScoreboard(const std::string& name, int entries, float displayTime,
                                         const RowSetup& onPresetup,
                                         RankingSetupContainer** rankingSetupContainer, bool showFlag,
                                         const std::string& panelTitle, engine::Random& random) {
    if (rankingSetupContainer != nullptr) {
        *rankingSetupContainer = nullptr;
    }
    // Written as a negation so that a NaN time is refused too. Refusing here, before NextColor
    // runs, also leaves the tint sequence untouched.
    if (!(displayTime > 0.0f) || !onPresetup) {
        return false;
    }
    const std::string title =
        panelTitle.empty() ? TranslateOrFallback(_translate, "endgame_ranking", "Ranking") : panelTitle;
    auto table =
        std::make_unique<RankingSetupContainer>(_panels, name, displayTime, title, NextColor(random));
    std::vector<RankingSetupContainer::Entry> rows;
    const int count = std::min(entries, _maxEntriesCount);
    for (int i = 0; i < count; ++i) {
        auto row = std::make_unique<EndLeaderboardEntry>();
        row->SetHasFlagBearer(showFlag);
        // A declined row is dropped but its index is used up, so the limit applies to rows
        // offered, not rows kept. A table is made even if none stay.
        if (onPresetup(i, *row)) {
            rows.push_back(std::move(row));
        }
    }
    // Taken before the move empties `table`; the pointer handed to the caller is a borrowed one
    // that Clear() makes invalid.
    RankingSetupContainer* made = table.get();
    _rankings.push_back(std::move(table));
    made->AddEntries(std::move(rows));
    if (rankingSetupContainer != nullptr) {
        *rankingSetupContainer = made;
    }
    return true;
}

}  // namespace game
