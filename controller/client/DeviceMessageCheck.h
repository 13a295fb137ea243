#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace controller {

// Checks of one incoming controller text: at most maxBytes long, a JSON object
// {"element": <known control name>, "data": {"pressed": <bool>}}.
class DeviceMessageCheck {
  public:
    struct Result {
        std::optional<nlohmann::json> message;  // rebuilt from the two fields the game reads
        std::string reason;                     // why it was refused
    };

    static Result Check(std::string_view text, size_t maxBytes);
    // The controls the controller pages offer.
    static bool IsKnownControl(std::string_view element);
};

}  // namespace controller
