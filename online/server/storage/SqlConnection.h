#pragma once

#include <string_view>

#include "online/server/storage/SqlValue.h"

namespace online {

// The two SQL dialects the service runs on.
enum class SqlDialect { Sqlite, Postgres };

// One open database connection, used by one request at a time. Statements are
// written once for both dialects with '?' placeholders (never inside a literal);
// each connection prepares a statement once and keeps it for the next use.
// Failures throw StorageError.
class SqlConnection {
  public:
    virtual ~SqlConnection() = default;

    virtual SqlDialect Dialect() const = 0;
    virtual SqlResult Exec(std::string_view sql, const SqlParams& params = {}) = 0;
    // Runs several statements without parameters (schema steps).
    virtual void ExecScript(std::string_view sql) = 0;
    // False once the connection is lost; the pool opens it again before reuse.
    virtual bool Healthy() const = 0;
    virtual void Reopen() = 0;
};

}  // namespace online
