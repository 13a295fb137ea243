#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace online {

// Where the service keeps its data, as given with --db:
//   sqlite:PATH                       a SQLite file (made readable by the owner only)
//   postgresql://[user@]host[:port]/db[?...]  (or postgres://): a PostgreSQL
//                                     database; parts left out come from the PG*
//                                     environment and ~/.pgpass, as libpq reads them.
struct DatabaseUrl {
    enum class Kind { Sqlite, Postgres };

    Kind kind = Kind::Sqlite;
    std::string target;  // the file path, or the libpq connection URL

    // None with a reason in `error` for anything else.
    static std::optional<DatabaseUrl> Parse(std::string_view text, std::string& error);

    // "sqlite" or "postgresql".
    const char* KindName() const;
    // For log lines: the file, or the URL with any password replaced by "***".
    std::string Describe() const;
};

}  // namespace online
