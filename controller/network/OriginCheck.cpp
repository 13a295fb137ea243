/*
 * Decides on an upgrade by two tests on the header texts: the Origin after its scheme must equal
 * the Host exactly, port included, and the Host must name localhost or an IPv4 literal.
 */
#include "controller/network/OriginCheck.h"

#include <arpa/inet.h>

#include <string>

namespace controller {

namespace {

bool IsOwnHostName(std::string_view authority) {
    const size_t colon = authority.rfind(':');
    const std::string_view name = authority.substr(0, colon);
    if (colon != std::string_view::npos) {
        const std::string_view port = authority.substr(colon + 1);
        // These tests run before std::stoi, which would throw on an empty or non-numeric text;
        // five digits, at most 99999, fit an int.
        if (port.empty() || port.size() > 5 ||
            port.find_first_not_of("0123456789") != std::string_view::npos ||
            std::stoi(std::string(port)) > 65535) {
            return false;
        }
    }
    if (name == "localhost") {
        return true;
    }
    in_addr parsed{};
    return inet_pton(AF_INET, std::string(name).c_str(), &parsed) == 1;
}

}  // namespace

bool OriginCheck::IsAllowed(std::string_view origin, std::string_view host) {
    constexpr std::string_view c_scheme = "http://";
    if (host.empty() || origin.substr(0, c_scheme.size()) != c_scheme) {
        return false;
    }
    const std::string_view authority = origin.substr(c_scheme.size());
    return authority == host && IsOwnHostName(host);
}

}  // namespace controller
