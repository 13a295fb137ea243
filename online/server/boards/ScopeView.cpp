/*
 * Reads stretches of a ranking and gives them their places. IndexedScope queries the neighbourhood
 * it needs and counts the entries ahead of it, while ListedScope sorts and ranks its whole list at
 * construction and then cuts slices from it. Both number entries through RankRun, so ties are
 * treated alike in either scope.
 */
#include "online/server/boards/ScopeView.h"

#include <algorithm>

namespace online {

std::vector<RankedEntry> RankRun(std::vector<ScoreEntry> run, int64_t firstRank, int64_t firstPosition) {
    std::vector<RankedEntry> ranked;
    ranked.reserve(run.size());
    for (size_t i = 0; i < run.size(); ++i) {
        // Scores 90, 80, 80, 70 from rank 1 and position 1 get the ranks 1, 2, 2, 4. run[i - 1]
        // has already been moved from, so score must be of a type that a move leaves unchanged,
        // such as a number.
        const int64_t rank = i == 0                             ? firstRank
                             : run[i].score == run[i - 1].score ? ranked.back().rank
                                                                : firstPosition + static_cast<int64_t>(i);
        ranked.push_back({std::move(run[i]), rank});
    }
    return ranked;
}

// ---- IndexedScope --------------------------------------------------------------

std::vector<RankedEntry> IndexedScope::Head(int64_t n) {
    return RankRun(_rows.Best(_boardId, _scope, n), 1, 1);
}

std::optional<ScoreEntry> IndexedScope::EntryOf(int64_t accountId) {
    std::optional<ScoreEntry> entry = _rows.EntryOf(_boardId, accountId);
    // The lookup goes by board and account alone, so an entry from another country is filtered out
    // here.
    if (entry && _scope.country && entry->country != *_scope.country) {
        return std::nullopt;
    }
    return entry;
}

std::vector<RankedEntry> IndexedScope::Around(const ScoreEntry& entry, int64_t k) {
    std::vector<ScoreEntry> run;
    if (k > 0) {
        run = _rows.Above(_boardId, _scope, entry, k);
        // Above lists the nearest entry first, while RankRun needs the best first.
        std::reverse(run.begin(), run.end());
    }
    run.push_back(entry);
    if (k > 0) {
        std::vector<ScoreEntry> below = _rows.Below(_boardId, _scope, entry, k);
        run.insert(run.end(), below.begin(), below.end());
    }
    const ScoreEntry& first = run.front();
    const int64_t rank = _rows.CountBetterScores(_boardId, _scope, first.score) + 1;
    // Rank counts better scores, position also counts ties ahead. If the run starts at the second
    // 80 of 90, 80, 80, 70, its rank is 2 and its position 3, which gives the 70 after it rank 4.
    // A run of one has no later entry to number, so the second count is skipped.
    const int64_t position = run.size() == 1 ? rank : _rows.CountBefore(_boardId, _scope, first) + 1;
    return RankRun(std::move(run), rank, position);
}

// ---- ListedScope ---------------------------------------------------------------

ListedScope::ListedScope(std::vector<ScoreEntry> entries) {
    // RankRun compares neighbours, so equal scores must stand together before it runs.
    std::sort(entries.begin(), entries.end(),
              [](const ScoreEntry& a, const ScoreEntry& b) { return a.Beats(b); });
    _ranked = RankRun(std::move(entries), 1, 1);
}

std::vector<RankedEntry> ListedScope::Head(int64_t n) {
    return {_ranked.begin(), _ranked.begin() + std::min<int64_t>(n, static_cast<int64_t>(_ranked.size()))};
}

std::optional<ScoreEntry> ListedScope::EntryOf(int64_t accountId) {
    for (const RankedEntry& ranked : _ranked) {
        if (ranked.entry.accountId == accountId) {
            return ranked.entry;
        }
    }
    return std::nullopt;
}

std::vector<RankedEntry> ListedScope::Around(const ScoreEntry& entry, int64_t k) {
    const auto at = std::find_if(_ranked.begin(), _ranked.end(),
                                 [&](const RankedEntry& ranked) { return ranked.entry.id == entry.id; });
    // An entry outside this scope has no neighbours here and yields an empty list.
    if (at == _ranked.end()) {
        return {};
    }
    const auto index = at - _ranked.begin();
    // The window is cut at both ends of the list: with 10 entries, index 1 and k = 3 it covers 0
    // up to but not including 5.
    const auto from = std::max<int64_t>(0, index - k);
    const auto to = std::min<int64_t>(static_cast<int64_t>(_ranked.size()), index + k + 1);
    return {_ranked.begin() + from, _ranked.begin() + to};
}

}  // namespace online
