/*
 * Makes account tokens, checks their form and turns them into player uuids. Random bytes and
 * digest bytes go through the same lower-case hex writer, so a generated token passes the form
 * check.
 */
#include "controller/network/AccountToken.h"

#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <stdexcept>

namespace controller {

namespace {

constexpr char c_hexDigits[] = "0123456789abcdef";
// Part of the hashed input: changing one character gives every existing token a different uuid.
constexpr std::string_view c_uuidDomain = "splitslope-account-v1:";

std::string ToHex(const unsigned char* bytes, size_t count) {
    std::string text;
    text.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        // High half first: the byte 0xa7 becomes "a7".
        text.push_back(c_hexDigits[bytes[i] >> 4]);
        text.push_back(c_hexDigits[bytes[i] & 0x0f]);
    }
    return text;
}

}  // namespace

std::string AccountToken::Generate() {
    std::array<unsigned char, c_hexLength / 2> bytes{};
    // On failure the array may still hold its zeros, so this throws instead of handing out a
    // guessable token.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw std::runtime_error("no cryptographic random source for account tokens");
    }
    return ToHex(bytes.data(), bytes.size());
}

bool AccountToken::IsWellFormed(std::string_view token) {
    if (token.size() != c_hexLength) {
        return false;
    }
    for (char c : token) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

std::string AccountToken::DeriveUuid(std::string_view token) {
    std::string input(c_uuidDomain);
    input.append(token);
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(input.data()), input.size(), digest.data());
    // Name-based uuid layout: version 5 nibble, RFC 4122 variant bits.
    digest[6] = static_cast<unsigned char>((digest[6] & 0x0f) | 0x50);
    // Keeps the low six bits and sets the top two to 10, so the fourth group starts with 8, 9, a
    // or b: 0xff becomes 0xbf.
    digest[8] = static_cast<unsigned char>((digest[8] & 0x3f) | 0x80);
    // Half of the 32-byte digest is used: 16 bytes give the 32 digits that are cut into groups of
    // 8, 4, 4, 4 and 12.
    const std::string hex = ToHex(digest.data(), 16);
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) +
           "-" + hex.substr(20, 12);
}

}  // namespace controller
