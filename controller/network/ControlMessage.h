#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace controller {

// A control message from a phone: {"element": <control name>, "data": {"pressed": <bool>}}.
// Anything else (another shape, extra nesting, an unknown control) is refused,
// so the game only ever sees the controls its pages offer.
class ControlMessage {
  public:
    static bool IsKnownControl(std::string_view element);
    // The message rebuilt from only the two fields the game reads; none when the
    // object is not a well-formed control message.
    static std::optional<nlohmann::json> Validate(const nlohmann::json& message);
};

}  // namespace controller
