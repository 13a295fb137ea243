/*
 * Checks a parsed message step by step against the control message shape and a fixed list of
 * names, then builds a new object from the accepted values. A failed step returns nothing, with no
 * reason given.
 */
#include "controller/network/ControlMessage.h"

#include <algorithm>
#include <array>

namespace controller {

namespace {

// The size is written by hand and must follow the list. If it is larger than the number of names,
// the rest are empty views and "" counts as a known control; if smaller, the code does not
// compile.
constexpr std::array<std::string_view, 34> c_controls = {
    "button_left",
    "button_right",
    "button_jump",
    "button_trick",
    "button_reset",
    "button_pause",
    "button_unpause",
    "button_unpause2",
    "button_skip",
    "button_start_game",
    "button_mode_single_race",
    "button_mode_cup",
    "button_mode_tutorial",
    "button_mode_timeattack",
    "button_cupChangeLeft",
    "button_cupChangeRight",
    "button_confirmCup",
    "button_mapChangeLeft",
    "button_mapChangeRight",
    "button_confirmMap",
    "button_exitgame",
    "button_restart",
    "button_exitmode",
    "button_back",
    "button_back_cup",
    "button_lobbyBack",
    "button_ready",
    "button_unready",
    "button_brdChangeLeft",
    "button_brdChangeRight",
    "button_chrChangeLeft",
    "button_chrChangeRight",
    "button_colChangeLeft",
    "button_colChangeRight",
};

}  // namespace

bool ControlMessage::IsKnownControl(std::string_view element) {
    return std::find(c_controls.begin(), c_controls.end(), element) != c_controls.end();
}

std::optional<nlohmann::json> ControlMessage::Validate(const nlohmann::json& message) {
    if (!message.is_object()) {
        return std::nullopt;
    }
    const auto element = message.find("element");
    const auto data = message.find("data");
    // The end comparisons come first because an end iterator must not be dereferenced.
    if (element == message.end() || !element->is_string() || data == message.end() || !data->is_object()) {
        return std::nullopt;
    }
    const auto pressed = data->find("pressed");
    if (pressed == data->end() || !pressed->is_boolean()) {
        return std::nullopt;
    }
    // get_ref throws on a type mismatch, so it relies on the string check above.
    const auto& name = element->get_ref<const std::string&>();
    if (!IsKnownControl(name)) {
        return std::nullopt;
    }
    // Extra members do not cause a refusal but are left behind:
    // {"element":"button_jump","data":{"pressed":true,"x":1}} comes out without "x".
    return nlohmann::json{{"element", name}, {"data", {{"pressed", pressed->get<bool>()}}}};
}

}  // namespace controller
