#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Font.h"

namespace engine {

// Finds fonts by file name in a list of folders and keeps each one loaded once.
// The game's fonts come from the Debian package fonts-dejavu-core; a font
// shipped under the data folder's "Fonts" takes precedence.
class FontLibrary {
  public:
    static constexpr std::string_view kDefaultFont = "DejaVuSans-Bold.ttf";
    static constexpr std::string_view kSystemFolder = "/usr/share/fonts/truetype/dejavu";

    explicit FontLibrary(std::vector<std::filesystem::path> folders);
    // <dataFolder>/Fonts, then the system DejaVu folder.
    static std::vector<std::filesystem::path> DefaultFolders(const std::filesystem::path& dataFolder);

    // None, with a message naming the font and every folder searched, when it
    // is not found or cannot be read.
    Font* Get(std::string_view fileName, std::string* error = nullptr);
    Font* GetDefault(std::string* error = nullptr) { return Get(kDefaultFont, error); }

    // The library templates name fonts from; set by the game at start (may be none).
    static FontLibrary* Shared();
    static void SetShared(FontLibrary* library);

  private:
    std::vector<std::filesystem::path> _folders;
    std::map<std::string, std::unique_ptr<Font>, std::less<>> _fonts;
};

}  // namespace engine
