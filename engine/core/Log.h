#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Information, Warning, Error };

std::string_view ToString(LogLevel level);

struct LogEntry {
    LogLevel level;
    std::string text;
};

// The game's platform log. Every failure the game reports goes through here with
// one of three levels. Output goes to stderr (through spdlog) unless muted; tests
// capture what was logged with a LogCapture.
class Log {
  public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Lowest level printed to the console; captures see everything.
    static void SetConsoleLevel(LogLevel level);
    static void SetConsoleEnabled(bool enabled);
};

// Collects every log line written while it lives (nests: each capture sees all).
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return _entries; }
    // True when some entry of the level contains the text.
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    size_t Count(LogLevel level) const;
    void Clear() { _entries.clear(); }

  private:
    friend class Log;
    std::vector<LogEntry> _entries;
};

}  // namespace engine
