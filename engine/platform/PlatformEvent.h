#pragma once

#include <string>

#include <glm/glm.hpp>

namespace engine {

// A raw event from the window, keyboard or a gamepad, queued for the main
// loop's "drain platform events" step. Keys carry the physical key's name
// ("A", "Left", "Space", "Return"); gamepad buttons and axes their standard
// names ("a", "b", "dpleft", "leftx", ...).
struct PlatformEvent {
    enum class Type {
        Quit,
        WindowResized,
        KeyDown,
        KeyUp,
        GamepadAdded,
        GamepadRemoved,
        GamepadButtonDown,
        GamepadButtonUp,
        GamepadAxis,
    };

    Type type = Type::Quit;
    int device = -1;      // gamepad instance id; -1 for keyboard and window
    int code = 0;         // key scancode, button or axis number
    std::string name;     // key, button or axis name
    float value = 0.0f;   // axis position -1..1
    bool repeat = false;  // key held down and repeating
    glm::ivec2 size{0};   // new window size in pixels
};

}  // namespace engine
