#include "game/core/ModeMenu.h"

#include <nlohmann/json.hpp>

#include "game/core/GameModeConfig.h"

namespace game::ModeMenu {

const char* ControlOf(std::string_view mode) {
    for (const Choice& choice : c_choices) {
        if (mode == choice.mode) {
            return choice.control;
        }
    }
    return nullptr;
}

const char* ModeOf(std::string_view control) {
    for (const Choice& choice : c_choices) {
        if (control == choice.control) {
            return choice.mode;
        }
    }
    return nullptr;
}

std::string Offer(const std::vector<std::shared_ptr<const GameModeConfig>>& configs) {
    nlohmann::json offered = nlohmann::json::array();
    for (const Choice& choice : c_choices) {
        for (const auto& config : configs) {
            if (!config || config->gameModeName != choice.mode) {
                continue;
            }
            nlohmann::json entry = {{"control", choice.control}, {"mode", choice.mode}};
            if (const std::string reason = config->UnavailableReason(); !reason.empty()) {
                entry["unavailable"] = reason;
            }
            offered.push_back(std::move(entry));
            break;
        }
    }
    return offered.dump();
}

}  // namespace game::ModeMenu
