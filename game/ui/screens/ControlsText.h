#pragma once

#include <string>

#include "game/ui/screens/ControlsHelp.h"

namespace game {

// The sentences the screens use to tell players their controls, each a translation
// with its English fallback, the keys filled in from the local controllers' tables.
// Phones show their own buttons, so for a phone player the texts point at the phone.
namespace ControlsText {

// The title's table of keys: the left column names the actions, one column a kind
// of local controller ("Keyboard 1" above its keys). Lines match across columns.
std::string ActionsColumn();
std::string LayoutColumn(controller::LocalLayout layout);
// "HOW TO JOIN", then "press any key or button of your controller".
std::string JoinHeading();
// Under the title: how to join before anyone has, then who starts and how
// ("Keyboard 1: press Enter to start").
std::string StartPrompt(bool anyoneJoined, DeviceKind master, const std::string& masterName);

// Above the master on the mode menu: "chooses on the phone:" or "chooses:" (a local
// controller's name says what it is).
std::string ModeChooserLabel(DeviceKind master);
// The mode menu's keys for a local master ("↑/↓ move   Enter choose   Backspace back");
// empty for a phone.
std::string ModeMenuKeys(DeviceKind master);

// A lobby card's lines for its player's controller.
struct LobbyCard {
    std::string riderLabel;  // "rider  ←/→"
    std::string boardLabel;  // "board  ↑/↓"
    std::string colourLine;  // "Right Shift  colour"
    std::string readyLine;   // "Enter  ready" (or "Backspace  not ready" once ready)
};
// What the player's choice lacks: nothing, or the rider, colour or board it has not won.
enum class LockedChoice { None, Rider, Colour, Board };
// With a locked choice the last line says how to pick another instead of how to ready.
LobbyCard LobbyCardFor(DeviceKind kind, bool ready, LockedChoice locked = LockedChoice::None);
// An empty seat: how to join with a phone (at the address when known, written
// without "http://", which browsers add), a keyboard half or a gamepad.
std::string FreeSeat(const std::string& phoneAddress);

// The track carousel's keys for a local master ("←/→ browse   Enter race   Backspace
// back"); empty for a phone.
std::string TrackMenuKeys(DeviceKind master);

// On the pause screen, for the player who paused: how to go on and, when that
// player may, which control to hold to leave the race.
std::string PauseHelp(DeviceKind pauser, const std::string& pauserName, bool mayLeave);

}  // namespace ControlsText

}  // namespace game
