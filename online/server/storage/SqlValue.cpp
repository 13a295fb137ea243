/*
 * Reads a value as the type the caller asks for, falling back to zero or an empty text instead of
 * throwing when the stored type does not fit.
 */
#include "online/server/storage/SqlValue.h"

namespace online {

int64_t SqlValue::Int() const {
    if (const auto* i = std::get_if<int64_t>(&_value)) {
        return *i;
    }
    if (const auto* d = std::get_if<double>(&_value)) {
        // The cast drops the fraction: 2.9 reads as 2, -2.9 as -2.
        return static_cast<int64_t>(*d);
    }
    return 0;
}

double SqlValue::Double() const {
    if (const auto* d = std::get_if<double>(&_value)) {
        return *d;
    }
    if (const auto* i = std::get_if<int64_t>(&_value)) {
        return static_cast<double>(*i);
    }
    return 0.0;
}

const std::string& SqlValue::Text() const {
    // Static, so the returned reference outlives the call. Numbers also read as this empty text;
    // they are not formatted.
    static const std::string empty;
    const auto* text = std::get_if<std::string>(&_value);
    return text != nullptr ? *text : empty;
}

}  // namespace online
