#pragma once

#include <map>
#include <string>

#include "online/server/storage/SqlConnection.h"

struct pg_conn;

namespace online {

// A libpq connection to the service's PostgreSQL database. Statements are
// prepared on first use (their '?' placeholders numbered $1, $2, ...) and run
// with every value as a text parameter, so no value is ever part of the SQL.
class PostgresConnection : public SqlConnection {
  public:
    // Connects with a libpq connection string or URL ("postgresql://..."; empty
    // parts come from the PG* environment); throws StorageError without the
    // password when the server cannot be reached.
    explicit PostgresConnection(std::string conninfo);
    ~PostgresConnection() override;
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    SqlDialect Dialect() const override { return SqlDialect::Postgres; }
    SqlResult Exec(std::string_view sql, const SqlParams& params = {}) override;
    void ExecScript(std::string_view sql) override;
    bool Healthy() const override;
    void Reopen() override;

    // "?" placeholders as "$1", "$2", ... (statements hold no '?' literals).
    static std::string NumberPlaceholders(std::string_view sql);

  private:
    void Open();
    void Close();
    const std::string& Prepared(std::string_view sql);
    [[noreturn]] void Fail(const std::string& what);

    std::string _conninfo;
    pg_conn* _conn = nullptr;
    std::map<std::string, std::string, std::less<>> _statements;  // SQL → prepared name
};

}  // namespace online
