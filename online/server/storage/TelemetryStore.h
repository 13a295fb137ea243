#pragma once

#include <optional>
#include <vector>

#include "online/server/storage/Database.h"
#include "online/server/storage/Records.h"

namespace online {

// Match records (kept as the text the game posted) and analytics events.
class TelemetryStore {
  public:
    explicit TelemetryStore(Database& database) : _database(database) {}

    MatchRecord AddMatch(const std::string& matchdata);
    // The newest `limit` records, newest first.
    std::vector<MatchRecord> NewestMatches(int64_t limit);
    // Stores the events in one transaction; consoleId none for events sent with
    // the telemetry key.
    void AddEvents(std::optional<int64_t> consoleId, const std::vector<EventRecord>& events);
    int64_t CountEvents(const std::string& name);

  private:
    Database& _database;
};

}  // namespace online
