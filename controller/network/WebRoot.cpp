/*
 * Maps a request target to a file below one folder. DecodeTarget undoes the escapes first, so that
 * Resolve checks the characters that will really be used; Resolve tests each segment by its text,
 * then follows links and compares the real location with the folder. The folder is fixed in the
 * constructor, and a refusal is an empty optional with no reason given.
 */
#include "controller/network/WebRoot.h"

#include <system_error>

namespace controller {

namespace {

// Empty segments are refused as well, so "a//b" names nothing. Backslash and colon can act as
// separator and drive mark on Windows.
bool IsSafeSegment(std::string_view segment) {
    if (segment.empty() || segment.front() == '.') {
        return false;  // ".", "..", hidden files
    }
    for (char c : segment) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would wrongly count as
        // control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || c == '\\' || c == ':' || byte == 0x7f) {
            return false;
        }
    }
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

std::optional<std::string> WebRoot::DecodeTarget(std::string_view target) {
    // Cut before decoding, so an escaped "%3F" stays in the path as a question mark.
    target = target.substr(0, target.find_first_of("?#"));
    std::string decoded;
    for (size_t i = 0; i < target.size(); ++i) {
        if (target[i] != '%') {
            decoded += target[i];
            continue;
        }
        // Both digits must exist: "%4" at the end is refused. "%2F" gives 2 * 16 + 15 = 47, a
        // slash, which Resolve then treats as a separator.
        const int high = i + 2 < target.size() ? HexDigit(target[i + 1]) : -1;
        const int low = high >= 0 ? HexDigit(target[i + 2]) : -1;
        if (low < 0 || (high == 0 && low == 0)) {
            return std::nullopt;
        }
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return decoded;
}

// Resolve compares real paths with this one, so links in it are resolved here. If that fails, the
// folder is kept as given.
WebRoot::WebRoot(std::filesystem::path folder) {
    std::error_code error;
    _folder = std::filesystem::canonical(folder, error);
    if (error) {
        _folder = std::move(folder);
    }
}

std::optional<WebRoot::File> WebRoot::Resolve(std::string_view requestPath) const {
    if (requestPath.empty() || requestPath.front() != '/' || requestPath.size() > 256) {
        return std::nullopt;
    }
    std::string relative(requestPath.substr(1));
    if (relative.empty() || relative.back() == '/') {
        relative += "index.html";
    }
    std::filesystem::path path = _folder;
    size_t start = 0;
    // "a/b" yields "a" (0 to 1) and "b" (2 to 3), then start is 4 and the loop ends. No segment
    // holds a slash, so appending one cannot replace the path with an absolute one.
    while (start <= relative.size()) {
        const size_t end = std::min(relative.find('/', start), relative.size());
        const std::string_view segment = std::string_view(relative).substr(start, end - start);
        if (!IsSafeSegment(segment)) {
            return std::nullopt;
        }
        path /= std::string(segment);
        start = end + 1;
    }
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(path, error);
    if (error || !std::filesystem::is_regular_file(real, error)) {
        return std::nullopt;
    }
    // A link inside the folder must not lead out of it.
    const auto [rootEnd, realIt] = std::mismatch(_folder.begin(), _folder.end(), real.begin(), real.end());
    // Compared by whole components: "/srv/web2/x" is outside "/srv/web", although its text begins
    // the same. Reaching the folder's end means every component matched.
    if (rootEnd != _folder.end()) {
        return std::nullopt;
    }
    return File{real, ContentTypeFor(real)};
}

// Only the last extension counts: "app.min.js" is ".js". Unlisted ones are sent as plain bytes.
std::string WebRoot::ContentTypeFor(const std::filesystem::path& path) {
    const std::string extension = path.extension().string();
    if (extension == ".html")
        return "text/html; charset=utf-8";
    if (extension == ".js" || extension == ".mjs")
        return "text/javascript; charset=utf-8";
    if (extension == ".css")
        return "text/css; charset=utf-8";
    if (extension == ".json")
        return "application/json; charset=utf-8";
    if (extension == ".webmanifest")
        return "application/manifest+json";
    if (extension == ".svg")
        return "image/svg+xml";
    if (extension == ".png")
        return "image/png";
    if (extension == ".ico")
        return "image/x-icon";
    if (extension == ".woff2")
        return "font/woff2";
    return "application/octet-stream";
}

}  // namespace controller
