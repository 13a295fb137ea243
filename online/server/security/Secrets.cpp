/*
 * Creates secrets from OpenSSL's random source and hashes and compares them as lower-case hex
 * text.
 */
#include "online/server/security/Secrets.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <stdexcept>
#include <vector>

namespace online {
namespace {

std::string Hex(const unsigned char* bytes, size_t n) {
    static constexpr char c_digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        // The high half of the byte comes first, so 0xaf becomes "af".
        text += c_digits[bytes[i] >> 4];
        text += c_digits[bytes[i] & 0x0f];
    }
    return text;
}

}  // namespace

std::string Secrets::RandomHex(size_t bytes) {
    std::vector<unsigned char> random(bytes);
    // Any result but 1 means the buffer cannot be used as random data, so no secret is made from
    // it.
    if (RAND_bytes(random.data(), static_cast<int>(random.size())) != 1) {
        throw std::runtime_error("the system's random source failed");
    }
    return Hex(random.data(), random.size());
}

bool Secrets::IsWellFormedSecret(std::string_view text) {
    if (text.size() != c_secretHexLength) {
        return false;
    }
    for (char c : text) {
        // Upper case is refused because Hex() writes lower case, and the same digits in another
        // case would hash differently.
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

std::string Secrets::Sha256Hex(std::string_view text) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data());
    return Hex(digest.data(), digest.size());
}

bool Secrets::ConstantTimeEquals(std::string_view a, std::string_view b) {
    // Compare digests, so the time depends on neither text's length either.
    const std::string da = Sha256Hex(a);
    const std::string db = Sha256Hex(b);
    // Both digests are 64 characters long, so da.size() fits either one, and CRYPTO_memcmp does
    // not stop at the first difference.
    return CRYPTO_memcmp(da.data(), db.data(), da.size()) == 0;
}

}  // namespace online
