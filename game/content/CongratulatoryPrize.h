#pragma once

#include <string>

#include "game/content/Unlockable.h"

namespace game {

// What a player gets at the end of a cup when there was nothing to win: a message
// shown like a prize that unlocks nothing (no key).
class CongratulatoryPrize : public IUnlockable {
  public:
    // lastPlace: the player ranked too low for prizes; noMoreLoot: there is nothing left to win.
    enum class CongratulationType { lastPlace = 0, noMoreLoot = 1 };

    CongratulatoryPrize(CongratulationType type, std::string message)
        : _type(type), _message(std::move(message)) {}

    CongratulationType PrizeType() const { return _type; }
    std::string UnlockMessage() const override { return _message; }
    std::string UnlockKey() const override { return {}; }
    UnlockType UnlockMethod() const override { return UnlockType::Loot; }

    // "Pretty good! But, you need to score higher than <4th> place to earn prizes", the
    // placement in red (rank 1 to 3: "1st".."3rd", any other "4th").
    static std::string LastPlaceMessage(int rank);
    // "Congratulations! You have unlocked all prizes from this tournament".
    static std::string NoMoreLootMessage();

  private:
    CongratulationType _type;
    std::string _message;
};

}  // namespace game
