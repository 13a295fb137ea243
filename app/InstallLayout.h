#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetResult.h"
#include "engine/assets/DataFolder.h"

namespace app {

// Where the game's read-only files are: the data folder and the phone pages.
// A build tree keeps them beside the executable (build/data, build/web); an
// install keeps them under its prefix's share/splitslope (data/, web/), found
// from the executable's own place (/usr/bin/../share/splitslope), so a staged or
// moved install finds its files as well as the packaged one does.
class InstallLayout {
  public:
    // "../share/splitslope": the installed files' folder, seen from the executable's.
    static std::filesystem::path SharedFromExecutable();

    // The places a data folder is looked for when --data-dir names none, in order.
    static std::vector<std::filesystem::path> DataFolderPlaces(const std::filesystem::path& executableFolder);
    // The places the phone pages are looked for: beside the data folder in use,
    // then as for the data folder.
    static std::vector<std::filesystem::path> PhonePagePlaces(const std::filesystem::path& dataRoot,
                                                              const std::filesystem::path& executableFolder);

    // The folder --data-dir names (nothing else is tried when it is bad), else
    // the first of DataFolderPlaces; the error names every place looked at.
    static engine::AssetResult<engine::DataFolder> OpenDataFolder(
        const std::string& dataDir, const std::filesystem::path& executableFolder);
    // The first of PhonePagePlaces that holds the controller page (index.html);
    // none, with every place looked at in error, when no place does.
    static std::optional<std::filesystem::path> FindPhonePages(const std::filesystem::path& dataRoot,
                                                               const std::filesystem::path& executableFolder,
                                                               std::string& error);
};

}  // namespace app
