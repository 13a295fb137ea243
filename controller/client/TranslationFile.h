#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace controller {

// A file of service translations in the players' language, in the same form as
// the game's fallback file: {"values": [{"id": key, "text": translation}, ...]}.
// A later pair with the same id replaces an earlier one.
class TranslationFile {
  public:
    using Table = std::map<std::string, std::string>;

    // None, with an error log line naming the file and the bad field, when the file
    // cannot be read or is not of that form.
    static std::optional<Table> Load(const std::filesystem::path& path);
    // The same for text already read; `source` names it in error lines.
    static std::optional<Table> Parse(const std::string& text, const std::string& source);
};

}  // namespace controller
