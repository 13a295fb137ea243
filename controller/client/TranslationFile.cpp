/*
 * Turns a JSON text into a table from id to translation, all or nothing. Load reads the whole file
 * and hands it to Parse, which checks the shape step by step; the first mismatch logs an error
 * through Fail and drops whatever was collected so far.
 */
#include "controller/client/TranslationFile.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace controller {
namespace {

std::nullopt_t Fail(const std::string& source, const std::string& what) {
    engine::Log::Error("Translations file " + source + ": " + what);
    return std::nullopt;
}

}  // namespace

std::optional<TranslationFile::Table> TranslationFile::Load(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return Fail(path.string(), "cannot be read");
    }
    std::ostringstream text;
    // An empty file leaves the text empty, which Parse then rejects as not JSON.
    text << file.rdbuf();
    return Parse(text.str(), path.string());
}

std::optional<TranslationFile::Table> TranslationFile::Parse(const std::string& text,
                                                             const std::string& source) {
    // With exceptions turned off, bad input comes back as a discarded value.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        return Fail(source, "is not JSON");
    }
    // The order matters: [] on a const object needs the key to exist. An empty array passes and
    // gives an empty table.
    if (!doc.is_object() || !doc.contains("values") || !doc["values"].is_array()) {
        return Fail(source, "\"values\" is missing or not an array");
    }
    Table table;
    const nlohmann::json& values = doc["values"];
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string field = "values[" + std::to_string(i) + "]";
        const nlohmann::json& pair = values[i];
        if (!pair.is_object()) {
            return Fail(source, field + " is not an object");
        }
        for (const char* member : {"id", "text"}) {
            if (!pair.contains(member) || !pair[member].is_string()) {
                return Fail(source, field + "." + member + " is missing or not a text");
            }
        }
        table[pair["id"].get<std::string>()] = pair["text"].get<std::string>();
    }
    return table;
}

}  // namespace controller
