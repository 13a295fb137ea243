#pragma once

#include <string>
#include <string_view>

namespace controller {

// The secret a phone keeps in its page storage and presents on every connection.
// It is 256 random bits written as 64 lower-case hex digits. The player's uuid is
// derived from it one way, so the game and the other phones only ever see the
// uuid; the token itself is never logged, shown or sent to another device.
class AccountToken {
  public:
    static constexpr size_t c_hexLength = 64;

    // A fresh token from the system's cryptographic random source.
    static std::string Generate();
    // True for exactly 64 lower-case hex digits.
    static bool IsWellFormed(std::string_view token);
    // The player uuid of a well-formed token ("xxxxxxxx-xxxx-5xxx-yxxx-xxxxxxxxxxxx",
    // from SHA-256 of a domain tag and the token).
    static std::string DeriveUuid(std::string_view token);
};

}  // namespace controller
