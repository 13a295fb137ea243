/*
 * Decides whether a device's message is accepted. Check takes raw text, bounds its size and parses
 * it, then hands over to CheckObject, which tests the shape and the control name and builds a
 * fresh message. Refusals go through Refuse, so a Result holds either a message or a reason.
 */
#include "controller/client/DeviceMessageCheck.h"

#include <algorithm>
#include <iterator>

namespace controller {
namespace {

// Names match exactly, case included: "button_modeUp" is known, "button_modeup" is not. A control
// missing here is refused whatever its data.
constexpr std::string_view c_controls[] = {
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
    "button_modeUp",
    "button_modeDown",
    "button_confirmMode",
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

DeviceMessageCheck::Result Refuse(std::string reason) {
    return {std::nullopt, std::move(reason)};
}

}  // namespace

bool DeviceMessageCheck::IsKnownControl(std::string_view element) {
    return std::find(std::begin(c_controls), std::end(c_controls), element) != std::end(c_controls);
}

DeviceMessageCheck::Result DeviceMessageCheck::Check(std::string_view text, size_t maxBytes) {
    // Measured before parsing, so an oversized text costs no parse; a text of exactly maxBytes
    // passes.
    if (text.size() > maxBytes) {
        return Refuse("message of " + std::to_string(text.size()) + " bytes is over the limit of " +
                      std::to_string(maxBytes));
    }
    // The false turns parse exceptions off, so bad JSON comes back as a discarded value.
    const nlohmann::json message = nlohmann::json::parse(text, nullptr, false);
    if (message.is_discarded()) {
        return Refuse("not JSON");
    }
    return CheckObject(message);
}

DeviceMessageCheck::Result DeviceMessageCheck::CheckObject(const nlohmann::json& message) {
    if (!message.is_object()) {
        return Refuse("not a JSON object");
    }
    auto element = message.find("element");
    if (element == message.end() || !element->is_string()) {
        return Refuse("no text \"element\"");
    }
    auto data = message.find("data");
    if (data == message.end() || !data->is_object()) {
        return Refuse("no object \"data\"");
    }
    auto pressed = data->find("pressed");
    if (pressed == data->end() || !pressed->is_boolean()) {
        return Refuse("no bool \"data\".\"pressed\"");
    }
    const std::string& name = element->get_ref<const std::string&>();
    if (!IsKnownControl(name)) {
        // dump quotes and escapes the name for the reason text; replace swaps invalid UTF-8 for
        // U+FFFD, where the default handler would throw.
        return Refuse("unknown control " +
                      nlohmann::json(name).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }
    // Built from the two checked values alone, so {"element": "button_jump", "data": {"pressed":
    // true, "x": 1}} loses its "x".
    return {nlohmann::json{{"element", name}, {"data", {{"pressed", pressed->get<bool>()}}}}, {}};
}

}  // namespace controller
