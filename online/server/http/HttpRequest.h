#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace online {

// One request as the API handlers see it: the body is read whole (never beyond
// the size limit) before a handler runs.
struct HttpRequest {
    std::string method;
    std::string path;                          // decoded, without the query
    std::map<std::string, std::string> query;  // decoded; the first of repeated names
    std::string body;
    std::string remoteAddress;
    std::function<std::optional<std::string>(std::string_view)> header;  // by name, any case

    std::optional<std::string> Query(const std::string& name) const {
        auto it = query.find(name);
        return it != query.end() ? std::optional<std::string>(it->second) : std::nullopt;
    }
    std::optional<std::string> Header(std::string_view name) const {
        return header ? header(name) : std::nullopt;
    }
};

// Splits "a=1&b=two%20words" into decoded names and values (the first of a
// repeated name wins); '+' reads as a space.
std::map<std::string, std::string> ParseQuery(std::string_view text);

}  // namespace online
