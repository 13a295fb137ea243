/*
 * Holds the rows of one result table and decides which are shown and in which column. Adding,
 * sorting and switching active all end in Apply, which recomputes the layout from the current
 * rows, so callers may do them in any order.
 */
#include "game/race/leaderboards/RankingSetupContainer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/services/TextFormat.h"

namespace game {

RankingSetupContainer::RankingSetupContainer(std::vector<LeaderboardPanel> panels, std::string name,
                                             float displayTime, std::string panelTitle, engine::Color color)
    : _availablePanels(std::move(panels)),
      _name(std::move(name)),
      _displayTime(displayTime),
      _panelTitle(std::move(panelTitle)),
      _color(color) {}

void RankingSetupContainer::AddEntries(std::vector<Entry> entries) {
    for (Entry& entry : entries) {
        // Null rows are dropped here because sorting and layout dereference every row unchecked.
        if (entry) {
            _entries.push_back(std::move(entry));
        }
    }
    Apply();
}

void RankingSetupContainer::SortEntries(
    const std::function<bool(const EndLeaderboardEntry&, const EndLeaderboardEntry&)>& less) {
    // Rows that compare equal keep their order but still get different ranks, such as 2 and 3.
    std::stable_sort(_entries.begin(), _entries.end(),
                     [&less](const Entry& a, const Entry& b) { return less(*a, *b); });
    for (size_t i = 0; i < _entries.size(); ++i) {
        _entries[i]->UpdateRank(static_cast<int>(i) + 1);
    }
    Apply();
}

void RankingSetupContainer::SetActive(bool active) {
    if (active == _isActive) {
        return;
    }
    _isActive = active;
    Apply();
}

void RankingSetupContainer::Apply() {
    _chosenPanel = -1;
    if (!_isActive) {
        for (Entry& entry : _entries) {
            entry->Place(entry->Column(), false);
        }
        return;
    }
    for (size_t i = 0; i < _availablePanels.size(); ++i) {
        const int size = _availablePanels[i].TotalSize();
        // Picks the smallest panel that fits, the first one on a tie: 10 rows with panels of 8, 24
        // and 16 take the 16.
        if (size >= Size() &&
            (_chosenPanel < 0 || size < _availablePanels[static_cast<size_t>(_chosenPanel)].TotalSize())) {
            _chosenPanel = static_cast<int>(i);
        }
    }
    if (_chosenPanel < 0) {
        engine::Log::Error(FormatText("No suitable panel available for leaderboard: {0}", {_name}));
        for (Entry& entry : _entries) {
            entry->Place(entry->Column(), false);
        }
        return;
    }
    // At least 1, since the column is found by dividing by it. With 8 per column, row index 7
    // lands in column 0 and 8 in column 1.
    const int perColumn = std::max(1, _availablePanels[static_cast<size_t>(_chosenPanel)].entriesPerColumn);
    for (size_t i = 0; i < _entries.size(); ++i) {
        _entries[i]->SetBackgroundColor(_color);
        _entries[i]->Place(static_cast<int>(i) / perColumn, true);
    }
}

}  // namespace game
