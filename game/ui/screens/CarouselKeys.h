#pragma once

namespace game {

// The keys of a looping carousel of n items run from -2 to n + 1: the last two
// items are repeated before the first and the first two after the last, so a
// step past either end slides to a copy before settling on the real card.
struct CarouselKeys {
    static constexpr int c_firstKey = -2;
    static int LastKey(int n) { return n + 1; }
    static int CardCount(int n) { return n + 4; }
    // The item shown under key k.
    static int ItemForKey(int key, int n) { return n > 0 ? ((key + 5 * n) % n + n) % n : 0; }
};

}  // namespace game
