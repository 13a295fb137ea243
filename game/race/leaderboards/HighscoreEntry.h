#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace game {

class GhostData;
struct GhostLookLimits;

// Reading one entry of a high-score answer. Answers come from the service and may
// miss members or carry the wrong types: every reader answers false (and a zero
// or empty value) instead of throwing.
struct HighscoreEntry {
    // The member's text; false when absent, not an object member or not text.
    static bool TryGetString(const nlohmann::json& data, const std::string& key, std::string& value);
    // The text of the first element of an array member that is not empty.
    static bool TryGetStringFromFirstInArray(const nlohmann::json& data, const std::string& key,
                                             std::string& value);
    // A number member, or a text member holding a number; whole numbers only for the int form.
    static bool TryGetInt(const nlohmann::json& data, const std::string& key, int& value);
    static bool TryGetFloat(const nlohmann::json& data, const std::string& key, double& value);
    // The int rankKey of the object member key ("ranks") when that is present and not empty.
    static bool TryGetRankOfType(const nlohmann::json& data, const std::string& key,
                                 const std::string& rankKey, int& value);
    // The recording in "data"."ghostData" (compressed text form); true only when it
    // decodes and holds more than 3 samples.
    static bool TryGetGhostData(const nlohmann::json& data, std::shared_ptr<GhostData>& value,
                                const GhostLookLimits* limits = nullptr);

    // A short description of an entry for warnings: its members without the payload.
    static std::string Describe(const nlohmann::json& data);
};

}  // namespace game
