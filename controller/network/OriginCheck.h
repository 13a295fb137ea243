#pragma once

#include <string_view>

namespace controller {

// Whether a WebSocket upgrade comes from our own controller page: the Origin
// header must be "http://" + the Host header the request was sent to, and that
// host must be an IPv4 literal or "localhost". Pages of other sites (also
// through a name that resolves to this machine) cannot open a controller
// connection.
class OriginCheck {
  public:
    static bool IsAllowed(std::string_view origin, std::string_view host);
};

}  // namespace controller
