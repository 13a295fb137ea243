#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace controller {

// Where the phone server listens: an IPv4 address (or "localhost") and a TCP port,
// written "ADDR:PORT" on the command line (--listen). Port 0 asks the system for a
// free port (tests).
struct ListenAddress {
    static constexpr int c_defaultPort = 8765;

    std::string host = "0.0.0.0";
    int port = c_defaultPort;

    // "ADDR:PORT", ":PORT" (all interfaces) or "ADDR" (default port); none when
    // malformed.
    static std::optional<ListenAddress> Parse(std::string_view text);
    // From the command line's parts: an empty host is every interface, no port
    // the default one; none when the host is not an IPv4 address or "localhost".
    static std::optional<ListenAddress> FromParts(std::string_view host, std::optional<int> port);
    // The IPv4 address to bind ("localhost" is 127.0.0.1).
    std::string BindHost() const { return host == "localhost" ? "127.0.0.1" : host; }
    // "ADDR:PORT" as bound ("127.0.0.1:8765").
    std::string ToText() const;
    bool IsAllInterfaces() const { return host == "0.0.0.0"; }
};

}  // namespace controller
