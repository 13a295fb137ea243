#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace online {

// One value passed to or read from the database: null, a whole number, a number
// or a text. Every value from outside reaches SQL only as one of these, bound to a
// placeholder, never as part of the statement's text.
class SqlValue {
  public:
    SqlValue() = default;
    SqlValue(std::nullptr_t) {}
    template <std::integral T>
    SqlValue(T value) : _value(static_cast<int64_t>(value)) {}
    SqlValue(double value) : _value(value) {}
    SqlValue(std::string value) : _value(std::move(value)) {}
    SqlValue(std::string_view value) : _value(std::string(value)) {}
    SqlValue(const char* value) : _value(std::string(value)) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(_value); }
    bool IsInt() const { return std::holds_alternative<int64_t>(_value); }
    bool IsDouble() const { return std::holds_alternative<double>(_value); }
    bool IsText() const { return std::holds_alternative<std::string>(_value); }

    // Numbers convert between each other; a null reads as 0 or "".
    int64_t Int() const;
    double Double() const;
    const std::string& Text() const;

  private:
    std::variant<std::monostate, int64_t, double, std::string> _value;
};

using SqlParams = std::vector<SqlValue>;
using SqlRow = std::vector<SqlValue>;

// The rows a statement returned, in order.
struct SqlResult {
    std::vector<SqlRow> rows;

    bool Empty() const { return rows.empty(); }
    const SqlRow& Row(size_t i = 0) const { return rows.at(i); }
};

}  // namespace online
