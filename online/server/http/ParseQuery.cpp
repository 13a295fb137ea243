/*
 * Turns a raw query string into a map by cutting it at each '&' and decoding names and values
 * separately, so an encoded '&' or '=' stays part of its text.
 */
#include <civetweb.h>

#include <vector>

#include "online/server/http/HttpRequest.h"

namespace online {
namespace {

std::string Decode(std::string_view text) {
    const std::string source(text);
    // One byte more than the source leaves room for the terminating null when nothing gets
    // shorter.
    std::vector<char> decoded(source.size() + 1);
    const int n = mg_url_decode(source.c_str(), static_cast<int>(source.size()), decoded.data(),
                                static_cast<int>(decoded.size()), 1);
    return n < 0 ? std::string() : std::string(decoded.data(), static_cast<size_t>(n));
}

}  // namespace

std::map<std::string, std::string> ParseQuery(std::string_view text) {
    std::map<std::string, std::string> query;
    while (!text.empty()) {
        const size_t end = std::min(text.find('&'), text.size());
        const std::string_view pair = text.substr(0, end);
        text = end < text.size() ? text.substr(end + 1) : std::string_view();
        if (pair.empty()) {
            continue;
        }
        const size_t equals = pair.find('=');
        // Without '=' the whole pair is the name: "a&b=1" gives "a" an empty value.
        const std::string name = Decode(pair.substr(0, equals));
        const std::string value =
            equals == std::string_view::npos ? std::string() : Decode(pair.substr(equals + 1));
        query.emplace(name, value);
    }
    return query;
}

}  // namespace online
