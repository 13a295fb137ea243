#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace game {

// Raw DEFLATE streams (no zlib or gzip wrapper), as ghosts and stored progress
// travel. Inflating is bounded: input from other players can never make it
// allocate more than the caller's limit.
class RawDeflate {
  public:
    static std::vector<uint8_t> Compress(std::span<const uint8_t> bytes, int level = 9);

    // Inflates into `out`, whose size never exceeds maxOutputBytes. False with a
    // reason in `error` for a bad stream or output beyond the limit.
    static bool Inflate(std::span<const uint8_t> compressed, size_t maxOutputBytes, std::vector<uint8_t>& out,
                        std::string& error);
};

}  // namespace game
