/*
 * Turns bytes into Base64 text and back with OpenSSL's block functions. Both directions walk the
 * input in chunks that hold a whole number of groups (3 bytes, 4 characters), so the results can
 * simply be joined. Decode checks length and characters itself before the decoder sees them, then
 * cuts off the bytes that stand for padding.
 */
#include "game/services/Base64.h"

#include <openssl/evp.h>
#include <algorithm>

namespace game {
namespace {

// OpenSSL counts in int; long inputs go through in whole blocks of this size.
constexpr size_t c_chunkBytes = 3 * 1024 * 1024;
constexpr size_t c_chunkChars = c_chunkBytes / 3 * 4;

bool IsAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::string Base64::Encode(std::span<const uint8_t> bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t start = 0; start < bytes.size(); start += c_chunkBytes) {
        const size_t n = std::min(c_chunkBytes, bytes.size() - start);
        // Three bytes, or a shorter rest, become four characters; the extra one holds the NUL that
        // EVP_EncodeBlock writes after them and that the append leaves out.
        std::string block((n + 2) / 3 * 4 + 1, '\0');
        const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(block.data()),
                                            bytes.data() + start, static_cast<int>(n));
        text.append(block.data(), static_cast<size_t>(written));
    }
    return text;
}

bool Base64::Decode(std::string_view text, std::vector<uint8_t>& out, std::string& error) {
    out.clear();
    if (text.size() % 4 != 0) {
        error = "length " + std::to_string(text.size()) + " is not a multiple of 4";
        return false;
    }
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') {
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    }
    const size_t dataChars = text.size() - padding;
    for (size_t i = 0; i < dataChars; ++i) {
        // A '=' before the counted padding fails here too: "A===" has padding 2 and stops at
        // position 1.
        if (!IsAlphabet(text[i])) {
            error = "invalid character at position " + std::to_string(i);
            return false;
        }
    }
    out.reserve(text.size() / 4 * 3);
    for (size_t start = 0; start < text.size(); start += c_chunkChars) {
        const size_t n = std::min(c_chunkChars, text.size() - start);
        std::vector<uint8_t> block(n / 4 * 3);
        const int decoded = EVP_DecodeBlock(
            block.data(), reinterpret_cast<const unsigned char*>(text.data() + start), static_cast<int>(n));
        if (decoded < 0) {
            out.clear();
            error = "undecodable block";
            return false;
        }
        // "TQ==" decodes to 3 bytes here, of which the resize below keeps 1.
        out.insert(out.end(), block.begin(), block.begin() + decoded);
    }
    // The decoder counts the padding as zero bytes.
    out.resize(out.size() - padding);
    return true;
}

}  // namespace game
