#pragma once

#include <string_view>

namespace game {

class IUnlockable;

// What a won item is, for those that present or list it.
enum class PrizeKind { Board, Character, Skin, Track, Congratulation, Other };

PrizeKind KindOfPrize(const IUnlockable& prize);
// "board", "character", "color", "track", "congratulation", "other".
std::string_view PrizeKindName(PrizeKind kind);

}  // namespace game
