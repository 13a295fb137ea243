/*
 * Appends each analytics event as one JSON line to a file and keeps one older file beside it. Send
 * builds the line first, then takes the lock for the size check, the move and the write, so lines
 * from several threads do not mix.
 */
#include "game/telemetry/AnalyticsLog.h"

#include <ctime>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"

namespace game {

AnalyticsLog::AnalyticsLog(std::filesystem::path folder, std::uintmax_t maxBytes)
    : _folder(std::move(folder)), _maxBytes(maxBytes) {}

bool AnalyticsLog::HasEvents() const {
    std::error_code error;
    return std::filesystem::exists(_folder / c_fileName, error) ||
           std::filesystem::exists(_folder / c_previousFileName, error);
}

std::string AnalyticsLog::UtcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32] = {};
    std::strftime(text, sizeof(text), "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

void AnalyticsLog::Send(const AnalyticsEvent& event) {
    nlohmann::ordered_json line = event.Json();
    line["time"] = UtcNow();
    // Invalid UTF-8 is replaced, since the default handler would throw; indent -1 keeps the object
    // on one line.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    std::lock_guard lock(_mutex);
    const std::filesystem::path file = File();
    std::error_code error;
    const std::uintmax_t size =
        std::filesystem::exists(file, error) ? std::filesystem::file_size(file, error) : 0;
    // With a limit of 100, a file of 90 bytes and a line of 20, the file is moved first. An empty
    // file is never moved, so a line longer than the limit is still written.
    if (!error && size > 0 && size + text.size() > _maxBytes) {
        std::filesystem::rename(file, _folder / c_previousFileName, error);
    }
    std::ofstream out(file, std::ios::app | std::ios::binary);
    out << text;
    out.flush();
    if (!out && !_warned) {
        _warned = true;
        engine::Log::Warning("Analytics events cannot be written to " + file.string());
    }
}

}  // namespace game
