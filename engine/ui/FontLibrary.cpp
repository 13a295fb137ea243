/*
 * Hands out fonts by plain file name: a lookup tries the fonts already loaded, then the folders in
 * order, and stores what it loads. The map owns the fonts, so the pointers returned stay good only
 * while the library lives. A separate global pointer, null until set, names one library without
 * owning it.
 */
#include "engine/ui/FontLibrary.h"

namespace engine {

namespace {
FontLibrary* g_sharedFonts = nullptr;
}

FontLibrary* FontLibrary::Shared() {
    return g_sharedFonts;
}

void FontLibrary::SetShared(FontLibrary* library) {
    g_sharedFonts = library;
}

FontLibrary::FontLibrary(std::vector<std::filesystem::path> folders) : _folders(std::move(folders)) {}

std::vector<std::filesystem::path> FontLibrary::DefaultFolders(const std::filesystem::path& dataFolder) {
    return {dataFolder / "Fonts", std::filesystem::path(kSystemFolder)};
}

Font* FontLibrary::Get(std::string_view fileName, std::string* error) {
    if (auto it = _fonts.find(fileName); it != _fonts.end()) {
        return it->second.get();
    }
    // A name with a folder part could lead out of the searched folders, since joining an absolute
    // path replaces the folder.
    const std::filesystem::path name(fileName);
    if (fileName.empty() || name.has_parent_path() || name.is_absolute()) {
        if (error != nullptr) {
            *error = "Font name \"" + std::string(fileName) + "\" is not a plain file name";
        }
        return nullptr;
    }
    std::string searched;
    for (const auto& folder : _folders) {
        const std::filesystem::path file = folder / name;
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) {
            std::unique_ptr<Font> font = Font::Load(file, error);
            // A file that is present but fails to load ends the search; nothing is stored, so the
            // next call tries again.
            if (!font) {
                return nullptr;
            }
            Font* raw = font.get();
            _fonts.emplace(std::string(fileName), std::move(font));
            return raw;
        }
        searched += (searched.empty() ? "" : ", ") + folder.string();
    }
    if (error != nullptr) {
        *error = "Font \"" + std::string(fileName) + "\" not found in " + searched +
                 " (it comes with the Debian package fonts-dejavu-core)";
    }
    return nullptr;
}

}  // namespace engine
