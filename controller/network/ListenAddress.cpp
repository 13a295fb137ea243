/*
 * Turns listening text into a host and port and back. Parse splits at the last colon, checks the
 * port, then the host, and a failure yields no address at all; FromParts rebuilds the text form
 * and goes through the same checks.
 */
#include "controller/network/ListenAddress.h"

#include <arpa/inet.h>

#include <charconv>

namespace controller {

std::optional<ListenAddress> ListenAddress::Parse(std::string_view text) {
    ListenAddress address;
    std::string_view host = text;
    const size_t colon = text.rfind(':');
    if (colon != std::string_view::npos) {
        host = text.substr(0, colon);
        const std::string_view portText = text.substr(colon + 1);
        int port = -1;
        const auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
        // from_chars stops at the first non-digit without an error, so "80x" is refused because
        // end falls short; "65536" and "-1" parse and then fail the range.
        if (portText.empty() || error != std::errc() || end != portText.data() + portText.size() ||
            port < 0 || port > 65535) {
            return std::nullopt;
        }
        address.port = port;
    }
    if (host.empty()) {
        host = "0.0.0.0";
    }
    if (host != "localhost") {
        in_addr parsed{};
        // inet_pton reads up to a terminating zero, which a string_view need not have.
        const std::string hostText(host);
        if (inet_pton(AF_INET, hostText.c_str(), &parsed) != 1) {
            return std::nullopt;
        }
    }
    address.host = std::string(host);
    return address;
}

std::optional<ListenAddress> ListenAddress::FromParts(std::string_view host, std::optional<int> port) {
    return Parse(std::string(host) + ":" + std::to_string(port.value_or(c_defaultPort)));
}

std::string ListenAddress::ToText() const {
    return BindHost() + ":" + std::to_string(port);
}

}  // namespace controller
