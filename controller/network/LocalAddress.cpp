/*
 * Chooses the host that phones can reach and builds the page address from it, asking the system
 * for its interfaces when the server listens on all of them.
 */
#include "controller/network/LocalAddress.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace controller {

std::string LocalAddress::HostFor(const ListenAddress& listen) {
    if (!listen.IsAllInterfaces()) {
        return listen.BindHost();
    }
    std::string found = "127.0.0.1";
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return found;
    }
    for (ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        // An interface can have no address at all, so the null test must come before the family is
        // read.
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET ||
            (entry->ifa_flags & IFF_UP) == 0 || (entry->ifa_flags & IFF_LOOPBACK) != 0) {
            continue;
        }
        char text[INET_ADDRSTRLEN] = {};
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof(text)) != nullptr) {
            found = text;
            // The system's list order decides between several usable interfaces. Leaving by break
            // lets the list still be freed below.
            break;
        }
    }
    freeifaddrs(list);
    return found;
}

std::string LocalAddress::UrlFor(const ListenAddress& listen, int boundPort) {
    // Uses the bound port because the one in listen may be 0.
    return "http://" + HostFor(listen) + ":" + std::to_string(boundPort) + "/";
}

}  // namespace controller
