#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The options of the splitslope executable. Parse() reads them from the
// arguments after the program name; the first word that is not an option names a
// tool subcommand ("ghost info FILE"), and every word after it belongs to the tool.
struct CommandLine {
    bool help = false;
    bool headless = false;   // no window, audio or GPU
    bool offscreen = false;  // render without a window or display
    bool realtime = false;   // pace a headless run to the wall clock
    bool skipIntro = false;
    std::optional<std::int64_t> frames;  // stop after this many frames
    std::optional<std::uint64_t> seed;
    std::string dataDir;    // empty: "data" beside the executable, else the installed one
    std::string stateDir;   // empty: the default state folder
    std::string onlineUrl;  // empty: the state folder's settings decide
    std::string language;   // empty: the locale's (LC_ALL, LC_MESSAGES, LANG)
    std::string report;     // JSON summary of the run
    int bots = 0;           // simulated phones
    // How the bots ride, one --bot-skill each: one word for every bot or one a bot in order
    // ("expert", "novice" or "idle").
    std::vector<std::string> botSkills;
    std::string mode;
    std::string track;
    std::optional<int> races;
    std::string ride;  // ride a track directly
    std::string listenHost;
    std::optional<int> listenPort;
    std::string screenshot;
    std::optional<double> screenshotAt;  // seconds into the first race
    std::string screenshotStates;
    // --size WxH: the game in a window of that size instead of full screen, or the size of
    // an offscreen run's pictures (default 1280x720).
    struct WindowSize {
        int width = 0;
        int height = 0;
    };
    std::optional<WindowSize> windowSize;
    // Where match records are posted and the file holding its API key (the key
    // itself never goes on the command line).
    std::string telemetryUrl;
    std::string telemetryKeyFile;

    std::string command;                   // tool subcommand, empty for the game
    std::vector<std::string> commandArgs;  // the words after it

    static constexpr int c_maxBots = 16;

    struct Result;
    static Result Parse(const std::vector<std::string>& args);
    static Result Parse(int argc, const char* const* argv);
    static std::string Usage();
};

struct CommandLine::Result {
    CommandLine options;
    std::string error;  // empty when the arguments were understood
    bool Ok() const { return error.empty(); }
};

}  // namespace engine
