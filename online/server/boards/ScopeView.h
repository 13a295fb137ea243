#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "online/server/storage/Records.h"
#include "online/server/storage/ScoreRows.h"

namespace online {

// An entry with its place in one kind of board (equal scores share a place).
struct RankedEntry {
    ScoreEntry entry;
    int64_t rank = 0;
};

// Gives ranks to a run of consecutive entries of a scope, best first, given the
// rank and the position (1 = first) of its first entry.
std::vector<RankedEntry> RankRun(std::vector<ScoreEntry> run, int64_t firstRank, int64_t firstPosition);

// The entries of one board that one kind of ranking counts, read best first.
class ScopeView {
  public:
    virtual ~ScopeView() = default;
    // The first n entries.
    virtual std::vector<RankedEntry> Head(int64_t n) = 0;
    // The account's entry when it is in the scope.
    virtual std::optional<ScoreEntry> EntryOf(int64_t accountId) = 0;
    // The entry with up to k neighbours on each side, best first.
    virtual std::vector<RankedEntry> Around(const ScoreEntry& entry, int64_t k) = 0;
};

// A world or country board read through its index.
class IndexedScope : public ScopeView {
  public:
    IndexedScope(ScoreRows& rows, int64_t boardId, Scope scope)
        : _rows(rows), _boardId(boardId), _scope(scope) {}

    std::vector<RankedEntry> Head(int64_t n) override;
    std::optional<ScoreEntry> EntryOf(int64_t accountId) override;
    std::vector<RankedEntry> Around(const ScoreEntry& entry, int64_t k) override;

  private:
    ScoreRows& _rows;
    int64_t _boardId;
    Scope _scope;
};

// A small scope held whole (the friends board: the asking players and their friends).
class ListedScope : public ScopeView {
  public:
    explicit ListedScope(std::vector<ScoreEntry> entries);

    std::vector<RankedEntry> Head(int64_t n) override;
    std::optional<ScoreEntry> EntryOf(int64_t accountId) override;
    std::vector<RankedEntry> Around(const ScoreEntry& entry, int64_t k) override;

  private:
    std::vector<RankedEntry> _ranked;
};

}  // namespace online
