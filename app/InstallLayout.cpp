/*
 * Builds ordered lists of candidate folders from the executable's folder and picks the first that
 * fits. The beside-the-executable place comes before the installed one, so a build tree uses its
 * own files even where an installed copy exists. The lists are plain path arithmetic; the disk is
 * touched just when a data folder is opened or the phone pages are searched for.
 */
#include "app/InstallLayout.h"

#include <algorithm>
#include <system_error>

namespace app {

namespace {

namespace fs = std::filesystem;

// Set by the build from the install folders (cmake/Install.cmake).
#ifndef SPLITSLOPE_SHARED_FROM_BINDIR
#error "SPLITSLOPE_SHARED_FROM_BINDIR names the installed files' folder seen from the executable's"
#endif

// Each place once, in the order given ("/usr/bin/../share" and "/usr/share" are one).
void AddPlace(std::vector<fs::path>& places, const fs::path& place) {
    // Normalising works on the text alone, so a place need not exist to be listed, and symbolic
    // links are not resolved.
    const fs::path normal = place.lexically_normal();
    if (std::find(places.begin(), places.end(), normal) == places.end()) {
        places.push_back(normal);
    }
}

std::vector<fs::path> Places(const fs::path& executableFolder, const char* folder) {
    std::vector<fs::path> places;
    AddPlace(places, executableFolder / folder);
    AddPlace(places, executableFolder / InstallLayout::SharedFromExecutable() / folder);
    return places;
}

}  // namespace

fs::path InstallLayout::SharedFromExecutable() {
    return SPLITSLOPE_SHARED_FROM_BINDIR;
}

std::vector<fs::path> InstallLayout::DataFolderPlaces(const fs::path& executableFolder) {
    return Places(executableFolder, "data");
}

std::vector<fs::path> InstallLayout::PhonePagePlaces(const fs::path& dataRoot,
                                                     const fs::path& executableFolder) {
    std::vector<fs::path> places;
    // In a build tree this is the same folder as the executable's own "web" (build/data gives
    // build/web), and AddPlace then lists it once.
    AddPlace(places, dataRoot.parent_path() / "web");
    for (const fs::path& place : Places(executableFolder, "web")) {
        AddPlace(places, place);
    }
    return places;
}

engine::AssetResult<engine::DataFolder> InstallLayout::OpenDataFolder(const std::string& dataDir,
                                                                      const fs::path& executableFolder) {
    if (!dataDir.empty()) {
        return engine::DataFolder::Open(dataDir);
    }
    return engine::DataFolder::OpenFirst(DataFolderPlaces(executableFolder));
}

std::optional<fs::path> InstallLayout::FindPhonePages(const fs::path& dataRoot,
                                                      const fs::path& executableFolder, std::string& error) {
    std::string looked;
    for (const fs::path& place : PhonePagePlaces(dataRoot, executableFolder)) {
        // With an error code the check does not throw: a place that cannot be examined counts as
        // not holding the page, and the search goes on.
        std::error_code failed;
        if (fs::is_regular_file(place / "index.html", failed)) {
            return place;
        }
        looked += (looked.empty() ? "" : ", ") + place.string();
    }
    error = "The phone pages (index.html) were not found (looked in " + looked + ")";
    return std::nullopt;
}

}  // namespace app
