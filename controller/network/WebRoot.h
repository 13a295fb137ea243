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
    // The decoded path of a request target ("/a%20b.html?x=1" → "/a b.html");
    // none for a malformed escape or an encoded NUL.
    static std::optional<std::string> DecodeTarget(std::string_view target);

  private:
    std::filesystem::path _folder;
};

}  // namespace controller
