#pragma once

#include <string>

namespace controller {

// A player account the service has seen on this console.
struct AccountRecord {
    std::string uuid;
    std::string nickname;
    std::string countryCode;  // ISO 3166-1 alpha-2, lower case ("de")
};

}  // namespace controller
