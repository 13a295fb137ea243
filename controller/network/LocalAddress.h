#pragma once

#include <string>

#include "controller/network/ListenAddress.h"

namespace controller {

// The address phones type or scan to reach the server: the listening address
// itself, or when listening on all interfaces the first up, non-loopback IPv4
// address of this machine (loopback when there is none).
class LocalAddress {
  public:
    static std::string HostFor(const ListenAddress& listen);
    // "http://HOST:PORT/".
    static std::string UrlFor(const ListenAddress& listen, int boundPort);
};

}  // namespace controller
