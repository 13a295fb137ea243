#pragma once

#include <cstdint>

namespace game {

// Maps any integer onto 0..count-1 the way the lobby browses: -1 is the last
// item, count is the first. count must be at least 1.
inline int WrapIndex(int64_t input, int count) {
    const int64_t n = count;
    return static_cast<int>(((input % n) + n) % n);
}

}  // namespace game
