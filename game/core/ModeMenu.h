#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/ControllerIds.h"

namespace game {

class GameModeConfig;

// The mode menu: each control of the master's phone page and the mode it selects, and
// what the phone is told to offer.
namespace ModeMenu {

struct Choice {
    const char* control;
    const char* mode;
};

// In the menu's order.
inline constexpr std::array<Choice, 4> c_choices{{
    {ControllerIds::c_btnModeSingleRace, ControllerIds::c_modeSingleRace},
    {ControllerIds::c_btnModeCup, ControllerIds::c_modeCup},
    {ControllerIds::c_btnModeTutorial, ControllerIds::c_modeTutorial},
    {ControllerIds::c_btnModeTimeattack, ControllerIds::c_modeTimeattack},
}};

// The control that selects a mode, or null for a name the menu does not offer.
const char* ControlOf(std::string_view mode);
// The mode a control selects, or null.
const char* ModeOf(std::string_view control);

// The phone's "modes" member: a JSON array of the choices whose mode the mode list has, in
// the menu's order, [{"control": "button_mode_single_race", "mode": "single_race_mode"}, ...];
// a mode whose configuration cannot make it carries "unavailable" with the reason.
std::string Offer(const std::vector<std::shared_ptr<const GameModeConfig>>& configs);

}  // namespace ModeMenu
}  // namespace game
