/*
 * Reads the optional settings file of a state folder into a ConsoleSettingsFile, checking
 * presence, kind and size, JSON syntax and then the members' types. The first failure fills the
 * problem text and ends the read without settings, so a caller never gets a half-read file.
 * Unknown members don't fail it: they are logged and the rest still counts.
 */
#include "controller/client/ConsoleSettingsFile.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

namespace controller {
namespace {

constexpr size_t c_maxFileBytes = 64 * 1024;

// The member as text into `value`; false, with the problem, when it is there and
// not text.
bool ReadText(const nlohmann::json& file, const char* name, std::string& value, const std::string& where,
              std::string& problem) {
    // A missing or null member leaves value as it was, so the struct's default stands: {"country":
    // null} gives an empty country.
    const auto found = file.find(name);
    if (found == file.end() || found->is_null()) {
        return true;
    }
    if (!found->is_string()) {
        problem = where + ": \"" + name + "\" must be text";
        return false;
    }
    value = found->get<std::string>();
    return true;
}

}  // namespace

std::optional<ConsoleSettingsFile> ConsoleSettingsFile::Read(const std::filesystem::path& stateDir,
                                                             std::string& problem) {
    const std::filesystem::path path = stateDir / c_fileName;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        return ConsoleSettingsFile{};
    }
    const std::string where = path.string();
    // When the size can't be had, this file_size overload returns the largest uintmax_t, which is
    // over the limit and so refused as well. Exactly 65536 bytes still pass.
    if (!std::filesystem::is_regular_file(path, error) ||
        std::filesystem::file_size(path, error) > c_maxFileBytes) {
        problem = where + ": not a settings file (a plain file of at most 64 KiB)";
        return std::nullopt;
    }
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // An empty file gets past this test, since only the stream inserted into fails; it is refused
    // below, where empty text parses as discarded.
    if (!in) {
        problem = where + ": could not be read";
        return std::nullopt;
    }
    nlohmann::json file = nlohmann::json::parse(text.str(), nullptr, false);
    if (file.is_discarded() || !file.is_object()) {
        problem = where + ": not a JSON object ({\"online_url\": \"https://...\", \"country\": \"de\"})";
        return std::nullopt;
    }
    ConsoleSettingsFile settings;
    if (!ReadText(file, "online_url", settings.onlineUrl, where, problem) ||
        !ReadText(file, "country", settings.country, where, problem) ||
        !ReadText(file, "telemetry_url", settings.telemetryUrl, where, problem) ||
        !ReadText(file, "telemetry_key_file", settings.telemetryKeyFile, where, problem) ||
        !ReadText(file, "telemetry_certificate", settings.telemetryCertificate, where, problem)) {
        return std::nullopt;
    }
    if (const auto events = file.find("analytics_events"); events != file.end() && !events->is_null()) {
        if (!events->is_boolean()) {
            problem = where + ": \"analytics_events\" must be true or false";
            return std::nullopt;
        }
        settings.analyticsEvents = events->get<bool>();
    }
    // A new member has to be listed here as well as read above, or it takes effect and is still
    // warned about as unknown.
    static const std::set<std::string, std::less<>> known = {
        "online_url",      "country", "telemetry_url", "telemetry_key_file", "telemetry_certificate",
        "analytics_events"};
    for (const auto& item : file.items()) {
        if (!known.contains(item.key())) {
            engine::Log::Warning(where + ": unknown setting \"" + item.key() + "\" ignored");
        }
    }
    return settings;
}

}  // namespace controller
