/*
 * Collects named JSON members in one document and saves it as a file. Set and Section both pass
 * the name through Accept, which logs a refusal, so a bad name never reaches the document.
 * WriteFile then dumps whatever has been gathered so far and leaves the document unchanged.
 */
#include "engine/assets/RunReport.h"

#include <fstream>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {
RunReport* g_main = nullptr;
}

RunReport* RunReport::Main() {
    return g_main;
}

void RunReport::SetMain(RunReport* report) {
    g_main = report;
}

bool RunReport::IsSnakeCase(std::string_view name) {
    // Together with the loop this accepts "lap_2" and refuses "2nd", "_lap", "lap_" and
    // "lap__time"; an empty name is refused before front() is called.
    if (name.empty() || name.front() < 'a' || name.front() > 'z' || name.back() == '_') {
        return false;
    }
    char previous = 0;
    for (char c : name) {
        bool allowed = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!allowed || (c == '_' && previous == '_')) {
            return false;
        }
        previous = c;
    }
    return true;
}

bool RunReport::Accept(std::string_view name) const {
    if (IsSnakeCase(name)) {
        return true;
    }
    Log::Error("Run report: member name '" + std::string(name) + "' is not snake_case; skipped.");
    return false;
}

bool RunReport::Set(std::string_view name, nlohmann::json value) {
    if (!Accept(name)) {
        return false;
    }
    _document[std::string(name)] = std::move(value);
    return true;
}

nlohmann::json* RunReport::Section(std::string_view name) {
    if (!Accept(name)) {
        return nullptr;
    }
    // Indexing creates a missing member as null, which the next test turns into an empty object.
    // An earlier value that isn't an object is discarded.
    nlohmann::json& member = _document[std::string(name)];
    if (!member.is_object()) {
        member = nlohmann::json::object();
    }
    return &member;
}

bool RunReport::WriteFile(const std::filesystem::path& path, std::string& error) const {
    std::filesystem::path temporary = path;
    // Appends to the file name, so the temporary file sits in the same directory and the rename
    // stays within one file system.
    temporary += ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file) {
            error = "cannot write " + temporary.string();
            return false;
        }
        // Replacement characters instead of an exception for invalid UTF-8 (nicknames).
        file << _document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        // Buffered data may fail only when it is written out, so the flush has to succeed before
        // the old report is replaced.
        if (!file.flush()) {
            error = "cannot write " + temporary.string();
            return false;
        }
    }
    std::error_code code;
    std::filesystem::rename(temporary, path, code);
    if (code) {
        std::filesystem::remove(temporary, code);
        error = "cannot write " + path.string() + ": " + code.message();
        return false;
    }
    return true;
}

}  // namespace engine
