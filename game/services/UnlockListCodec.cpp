/*
 * Packs a list of unlock keys into one line of text and unpacks it again. Decode undoes the steps
 * of Encode in reverse order, checking sizes and each layer's result, and returns at the first
 * failure with the reason in error and no keys.
 */
#include "game/services/UnlockListCodec.h"

#include <cstdint>

#include "game/services/Base64.h"
#include "game/services/RawDeflate.h"

namespace game {

std::string UnlockListCodec::Encode(const std::vector<std::string>& keys) {
    std::string joined;
    for (const std::string& key : keys) {
        if (!joined.empty()) {
            joined += '-';
        }
        // A key must not contain the separator: "a-b" would come back as the two keys "a" and "b".
        joined += key;
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(joined.data());
    return Base64::Encode(RawDeflate::Compress(std::span<const uint8_t>(bytes, joined.size())));
}

bool UnlockListCodec::Decode(std::string_view text, std::vector<std::string>& keys, std::string& error) {
    keys.clear();
    if (text.size() > c_maxStoredTextBytes) {
        error = "stored unlock list is too long (" + std::to_string(text.size()) + " bytes)";
        return false;
    }
    // An empty text is a valid list without keys, not an error.
    if (text.empty()) {
        return true;
    }
    std::vector<uint8_t> compressed;
    if (!Base64::Decode(text, compressed, error)) {
        error = "stored unlock list is not Base64: " + error;
        return false;
    }
    std::vector<uint8_t> list;
    if (!RawDeflate::Inflate(compressed, c_maxListBytes, list, error)) {
        error = "stored unlock list does not inflate: " + error;
        return false;
    }
    std::string current;
    for (uint8_t byte : list) {
        if (byte < 0x20 || byte > 0x7e) {
            error = "stored unlock list holds a byte that is not printable ASCII";
            // Keys split off before the bad byte are dropped too, so a caller never sees a partial
            // list.
            keys.clear();
            return false;
        }
        if (byte == '-') {
            if (!current.empty()) {
                keys.push_back(std::move(current));
            }
            // A moved-from string has an unspecified value, so it is emptied before the next key
            // is gathered.
            current.clear();
        } else {
            current += static_cast<char>(byte);
        }
    }
    if (!current.empty()) {
        keys.push_back(std::move(current));
    }
    return true;
}

}  // namespace game
