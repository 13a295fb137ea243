#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Base64 with the standard alphabet and padding, on one line.
class Base64 {
  public:
    static std::string Encode(std::span<const uint8_t> bytes);

    // Strict: the length is a multiple of 4, only alphabet characters, '=' only as
    // the last one or two characters; whitespace and line breaks are refused.
    // False with a reason in `error`.
    static bool Decode(std::string_view text, std::vector<uint8_t>& out, std::string& error);
};

}  // namespace game
