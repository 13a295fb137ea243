/*
 * Builds and runs the queries that read score boards. For the ranked ones, a function composes the
 * SQL for a Scope, ScopeParams and With gather the values in placeholder order, and the connection
 * runs the two together; where entries are wanted, Entries turns the rows into ScoreEntry through
 * ReadEntry. Board order is score, then precedence, both descending, and the comparisons and sort
 * orders here must stay in step with ScoreEntry::Beats. No transaction is opened here, so whether
 * several calls see the same state depends on the caller's.
 */
#include "online/server/storage/ScoreRows.h"

namespace online {
namespace {

// ReadEntry picks these columns by position, so a change of their order or number has to be made
// in both places. Nickname and country come from the score row, which holds the values written
// with the run, not from the account.
const std::string c_select =
    "SELECT s.id, s.account_id, a.console_id, a.uid, a.player_id, s.nickname, s.country, s.score, "
    "s.precedence, s.score_text, s.stored_at FROM scores s JOIN accounts a ON a.id = s.account_id ";

// The scope's condition after "s.board_id = ?"; the country, when there is one,
// is the next value.
std::string ScopeCondition(const Scope& scope) {
    // Both forms put the board first, so conditions added after it can append their values without
    // knowing the scope.
    return scope.country ? "s.board_id = ? AND s.country = ?" : "s.board_id = ?";
}

SqlParams ScopeParams(int64_t boardId, const Scope& scope) {
    // The braces make a list with the id as its one value; parentheses would make boardId null
    // values instead.
    SqlParams params{boardId};
    if (scope.country) {
        params.emplace_back(*scope.country);
    }
    return params;
}

// Row::at throws when a query selects fewer columns than c_select, so only rows of that select
// belong here.
ScoreEntry ReadEntry(const SqlRow& row) {
    ScoreEntry e;
    e.id = row.at(0).Int();
    e.accountId = row.at(1).Int();
    e.consoleId = row.at(2).Int();
    e.uid = row.at(3).Text();
    e.playerId = row.at(4).Text();
    e.nickname = row.at(5).Text();
    e.country = row.at(6).Text();
    e.score = row.at(7).Double();
    e.precedence = row.at(8).Int();
    e.scoreText = row.at(9).Text();
    e.storedAtMs = row.at(10).Int();
    return e;
}

std::string BestSql(const Scope& scope) {
    return c_select + "WHERE " + ScopeCondition(scope) + " ORDER BY s.score DESC, s.precedence DESC LIMIT ?";
}
// The pair compares score first and precedence on a tie: from (3000, -5), an entry (3000, -4) is
// above and (3000, -6) is not. Ascending order makes LIMIT keep the nearest entries; descending
// order would return the top of the board.
std::string AboveSql(const Scope& scope) {
    return c_select + "WHERE " + ScopeCondition(scope) +
           " AND (s.score, s.precedence) > (?, ?) ORDER BY s.score ASC, s.precedence ASC LIMIT ?";
}
// The mirror of AboveSql: here board order itself starts with the nearest entry. Both comparisons
// are strict, so the entry itself is in neither list.
std::string BelowSql(const Scope& scope) {
    return c_select + "WHERE " + ScopeCondition(scope) +
           " AND (s.score, s.precedence) < (?, ?) ORDER BY s.score DESC, s.precedence DESC LIMIT ?";
}
// Compares the score alone, so ties share a rank: for 3000, 3000 and 2900 the counts are 0, 0 and
// 2, while CountBeforeSql gives 0, 1 and 2.
std::string CountBetterSql(const Scope& scope) {
    return "SELECT COUNT(*) FROM scores s WHERE " + ScopeCondition(scope) + " AND s.score > ?";
}
std::string CountBeforeSql(const Scope& scope) {
    return "SELECT COUNT(*) FROM scores s WHERE " + ScopeCondition(scope) +
           " AND (s.score, s.precedence) > (?, ?)";
}

// Takes the list by value, so a caller can extend the same base several times, as BoardStatements
// does. The added values must follow the order of the placeholders after the scope condition.
SqlParams With(SqlParams params, std::initializer_list<SqlValue> more) {
    params.insert(params.end(), more.begin(), more.end());
    return params;
}

}  // namespace

// Gives an empty text for 0, which would leave "IN ()" in a statement; the callers in ScoreRows
// return early on an empty list.
std::string Placeholders(size_t n) {
    std::string text;
    for (size_t i = 0; i < n; ++i) {
        text += i == 0 ? "?" : ", ?";
    }
    return text;
}

std::vector<ScoreEntry> ScoreRows::Entries(const std::string& sql, const SqlParams& params) {
    std::vector<ScoreEntry> entries;
    for (const SqlRow& row : _c.Exec(sql, params).rows) {
        entries.push_back(ReadEntry(row));
    }
    return entries;
}

std::optional<int64_t> ScoreRows::BoardId(const BoardKey& board) {
    const SqlResult rows = _c.Exec("SELECT id FROM boards WHERE level_name = ? AND level_version = ?",
                                   {board.levelName, board.levelVersion});
    if (rows.Empty()) {
        return std::nullopt;
    }
    return rows.Row().at(0).Int();
}

std::vector<ScoreEntry> ScoreRows::Best(int64_t boardId, const Scope& scope, int64_t limit) {
    return Entries(BestSql(scope), With(ScopeParams(boardId, scope), {limit}));
}

std::optional<ScoreEntry> ScoreRows::EntryOf(int64_t boardId, int64_t accountId) {
    // The text has no scope in it, so it is built once and shared by later calls.
    static const std::string sql = c_select + "WHERE s.board_id = ? AND s.account_id = ?";
    std::vector<ScoreEntry> found = Entries(sql, {boardId, accountId});
    if (found.empty()) {
        return std::nullopt;
    }
    return found.front();
}

int64_t ScoreRows::CountBetterScores(int64_t boardId, const Scope& scope, double score) {
    // COUNT(*) returns one row even when nothing matches, so Row() finds one. It refers into the
    // temporary result, which is why the number is taken in the same expression.
    return _c.Exec(CountBetterSql(scope), With(ScopeParams(boardId, scope), {score})).Row().at(0).Int();
}

// Only the score and precedence of the entry are used, so it may also be measured against a scope
// it does not belong to.
int64_t ScoreRows::CountBefore(int64_t boardId, const Scope& scope, const ScoreEntry& entry) {
    return _c.Exec(CountBeforeSql(scope), With(ScopeParams(boardId, scope), {entry.score, entry.precedence}))
        .Row()
        .at(0)
        .Int();
}

std::vector<ScoreEntry> ScoreRows::Above(int64_t boardId, const Scope& scope, const ScoreEntry& entry,
                                         int64_t limit) {
    return Entries(AboveSql(scope),
                   With(ScopeParams(boardId, scope), {entry.score, entry.precedence, limit}));
}

std::vector<ScoreEntry> ScoreRows::Below(int64_t boardId, const Scope& scope, const ScoreEntry& entry,
                                         int64_t limit) {
    return Entries(BelowSql(scope),
                   With(ScopeParams(boardId, scope), {entry.score, entry.precedence, limit}));
}

std::vector<int64_t> ScoreRows::FriendsOf(const std::vector<int64_t>& accountIds) {
    if (accountIds.empty()) {
        return {};
    }
    const std::string in = Placeholders(accountIds.size());
    // A friendship row may name an account on either side, so both directions are read, and UNION
    // drops duplicates. An account of the list is itself returned when it is a friend of another
    // one in it.
    const std::string sql = "SELECT account_b FROM friendships WHERE account_a IN (" + in +
                            ") UNION SELECT account_a FROM friendships WHERE account_b IN (" + in + ")";
    // The list is bound once for each IN: accounts 4 and 9 give the values 4, 9, 4, 9.
    SqlParams params(accountIds.begin(), accountIds.end());
    params.insert(params.end(), accountIds.begin(), accountIds.end());
    std::vector<int64_t> friends;
    for (const SqlRow& row : _c.Exec(sql, params).rows) {
        friends.push_back(row.at(0).Int());
    }
    return friends;
}

std::vector<ScoreEntry> ScoreRows::OfAccountsAndFriends(int64_t boardId,
                                                        const std::vector<int64_t>& accountIds) {
    if (accountIds.empty()) {
        return {};
    }
    const std::string in = Placeholders(accountIds.size());
    // The last branch of the UNION adds the accounts themselves. UNION also removes repeats, so a
    // friend shared by two accounts is looked up once.
    const std::string sql = c_select +
                            "WHERE s.board_id = ? AND s.account_id IN (SELECT account_b FROM friendships "
                            "WHERE account_a IN (" +
                            in + ") UNION SELECT account_a FROM friendships WHERE account_b IN (" + in +
                            ") UNION SELECT id FROM accounts WHERE id IN (" + in + "))";
    SqlParams params{boardId};
    // One copy for each of the three IN lists, after the board: two accounts make 1 + 3 * 2 = 7
    // values.
    for (int copy = 0; copy < 3; ++copy) {
        params.insert(params.end(), accountIds.begin(), accountIds.end());
    }
    return Entries(sql, params);
}

// Ids without a row are missing from the map, and a repeated id gives one entry.
std::map<int64_t, std::string> ScoreRows::Data(const std::vector<int64_t>& entryIds) {
    std::map<int64_t, std::string> data;
    if (entryIds.empty()) {
        return data;
    }
    const std::string sql = "SELECT id, data FROM scores WHERE id IN (" + Placeholders(entryIds.size()) + ")";
    for (const SqlRow& row : _c.Exec(sql, SqlParams(entryIds.begin(), entryIds.end())).rows) {
        data[row.at(0).Int()] = row.at(1).Text();
    }
    return data;
}

// Uses the same SQL builders as the queries above, so a check sees the text that really runs. The
// sample values must match each statement's placeholders in number and order; a new board query
// needs its line here to be covered.
std::vector<ScoreRows::Statement> ScoreRows::BoardStatements() {
    const Scope world;
    const Scope country{std::string("de")};
    std::vector<Statement> statements;
    for (const Scope* scope : {&world, &country}) {
        const std::string kind = scope->country ? "country" : "world";
        const SqlParams base = ScopeParams(1, *scope);
        statements.push_back({kind + " best", BestSql(*scope), With(base, {10})});
        statements.push_back({kind + " above", AboveSql(*scope), With(base, {3000.0, -5, 3})});
        statements.push_back({kind + " below", BelowSql(*scope), With(base, {3000.0, -5, 3})});
        statements.push_back({kind + " rank", CountBetterSql(*scope), With(base, {3000.0})});
        statements.push_back({kind + " position", CountBeforeSql(*scope), With(base, {3000.0, -5})});
    }
    return statements;
}

}  // namespace online
