/*
 * Fans each log line out to the registered captures and then, if it passes the console filter, to
 * a colored stderr logger. Info, Warning and Error all funnel into Write, which holds one mutex
 * for the whole delivery, so lines from different threads reach captures and console in the same
 * order. Captures add and remove themselves under that same mutex, which also guards the console
 * settings.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<LogCapture*> captures;
    LogLevel consoleLevel = LogLevel::Information;
    bool consoleEnabled = true;
    std::shared_ptr<spdlog::logger> console;
};

// The log outlives every thread: its state is made on first use and never
// destroyed, so a thread still running while the process exits (its static
// objects going away) can log safely. The console logger is kept out of
// spdlog's registry, which exit handlers tear down.
LogState& State() {
    static LogState* const state = new LogState;
    return *state;
}

// Builds the logger on first use, so the caller must already hold the state's mutex; Write does.
spdlog::logger& Console(LogState& state) {
    if (!state.console) {
        state.console = std::make_shared<spdlog::logger>(
            "splitslope", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        state.console->set_pattern("[%l] %v");
    }
    return *state.console;
}

}  // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Information:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // Reached only by a value cast from outside the enumerators.
    return "?";
}

void Log::Info(std::string_view text) {
    Write(LogLevel::Information, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Captures are served before the console filter, so muting or raising the level hides nothing
    // from them.
    for (LogCapture* capture : state.captures) {
        capture->_entries.push_back({level, std::string(text)});
    }
    // Relies on the enumerators being declared in rising severity: with consoleLevel at Warning
    // (1), Information (0) is dropped and Error (2) is printed.
    if (!state.consoleEnabled || level < state.consoleLevel) {
        return;
    }
    spdlog::logger& console = Console(state);
    switch (level) {
        case LogLevel::Information:
            // The text goes in as an argument, not as the format string, so braces in a message
            // print literally.
            console.info("{}", text);
            break;
        case LogLevel::Warning:
            console.warn("{}", text);
            break;
        case LogLevel::Error:
            console.error("{}", text);
            break;
    }
}

void Log::SetConsoleLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().consoleLevel = level;
}

void Log::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().consoleEnabled = enabled;
}

LogCapture::LogCapture() {
    std::lock_guard lock(State().mutex);
    State().captures.push_back(this);
}

LogCapture::~LogCapture() {
    // Waits for a Write in progress, then unregisters before _entries is destroyed, so no later
    // Write follows a dangling pointer.
    std::lock_guard lock(State().mutex);
    auto& captures = State().captures;
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

// Case-sensitive substring search; an empty text matches as soon as there is one entry.
bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const LogEntry& e) { return e.text.find(text) != std::string::npos; });
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(_entries.begin(), _entries.end(), [&](const LogEntry& e) {
        // Level and text must match in the same entry.
        return e.level == level && e.text.find(text) != std::string::npos;
    });
}

size_t LogCapture::Count(LogLevel level) const {
    return static_cast<size_t>(
        std::count_if(_entries.begin(), _entries.end(), [&](const LogEntry& e) { return e.level == level; }));
}

}  // namespace engine
