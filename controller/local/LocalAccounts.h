#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "controller/local/LocalButton.h"

namespace controller {

// The accounts local controllers play as: "Keyboard 1", "Keyboard 2" and "Gamepad N",
// each with a fixed token, so a player keeps the same progress from run to run. The
// screens tell from a player's account which controller the player holds.
class LocalAccounts {
  public:
    // Gamepads numbered past this are taken for phones (no screen needs more).
    static constexpr int c_maxGamepadNumber = 16;

    // The account's token (64 hex digits); its uuid is derived as every account's is.
    static std::string TokenFor(LocalLayout layout, int number);
    // The layout whose account has this uuid; none for every other account (a phone's).
    static std::optional<LocalLayout> LayoutOf(std::string_view uuid);
};

}  // namespace controller
