#include "controller/network/Nickname.h"

#include <utf8cpp/utf8.h>

#include <cstdint>

namespace controller {

namespace {

// What invalid UTF-8 becomes before the name is read; dropped like a control.
constexpr uint32_t c_replacement = 0xfffd;

bool IsSpace(uint32_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0xa0 || c == 0x3000;
}

bool IsControl(uint32_t c) {
    // C0, DEL, C1, and the bidirectional overrides and zero-width marks that can
    // make a name look like another one.
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || (c >= 0x200b && c <= 0x200f) ||
           (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069) || c == 0xfeff || c == c_replacement;
}

}  // namespace

std::string Nickname::Clean(std::string_view raw) {
    // Every invalid sequence (bad lead, truncated, overlong, surrogate) becomes one
    // replacement mark, so what follows decodes only valid UTF-8.
    const std::string valid = utf8::replace_invalid(raw, c_replacement);
    std::string result;
    size_t count = 0;
    bool pendingSpace = false;
    for (auto it = valid.begin(); it != valid.end() && count < c_maxLength;) {
        const auto start = it;
        const uint32_t c = utf8::unchecked::next(it);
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
        result.append(start, it);
        ++count;
    }
    return result;
}

}  // namespace controller
