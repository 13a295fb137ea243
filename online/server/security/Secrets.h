#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace online {

// Console secrets and public ids. A secret is 256 random bits as 64 lower-case
// hex digits; the service keeps only its SHA-256, so a copy of the database lets
// nobody act as a console. Secrets are never logged.
class Secrets {
  public:
    static constexpr size_t c_secretHexLength = 64;

    // n random bytes from the system's cryptographic source, as hex.
    static std::string RandomHex(size_t bytes);
    static std::string NewSecret() { return RandomHex(c_secretHexLength / 2); }
    static bool IsWellFormedSecret(std::string_view text);
    static std::string Sha256Hex(std::string_view text);
    // Equal texts, compared in a time that does not depend on where they differ.
    static bool ConstantTimeEquals(std::string_view a, std::string_view b);
};

}  // namespace online
