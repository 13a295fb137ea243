#include "controller/network/Nickname.h"

#include <cstdint>

namespace controller {

namespace {

// Decodes one UTF-8 sequence at text[i]; returns its length, 0 when invalid.
size_t DecodeUtf8(std::string_view text, size_t i, uint32_t& codePoint) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if ((lead & 0xe0) == 0xc0) {
        length = 2;
        codePoint = lead & 0x1f;
    } else if ((lead & 0xf0) == 0xe0) {
        length = 3;
        codePoint = lead & 0x0f;
    } else if ((lead & 0xf8) == 0xf0) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (i + length > text.size()) {
        return 0;
    }
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xc0) != 0x80) {
            return 0;
        }
        codePoint = (codePoint << 6) | (byte(i + k) & 0x3f);
    }
    static constexpr uint32_t c_minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < c_minimum[length] || codePoint > 0x10ffff ||
        (codePoint >= 0xd800 && codePoint <= 0xdfff)) {
        return 0;
    }
    return length;
}

bool IsSpace(uint32_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0xa0 || c == 0x3000;
}

bool IsControl(uint32_t c) {
    // C0, DEL, C1, and the bidirectional overrides and zero-width marks that can
    // make a name look like another one.
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || (c >= 0x200b && c <= 0x200f) ||
           (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069) || c == 0xfeff;
}

}  // namespace

std::string Nickname::Clean(std::string_view raw) {
    std::string result;
    size_t count = 0;
    bool pendingSpace = false;
    for (size_t i = 0; i < raw.size() && count < c_maxLength;) {
        uint32_t c = 0;
        const size_t length = DecodeUtf8(raw, i, c);
        if (length == 0) {
            ++i;
            continue;
        }
        const std::string_view sequence = raw.substr(i, length);
        i += length;
        if (IsSpace(c)) {
            pendingSpace = !result.empty();
            continue;
        }
        if (IsControl(c)) {
            continue;
        }
        if (pendingSpace) {
            if (count + 1 >= c_maxLength) {
                break;
            }
            result.push_back(' ');
            ++count;
            pendingSpace = false;
        }
        result.append(sequence);
        ++count;
    }
    return result;
}

}  // namespace controller
