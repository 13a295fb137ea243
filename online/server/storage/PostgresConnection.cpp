#include "online/server/storage/PostgresConnection.h"

#include <libpq-fe.h>

#include <charconv>
#include <memory>
#include <vector>

#include "online/server/storage/StorageError.h"

namespace online {
namespace {

// Type numbers of the PostgreSQL catalogue (pg_type) the service reads back.
constexpr Oid c_bool = 16;
constexpr Oid c_int8 = 20;
constexpr Oid c_int2 = 21;
constexpr Oid c_int4 = 23;
constexpr Oid c_float4 = 700;
constexpr Oid c_float8 = 701;
constexpr Oid c_numeric = 1700;

struct ResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

std::string ToText(const SqlValue& value) {
    if (value.IsInt()) {
        return std::to_string(value.Int());
    }
    if (value.IsDouble()) {
        char buffer[32];
        const auto written = std::to_chars(buffer, buffer + sizeof(buffer), value.Double());
        return std::string(buffer, written.ptr);
    }
    return value.Text();
}

SqlValue FromText(const char* text, int length, Oid type) {
    const std::string_view view(text, static_cast<size_t>(length));
    switch (type) {
        case c_int2:
        case c_int4:
        case c_int8: {
            int64_t number = 0;
            std::from_chars(view.data(), view.data() + view.size(), number);
            return SqlValue(number);
        }
        case c_float4:
        case c_float8:
        case c_numeric: {
            double number = 0;
            std::from_chars(view.data(), view.data() + view.size(), number);
            return SqlValue(number);
        }
        case c_bool:
            return SqlValue(int64_t{view == "t" ? 1 : 0});
        default:
            return SqlValue(std::string(view));
    }
}

}  // namespace

PostgresConnection::PostgresConnection(std::string conninfo) : _conninfo(std::move(conninfo)) {
    Open();
}

PostgresConnection::~PostgresConnection() {
    Close();
}

void PostgresConnection::Open() {
    _conn = PQconnectdb(_conninfo.c_str());
    if (PQstatus(_conn) != CONNECTION_OK) {
        // libpq's message names the host and the reason, never the password.
        const std::string error = _conn != nullptr ? PQerrorMessage(_conn) : "out of memory";
        Close();
        throw StorageError("cannot connect to PostgreSQL: " + error);
    }
    // Messages of the server stay in its own log, not on the service's output.
    ExecScript("SET client_min_messages = warning");
}

void PostgresConnection::Close() {
    PQfinish(_conn);
    _conn = nullptr;
    _statements.clear();
}

void PostgresConnection::Reopen() {
    Close();
    Open();
}

bool PostgresConnection::Healthy() const {
    return _conn != nullptr && PQstatus(_conn) == CONNECTION_OK;
}

void PostgresConnection::Fail(const std::string& what) {
    std::string error = _conn != nullptr ? PQerrorMessage(_conn) : "no connection";
    while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) {
        error.pop_back();
    }
    throw StorageError(what + ": " + error);
}

std::string PostgresConnection::NumberPlaceholders(std::string_view sql) {
    std::string numbered;
    numbered.reserve(sql.size() + 16);
    int next = 1;
    for (char c : sql) {
        if (c == '?') {
            numbered += '$';
            numbered += std::to_string(next++);
        } else {
            numbered += c;
        }
    }
    return numbered;
}

const std::string& PostgresConnection::Prepared(std::string_view sql) {
    if (auto it = _statements.find(sql); it != _statements.end()) {
        return it->second;
    }
    const std::string name = "s" + std::to_string(_statements.size() + 1);
    Result prepared(PQprepare(_conn, name.c_str(), NumberPlaceholders(sql).c_str(), 0, nullptr));
    if (PQresultStatus(prepared.get()) != PGRES_COMMAND_OK) {
        Fail("cannot prepare a statement");
    }
    return _statements.emplace(std::string(sql), name).first->second;
}

SqlResult PostgresConnection::Exec(std::string_view sql, const SqlParams& params) {
    if (!Healthy()) {
        Fail("statement on a lost connection");
    }
    const std::string& name = Prepared(sql);
    std::vector<std::string> texts;
    std::vector<const char*> values;
    texts.reserve(params.size());
    values.reserve(params.size());
    for (const SqlValue& value : params) {
        texts.push_back(ToText(value));
        values.push_back(value.IsNull() ? nullptr : texts.back().c_str());
    }
    Result result(PQexecPrepared(_conn, name.c_str(), static_cast<int>(values.size()), values.data(), nullptr,
                                 nullptr, 0));
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        Fail("statement failed");
    }
    SqlResult rows;
    const int count = PQntuples(result.get());
    const int columns = PQnfields(result.get());
    rows.rows.reserve(static_cast<size_t>(count));
    for (int r = 0; r < count; ++r) {
        SqlRow row;
        row.reserve(static_cast<size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            if (PQgetisnull(result.get(), r, c)) {
                row.emplace_back();
            } else {
                row.push_back(FromText(PQgetvalue(result.get(), r, c), PQgetlength(result.get(), r, c),
                                       PQftype(result.get(), c)));
            }
        }
        rows.rows.push_back(std::move(row));
    }
    return rows;
}

void PostgresConnection::ExecScript(std::string_view sql) {
    const std::string text(sql);
    Result result(PQexec(_conn, text.c_str()));
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        Fail("database script failed");
    }
}

}  // namespace online
