/*
 * Holds the fixed table that ties physical inputs to buttons and on-screen labels for each layout.
 * Find looks up a single input for a layout, and All hands out the whole table, so input handling
 * and help texts can draw on the same rows.
 */
#include "controller/local/LocalBindings.h"

#include <iterator>

namespace controller {
namespace {

using B = LocalButton;
using L = LocalLayout;

// An input appears once per layout, since Find stops at the first match; a button may fill several
// rows. The trailing false on the stick rows clears `joins`, so a drifting stick cannot bring a
// pad into the game.
constexpr LocalBindings::Binding c_bindings[] = {
    // Keyboard, right hand: arrows and the keys around them.
    {L::Keyboard1, "Left", B::Left, "Left"},
    {L::Keyboard1, "Right", B::Right, "Right"},
    {L::Keyboard1, "Up", B::Up, "Up"},
    {L::Keyboard1, "Down", B::Down, "Down"},
    {L::Keyboard1, "Return", B::Confirm, "Enter"},
    {L::Keyboard1, "Right Ctrl", B::Confirm, "Right Ctrl"},
    {L::Keyboard1, "Right Shift", B::Trick, "Right Shift"},
    {L::Keyboard1, "Backspace", B::Back, "Backspace"},
    {L::Keyboard1, "Escape", B::Pause, "Esc"},
    // Keyboard, left hand.
    {L::Keyboard2, "A", B::Left, "A"},
    {L::Keyboard2, "D", B::Right, "D"},
    {L::Keyboard2, "W", B::Up, "W"},
    {L::Keyboard2, "S", B::Down, "S"},
    {L::Keyboard2, "Space", B::Confirm, "Space"},
    {L::Keyboard2, "Left Shift", B::Trick, "Left Shift"},
    {L::Keyboard2, "Tab", B::Back, "Tab"},
    {L::Keyboard2, "Q", B::Back, "Q"},
    {L::Keyboard2, "E", B::Pause, "E"},
    // Gamepad: d-pad or left stick, A jump and confirm, X trick, B back, Start pause.
    {L::Gamepad, "dpleft", B::Left, "D-pad left"},
    {L::Gamepad, "leftx-", B::Left, "Stick left", false},
    {L::Gamepad, "dpright", B::Right, "D-pad right"},
    {L::Gamepad, "leftx+", B::Right, "Stick right", false},
    {L::Gamepad, "dpup", B::Up, "D-pad up"},
    {L::Gamepad, "lefty-", B::Up, "Stick up", false},
    {L::Gamepad, "dpdown", B::Down, "D-pad down"},
    {L::Gamepad, "lefty+", B::Down, "Stick down", false},
    {L::Gamepad, "a", B::Confirm, "A"},
    {L::Gamepad, "x", B::Trick, "X"},
    {L::Gamepad, "b", B::Back, "B"},
    {L::Gamepad, "start", B::Pause, "Start"},
};

}  // namespace

// Names are compared exactly, including case: "A" is a key of Keyboard2, "a" a gamepad button. The
// returned pointer refers to the static table, so callers may keep it and must not free it.
const LocalBindings::Binding* LocalBindings::Find(LocalLayout layout, std::string_view input) {
    for (const Binding& binding : c_bindings) {
        if (binding.layout == layout && binding.input == input) {
            return &binding;
        }
    }
    return nullptr;
}

std::span<const LocalBindings::Binding> LocalBindings::All() {
    return {std::begin(c_bindings), std::end(c_bindings)};
}

}  // namespace controller
