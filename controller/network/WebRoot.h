#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace controller {

// The folder of controller page files the server hands out. Only regular files
// inside it are served: no "." or ".." segments, no hidden files, no listings,
// and links that lead outside the folder are refused.
class WebRoot {
  public:
    struct File {
        std::filesystem::path path;
        std::string contentType;
    };

    explicit WebRoot(std::filesystem::path folder);

    const std::filesystem::path& Folder() const { return _folder; }
    // The file for a decoded request path ("/" is "/index.html"); none when the
    // path is refused or names no regular file inside the folder.
    std::optional<File> Resolve(std::string_view requestPath) const;

    static std::string ContentTypeFor(const std::filesystem::path& path);

  private:
    std::filesystem::path _folder;
};

}  // namespace controller
