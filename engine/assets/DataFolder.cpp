/*
 * Maps slash-separated names from data files to paths under one root folder, and reads or lists
 * what is there. File access goes through Resolve, which checks the name piece by piece and then
 * compares the resolved location with the root. ResolveExisting adds the test for a regular file,
 * and the readers build on that. File system calls mostly take an error_code, so failures come
 * back as an AssetError or false. The main folder is a process-wide pointer that is null until
 * SetMain is called.
 */
#include "engine/assets/DataFolder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {

namespace {

// Not owned: the folder given to SetMain must stay alive for as long as Main is used.
const DataFolder* g_main = nullptr;

std::string Quote(std::string_view relative) {
    return DataFolder::DisplayName(relative);
}

// True when the canonical path lies inside the canonical root.
bool IsInside(const std::filesystem::path& root, const std::filesystem::path& path) {
    // Compares whole path components, not characters, so with root /game/data the path
    // /game/database is outside. The root itself counts as inside, and a path shorter than the
    // root does not.
    auto [rootEnd, pathAt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return rootEnd == root.end();
}

}  // namespace

AssetResult<DataFolder> DataFolder::Open(const std::filesystem::path& root) {
    std::error_code error;
    if (!std::filesystem::is_directory(root, error)) {
        return AssetError{"data folder not found: " + root.string()};
    }
    // The stored root has its symbolic links resolved, because Resolve compares it with paths
    // resolved the same way; a root reached through a link would otherwise never match.
    std::filesystem::path canonical = std::filesystem::canonical(root, error);
    if (error) {
        return AssetError{"data folder cannot be opened: " + root.string() + ": " + error.message()};
    }
    return DataFolder(std::move(canonical));
}

// Tries the places in order and keeps the first that opens. If none does, the error lists the
// places tried but not why each one failed.
AssetResult<DataFolder> DataFolder::OpenFirst(const std::vector<std::filesystem::path>& places) {
    std::string looked;
    for (const std::filesystem::path& place : places) {
        if (AssetResult<DataFolder> opened = Open(place)) {
            return opened;
        }
        looked += (looked.empty() ? "" : ", ") + place.string();
    }
    return AssetError{"data folder not found (looked in " + (looked.empty() ? "no place" : looked) + ")"};
}

std::filesystem::path DataFolder::ExecutableFolder() {
    std::error_code error;
    // On Linux this link points to the running program, so the result does not depend on the
    // directory it was started from. Where the link cannot be read, the current directory is used.
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return std::filesystem::current_path(error);
    }
    return executable.parent_path();
}

std::filesystem::path DataFolder::NextToExecutable() {
    return ExecutableFolder() / "data";
}

const DataFolder* DataFolder::Main() {
    return g_main;
}

void DataFolder::SetMain(const DataFolder* folder) {
    g_main = folder;
}

std::string DataFolder::DisplayName(std::string_view relative) {
    return "data/" + std::string(relative);
}

// Does not require the target to exist; ResolveExisting checks that.
AssetResult<std::filesystem::path> DataFolder::Resolve(std::string_view relative) const {
    if (relative.empty()) {
        return AssetError{"empty path in the data folder"};
    }
    // System calls end a path at the first NUL, so the file opened would differ from the name
    // checked here.
    if (relative.find('\0') != std::string_view::npos) {
        return AssetError{"data path contains a NUL character"};
    }
    if (relative.front() == '/') {
        return AssetError{std::string(relative) + ": absolute paths are not allowed in the data folder"};
    }
    std::filesystem::path path = _root;
    size_t start = 0;
    // Empty and "." parts are dropped, so "Config//./rider.json" becomes Config/rider.json under
    // the root. The <= admits a last empty part after a trailing slash. Any ".." is refused, even
    // in "a/../b", which would stay inside.
    while (start <= relative.size()) {
        size_t end = relative.find('/', start);
        if (end == std::string_view::npos) {
            end = relative.size();
        }
        std::string_view part = relative.substr(start, end - start);
        if (part == "..") {
            return AssetError{Quote(relative) + ": path leaves the data folder"};
        }
        if (!part.empty() && part != ".") {
            path /= std::string(part);
        }
        start = end + 1;
    }
    // A symbolic link inside the folder must not lead out of it either.
    std::error_code error;
    // The weak form resolves the part of the path that exists and keeps the rest as written, so a
    // name with no file yet can still be checked.
    std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
    if (!error && !IsInside(_root, canonical)) {
        return AssetError{Quote(relative) + ": path leaves the data folder"};
    }
    return path;
}

AssetResult<std::filesystem::path> DataFolder::ResolveExisting(std::string_view relative) const {
    AssetResult<std::filesystem::path> path = Resolve(relative);
    if (!path) {
        return path;
    }
    std::error_code error;
    // False for a folder as well, which is therefore also reported as "file not found".
    if (!std::filesystem::is_regular_file(*path, error)) {
        return AssetError{Quote(relative) + ": file not found"};
    }
    return path;
}

bool DataFolder::Exists(std::string_view relative) const {
    return ResolveExisting(relative).Ok();
}

AssetResult<std::string> DataFolder::ReadText(std::string_view relative) const {
    AssetResult<std::filesystem::path> path = ResolveExisting(relative);
    if (!path) {
        return AssetError{path.Error()};
    }
    // Binary mode keeps the bytes as stored, which ReadBinary depends on.
    std::ifstream file(*path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A stream that failed to open also yields empty text; is_open tells that apart from a file
    // that really is empty.
    if (file.bad() || !file.is_open()) {
        return AssetError{Quote(relative) + ": cannot be read"};
    }
    return text;
}

AssetResult<std::vector<std::uint8_t>> DataFolder::ReadBinary(std::string_view relative) const {
    AssetResult<std::string> text = ReadText(relative);
    if (!text) {
        return AssetError{text.Error()};
    }
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

AssetResult<std::vector<std::string>> DataFolder::ListFiles(std::string_view folder,
                                                            std::string_view extension) const {
    // Resolve refuses an empty name, so the root is asked for as ".". The prefix below still uses
    // the original folder, so names in the root get no prefix.
    AssetResult<std::filesystem::path> path = Resolve(folder.empty() ? "." : folder);
    if (!path) {
        return AssetError{path.Error()};
    }
    std::error_code error;
    if (!std::filesystem::is_directory(*path, error)) {
        return AssetError{Quote(folder) + ": folder not found"};
    }
    std::string prefix(folder);
    if (!prefix.empty() && prefix.back() != '/') {
        prefix += '/';
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(*path, error)) {
        std::string name = entry.path().filename().string();
        // A plain suffix comparison, so the extension includes its dot. The length test keeps the
        // subtraction from wrapping around for names shorter than the extension.
        bool matches = extension.empty() ||
                       (name.size() >= extension.size() &&
                        name.compare(name.size() - extension.size(), extension.size(), extension) == 0);
        if (matches && entry.is_regular_file(error)) {
            // Names stay relative to the data folder, such as "Animation/rider.json", so they can
            // be handed straight to ReadText. Subfolders are not entered.
            names.push_back(prefix + name);
        }
    }
    if (error) {
        return AssetError{Quote(folder) + ": cannot be listed: " + error.message()};
    }
    // Directory iteration has no defined order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine
