/*
 * Answers a board request by merging several rankings into one list. Read resolves the asking
 * players, builds a ScopeView for each kind of board, lets Select pick entries from it and joins
 * the picks by entry id. Relationships, the final order and the payloads are added after the
 * merge, when the set of entries is settled. The queries share the connection of a single read
 * run, so ranks and entries from different kinds fit together.
 */
#include "online/server/boards/BoardReader.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "online/server/boards/ScopeView.h"
#include "online/server/storage/ScoreRows.h"

namespace online {
namespace {

// The accounts found for the requested uids, in request order and without duplicates, and the
// country of the first one found.
struct Asking {
    std::vector<int64_t> accountIds;
    std::optional<std::string> firstCountry;
};

Asking FindAsking(SqlConnection& c, const BoardRequest& request, int64_t consoleId) {
    Asking asking;
    for (const std::string& uid : request.playerUids) {
        const SqlResult rows =
            c.Exec("SELECT id, country FROM accounts WHERE console_id = ? AND uid = ?", {consoleId, uid});
        // A uid without an account on this console is skipped; the board is still answered for the
        // others.
        if (rows.Empty()) {
            continue;
        }
        const int64_t id = rows.Row().at(0).Int();
        if (std::find(asking.accountIds.begin(), asking.accountIds.end(), id) == asking.accountIds.end()) {
            asking.accountIds.push_back(id);
        }
        if (!asking.firstCountry) {
            asking.firstCountry = rows.Row().at(1).Text();
        }
    }
    return asking;
}

// The entries one kind of board takes: its top, the asking players with their
// neighbours, then the next best until `total`.
std::vector<RankedEntry> Select(ScopeView& scope, const BoardRequest& request, const Asking& asking) {
    std::vector<RankedEntry> taken;
    std::set<int64_t> takenIds;
    // Insertion into takenIds fails for a repeated entry, so overlapping picks (the top, two
    // players close together, the fill) add it once.
    auto take = [&](const RankedEntry& ranked) {
        if (takenIds.insert(ranked.entry.id).second) {
            taken.push_back(ranked);
        }
    };
    // Room for each asking player with the neighbours on both sides, so players just below the cut
    // can be read from the head without further queries. With 2 players, around 2, top 3 and total
    // 10, extra is 2 * 5 = 10 and the head asks for 20 entries.
    const int64_t extra = static_cast<int64_t>(asking.accountIds.size()) * (2 * request.around + 1);
    const std::vector<RankedEntry> head = scope.Head(std::max(request.top, request.total) + extra);
    for (size_t i = 0; i < head.size() && i < static_cast<size_t>(request.top); ++i) {
        take(head[i]);
    }
    // Fewer entries than asked for means the scope has no more. A scope that holds exactly that
    // number counts as not whole, which costs extra queries but gives the same entries.
    const bool headIsWhole = static_cast<int64_t>(head.size()) < std::max(request.top, request.total) + extra;
    for (int64_t accountId : asking.accountIds) {
        // A player inside the head (or in a scope the head holds whole) is read from it.
        const auto inHead = std::find_if(head.begin(), head.end(), [&](const RankedEntry& ranked) {
            return ranked.entry.accountId == accountId;
        });
        const int64_t at = inHead - head.begin();
        // The neighbours below must lie in the head too. With 20 entries and around 2, index 17 is
        // served from here (17 + 2 < 20), while index 18 needs the query below unless the head is
        // whole.
        if (inHead != head.end() &&
            (headIsWhole || at + request.around < static_cast<int64_t>(head.size()))) {
            for (int64_t i = std::max<int64_t>(0, at - request.around);
                 i <= at + request.around && i < static_cast<int64_t>(head.size()); ++i) {
                take(head[static_cast<size_t>(i)]);
            }
        } else if (inHead != head.end() || !headIsWhole) {
            if (std::optional<ScoreEntry> own = scope.EntryOf(accountId)) {
                for (const RankedEntry& ranked : scope.Around(*own, request.around)) {
                    take(ranked);
                }
            }
        }
    }
    // Entries taken so far count towards total, and the walk from the best one skips them. If they
    // already reach total, nothing is added and nothing is cut.
    for (size_t i = 0; i < head.size() && taken.size() < static_cast<size_t>(request.total); ++i) {
        take(head[i]);
    }
    return taken;
}

}  // namespace

bool BoardReader::IsKind(const std::string& kind) {
    return kind == c_world || kind == c_country || kind == c_friends;
}

std::vector<BoardRow> BoardReader::Read(const BoardRequest& request, int64_t consoleId) {
    return _database.Run(Database::Kind::Read, [&](SqlConnection& c) {
        std::vector<BoardRow> answer;
        ScoreRows rows(c);
        const std::optional<int64_t> boardId = rows.BoardId(request.board);
        // An unknown board gives an empty answer, not an error.
        if (!boardId) {
            return answer;
        }
        const Asking asking = FindAsking(c, request, consoleId);
        const std::vector<int64_t> friendIds = rows.FriendsOf(asking.accountIds);
        const std::set<int64_t> askingSet(asking.accountIds.begin(), asking.accountIds.end());
        const std::set<int64_t> friendSet(friendIds.begin(), friendIds.end());

        std::map<int64_t, BoardRow> byEntry;
        std::set<std::string> kindsDone;
        for (const std::string& kind : request.kinds) {
            // Unknown and repeated kinds are passed over; a repeat would yield the same ranks
            // again.
            if (!IsKind(kind) || !kindsDone.insert(kind).second) {
                continue;
            }
            std::unique_ptr<ScopeView> scope;
            if (kind == c_friends) {
                scope = std::make_unique<ListedScope>(rows.OfAccountsAndFriends(*boardId, asking.accountIds));
            } else if (kind == c_country) {
                // The country asked for wins over the first player's. With neither, this kind is
                // left out and the others are still answered.
                const std::optional<std::string> country =
                    request.country ? request.country : asking.firstCountry;
                if (!country) {
                    continue;
                }
                scope = std::make_unique<IndexedScope>(rows, *boardId, Scope{*country});
            } else {
                scope = std::make_unique<IndexedScope>(rows, *boardId, Scope{});
            }
            for (RankedEntry& ranked : Select(*scope, request, asking)) {
                // An entry picked for several kinds shares one row and gains a rank for each, such
                // as world 40 and country 3. The id has to be read before the entry is moved out
                // below.
                BoardRow& row = byEntry[ranked.entry.id];
                row.ranks[kind] = ranked.rank;
                row.entry = std::move(ranked.entry);
            }
        }

        for (auto& [id, row] : byEntry) {
            // An asking player who is also a friend of another asking player is reported as
            // "requested".
            row.relationship = askingSet.count(row.entry.accountId) > 0   ? "requested"
                               : friendSet.count(row.entry.accountId) > 0 ? "friend"
                                                                          : "none";
            answer.push_back(std::move(row));
        }
        // The map is ordered by entry id, so the best-first order has to be made here.
        std::sort(answer.begin(), answer.end(),
                  [](const BoardRow& a, const BoardRow& b) { return a.entry.Beats(b.entry); });
        // Payloads are fetched once per merged entry, however many kinds it was picked for; a row
        // without one keeps dataJson empty.
        if (request.withData) {
            std::vector<int64_t> ids;
            for (const BoardRow& row : answer) {
                ids.push_back(row.entry.id);
            }
            std::map<int64_t, std::string> data = rows.Data(ids);
            for (BoardRow& row : answer) {
                if (auto it = data.find(row.entry.id); it != data.end()) {
                    row.dataJson = std::move(it->second);
                }
            }
        }
        return answer;
    });
}

}  // namespace online
