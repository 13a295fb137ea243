#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace controller {

// Checks of one incoming controller message (shared by every transport): at most maxBytes long, a JSON object
// {"element": <known control name>, "data": {"pressed": <bool>}}.
class DeviceMessageCheck {
  public:
    struct Result {
        std::optional<nlohmann::json> message;  // rebuilt from the two fields the game reads
        std::string reason;                     // why it was refused
    };

    // A text as it came from a device.
    static Result Check(std::string_view text, size_t maxBytes);
    // An already parsed message (a transport that reads JSON itself).
    static Result CheckObject(const nlohmann::json& message);
    // The controls the controller pages offer.
    static bool IsKnownControl(std::string_view element);
};

}  // namespace controller
