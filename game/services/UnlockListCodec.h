#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

// The stored form of a player's unlock keys: the keys joined with "-", as ASCII
// bytes compressed with raw DEFLATE and then Base64-encoded on one line.
class UnlockListCodec {
  public:
    // Stored texts and their inflated lists are refused beyond these sizes.
    static constexpr size_t c_maxStoredTextBytes = 64 * 1024;
    static constexpr size_t c_maxListBytes = 64 * 1024;

    static std::string Encode(const std::vector<std::string>& keys);
    // The keys of a stored text (empty parts dropped). False with a reason for a
    // text that is too long, not Base64, not a DEFLATE stream or not ASCII.
    static bool Decode(std::string_view text, std::vector<std::string>& keys, std::string& error);
};

}  // namespace game
