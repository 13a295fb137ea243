#include "online/server/storage/DatabaseUrl.h"

namespace online {

std::optional<DatabaseUrl> DatabaseUrl::Parse(std::string_view text, std::string& error) {
    constexpr std::string_view sqlite = "sqlite:";
    if (text.starts_with(sqlite)) {
        std::string_view path = text.substr(sqlite.size());
        if (path.empty()) {
            error = "sqlite: needs a file path (sqlite:/var/lib/splitslope-online/online.sqlite)";
            return std::nullopt;
        }
        return DatabaseUrl{Kind::Sqlite, std::string(path)};
    }
    if (text.starts_with("postgresql://") || text.starts_with("postgres://")) {
        return DatabaseUrl{Kind::Postgres, std::string(text)};
    }
    error = "unknown database '" + std::string(text.substr(0, text.find(':'))) +
            "' (use sqlite:PATH or postgresql://HOST/DATABASE)";
    return std::nullopt;
}

const char* DatabaseUrl::KindName() const {
    return kind == Kind::Sqlite ? "sqlite" : "postgresql";
}

std::string DatabaseUrl::Describe() const {
    if (kind == Kind::Sqlite) {
        return target;
    }
    // postgresql://user:password@host/... : hide what lies between ':' and '@'.
    const size_t scheme = target.find("://") + 3;
    const size_t at = target.find('@', scheme);
    std::string shown = target;
    if (at != std::string::npos) {
        const size_t colon = target.find(':', scheme);
        if (colon != std::string::npos && colon < at) {
            shown = target.substr(0, colon + 1) + "***" + target.substr(at);
        }
    }
    // A password given as a parameter (?password=...) is hidden too.
    const size_t parameter = shown.find("password=");
    if (parameter != std::string::npos) {
        const size_t end = shown.find('&', parameter);
        shown =
            shown.substr(0, parameter) + "password=***" + (end == std::string::npos ? "" : shown.substr(end));
    }
    return shown;
}

}  // namespace online
