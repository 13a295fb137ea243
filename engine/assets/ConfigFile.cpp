/*
 * Turns JSON text into a parsed document and converts the JSON library's exceptions into
 * AssetErrors that start with the file name. LoadJson fetches the text and hands it to Parse,
 * passing a read failure on unchanged.
 */
#include "engine/assets/ConfigFile.h"

namespace engine {

AssetResult<nlohmann::json> ConfigFile::Parse(std::string_view text, std::string_view fileName) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& error) {
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." without the tag.
        std::string what = error.what();
        size_t tagEnd = what.find("] ");
        // Cuts only when the message opens with the tag; adding 2 steps over the closing bracket
        // and the space.
        if (what.rfind("[json.exception", 0) == 0 && tagEnd != std::string::npos) {
            what = what.substr(tagEnd + 2);
        }
        return AssetError{std::string(fileName) + ": " + what};
    }
}

AssetResult<nlohmann::json> ConfigFile::LoadJson(const DataFolder& folder, std::string_view path) {
    AssetResult<std::string> text = folder.ReadText(path);
    if (!text) {
        return AssetError{text.Error()};
    }
    return Parse(*text, DataFolder::DisplayName(path));
}

}  // namespace engine
