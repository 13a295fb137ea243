#pragma once

namespace controller {

// The few buttons every local controller has, whatever carries them: a half of
// the keyboard or a gamepad. What a button sends depends on the view the game
// shows that player (LocalControlTable).
enum class LocalButton {
    Left,
    Right,
    Up,
    Down,
    Confirm,  // jump while riding
    Trick,
    Back,
    Pause,
};

// The ways to hold a local controller: two players share the keyboard, every
// gamepad is one player.
enum class LocalLayout {
    Keyboard1,
    Keyboard2,
    Gamepad,
};

}  // namespace controller
