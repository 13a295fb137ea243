/*
 * Records match data and named events and reads them back for inspection. Each method is one Run
 * call on the database, of kind Write for the inserts and Read for the queries, and the class code
 * here keeps no state between calls.
 */
#include "online/server/storage/TelemetryStore.h"

#include "online/server/storage/WallClock.h"

namespace online {

MatchRecord TelemetryStore::AddMatch(const std::string& matchdata) {
    return _database.Run(Database::Kind::Write, [&](SqlConnection& c) {
        // Read once, so the returned record carries the same time as the row.
        const int64_t now = WallClockMs();
        const SqlResult rows = c.Exec(
            "INSERT INTO matches (matchdata, received_at) VALUES (?, ?) RETURNING id", {matchdata, now});
        return MatchRecord{rows.Row().at(0).Int(), matchdata, now};
    });
}

std::vector<MatchRecord> TelemetryStore::NewestMatches(int64_t limit) {
    return _database.Run(Database::Kind::Read, [&](SqlConnection& c) {
        std::vector<MatchRecord> matches;
        // Newest means the highest id, not the latest received_at, so a clock set back does not
        // change the order.
        for (const SqlRow& row :
             c.Exec("SELECT id, matchdata, received_at FROM matches ORDER BY id DESC LIMIT ?", {limit})
                 .rows) {
            matches.push_back(MatchRecord{row.at(0).Int(), row.at(1).Text(), row.at(2).Int()});
        }
        return matches;
    });
}

void TelemetryStore::AddEvents(std::optional<int64_t> consoleId, const std::vector<EventRecord>& events) {
    _database.Run(Database::Kind::Write, [&](SqlConnection& c) {
        // One time for the whole batch, so its events share received_at. An empty list inserts
        // nothing.
        const int64_t now = WallClockMs();
        for (const EventRecord& event : events) {
            // Events without a known console are stored with a NULL console_id.
            c.Exec("INSERT INTO events (console_id, name, params, received_at) VALUES (?, ?, ?, ?)",
                   {consoleId ? SqlValue(*consoleId) : SqlValue(nullptr), event.name, event.paramsJson, now});
        }
    });
}

int64_t TelemetryStore::CountEvents(const std::string& name) {
    return _database.Run(Database::Kind::Read, [&](SqlConnection& c) {
        // Counts exact matches of the name over all consoles; an unknown name gives 0.
        return c.Exec("SELECT COUNT(*) FROM events WHERE name = ?", {name}).Row().at(0).Int();
    });
}

}  // namespace online
