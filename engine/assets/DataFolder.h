#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetResult.h"

namespace engine {

// The read-only data folder installed with the game ("data/": configs, templates,
// tracks, translations, backup ghosts, fonts, sounds). Files are named by paths
// relative to the folder with '/' separators; a path that is absolute or climbs
// out with ".." (also through a symbolic link) is refused, so text taken from a
// data file or a peer can never reach a file outside the folder.
class DataFolder {
  public:
    // Opens an existing folder; fails when it is missing or not a folder.
    static AssetResult<DataFolder> Open(const std::filesystem::path& root);
    // The first of the places that is a folder. When none is, the error names
    // every place looked at, in order.
    static AssetResult<DataFolder> OpenFirst(const std::vector<std::filesystem::path>& places);
    // The folder of the running executable ("build" in a build tree, "/usr/bin"
    // installed), symbolic links resolved.
    static std::filesystem::path ExecutableFolder();
    // The folder "data" beside the running executable (build/data in a build tree).
    static std::filesystem::path NextToExecutable();

    // The folder the running game reads from; set by the executable at start-up
    // (tests set their own). Null until set.
    static const DataFolder* Main();
    static void SetMain(const DataFolder* folder);

    const std::filesystem::path& Root() const { return _root; }

    // How a file of the folder is named in messages: "data/Config/rider.json".
    static std::string DisplayName(std::string_view relative);

    // The full path of a file of the folder, or why the path is refused.
    AssetResult<std::filesystem::path> Resolve(std::string_view relative) const;
    bool Exists(std::string_view relative) const;
    AssetResult<std::string> ReadText(std::string_view relative) const;
    AssetResult<std::vector<std::uint8_t>> ReadBinary(std::string_view relative) const;
    // Paths (relative to the data folder, sorted) of the regular files directly in
    // a sub-folder whose names end with the extension (".replay"); empty: all.
    AssetResult<std::vector<std::string>> ListFiles(std::string_view folder,
                                                    std::string_view extension = {}) const;

  private:
    explicit DataFolder(std::filesystem::path root) : _root(std::move(root)) {}
    AssetResult<std::filesystem::path> ResolveExisting(std::string_view relative) const;

    std::filesystem::path _root;  // canonical
};

}  // namespace engine
