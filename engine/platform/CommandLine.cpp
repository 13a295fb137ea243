/*
 * Turns the program's arguments into a CommandLine or an error text. Parse walks the words from
 * left to right, looks each option up in the Options() table and hands its value to that entry's
 * setter, which checks the text and stores it. The first plain word ends the options and leaves
 * the rest to a tool. The value parsers write their outputs only after the whole text has passed,
 * so a refused value leaves the field as it was.
 */
#include "engine/platform/CommandLine.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <map>

namespace engine {

namespace {

// Accepts text only when from_chars consumes all of it and the number lies in low..high, both
// included. An empty text, a leading blank or plus sign, and a number too big for T fail too.
// "12x" reads as 12 but stops before the x, so it is refused.
template <class T>
bool ParseWhole(std::string_view text, T& value, T low, T high) {
    T number{};
    auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (code != std::errc() || end != text.data() + text.size() || number < low || number > high) {
        return false;
    }
    value = number;
    return true;
}

bool ParseSeconds(std::string_view text, double& value) {
    // strtod needs a terminated string, which a string_view does not promise.
    std::string copy(text);
    char* end = nullptr;
    double number = std::strtod(copy.c_str(), &end);
    // An empty text needs its own test: strtod converts nothing and leaves end at the start, which
    // is also the end of the string. The finite test turns away "inf", "nan" and overflow such as
    // "1e999".
    if (copy.empty() || end != copy.c_str() + copy.size() || !std::isfinite(number) || number < 0) {
        return false;
    }
    value = number;
    return true;
}

// "ADDR:PORT", "[v6addr]:PORT" or ":PORT" (every address).
bool ParseListen(std::string_view text, std::string& host, std::optional<int>& port) {
    // The last colon separates the port, since an IPv6 address has colons of its own: "[::1]:8080"
    // splits into "[::1]" and "8080", and the brackets come off below.
    size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) {
        return false;
    }
    std::string_view address = text.substr(0, colon);
    // The size test comes first because front() and back() are undefined on the empty address that
    // ":8080" gives.
    if (address.size() >= 2 && address.front() == '[' && address.back() == ']') {
        address = address.substr(1, address.size() - 2);
    } else if (address.find(':') != std::string_view::npos) {
        return false;  // IPv6 addresses go in brackets
    }
    if (address.find_first_of(" \t/") != std::string_view::npos) {
        return false;
    }
    int number = 0;
    // Port 0 asks the system for a free port (tests; the log names the real one).
    if (!ParseWhole(text.substr(colon + 1), number, 0, 65535)) {
        return false;
    }
    host = std::string(address);
    port = number;
    return true;
}

// "WIDTHxHEIGHT" in pixels, each from 320 to 16384.
bool ParseSize(std::string_view text, std::optional<CommandLine::WindowSize>& size) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) {
        return false;
    }
    CommandLine::WindowSize parsed;
    // Both sides go into a local struct, so a good width with a bad height leaves size untouched.
    // "1280x720x2" fails because its height text is "720x2".
    if (!ParseWhole(text.substr(0, x), parsed.width, 320, 16384) ||
        !ParseWhole(text.substr(x + 1), parsed.height, 320, 16384)) {
        return false;
    }
    size = parsed;
    return true;
}

using Setter = std::function<bool(CommandLine&, std::string_view)>;

// One row of the option table. When set returns false, Parse builds the message from expected;
// flags leave expected empty because their setter cannot fail.
struct OptionSpec {
    bool takesValue;
    const char* expected;  // what a bad value should have been
    Setter set;
};

Setter Flag(bool CommandLine::*member) {
    return [member](CommandLine& options, std::string_view) {
        options.*member = true;
        return true;
    };
}

// Refuses an empty value such as "--mode=", so an empty string in a field such as dataDir or
// screenshot keeps meaning that the option was not given.
Setter Text(std::string CommandLine::*member) {
    return [member](CommandLine& options, std::string_view value) {
        if (value.empty()) {
            return false;
        }
        options.*member = std::string(value);
        return true;
    };
}

// Built on the first call and shared by later ones. std::less<> lets find() take a string_view
// without making a std::string for it.
const std::map<std::string, OptionSpec, std::less<>>& Options() {
    static const std::map<std::string, OptionSpec, std::less<>> options = {
        {"--help", {false, "", Flag(&CommandLine::help)}},
        {"--headless", {false, "", Flag(&CommandLine::headless)}},
        {"--offscreen", {false, "", Flag(&CommandLine::offscreen)}},
        {"--realtime", {false, "", Flag(&CommandLine::realtime)}},
        {"--skip-intro", {false, "", Flag(&CommandLine::skipIntro)}},
        {"--frames",
         {true, "a whole number of frames, 1 or more",
          [](CommandLine& o, std::string_view v) {
              // The number goes through a local because the field is an optional; the comma
              // expression assigns it only after a successful parse and then yields true. T is
              // spelled out since the literal 1 is an int and would clash with n in deduction.
              std::int64_t n = 0;
              return ParseWhole<std::int64_t>(v, n, 1, std::numeric_limits<std::int64_t>::max()) &&
                     (o.frames = n, true);
          }}},
        {"--seed",
         {true, "a whole number from 0 to 18446744073709551615",
          [](CommandLine& o, std::string_view v) {
              // from_chars takes no minus sign for an unsigned type, so "-1" fails instead of
              // wrapping to a huge seed.
              std::uint64_t n = 0;
              return ParseWhole<std::uint64_t>(v, n, 0, std::numeric_limits<std::uint64_t>::max()) &&
                     (o.seed = n, true);
          }}},
        {"--bots",
         {true, "a whole number from 0 to 16",
          [](CommandLine& o, std::string_view v) {
              return ParseWhole(v, o.bots, 0, CommandLine::c_maxBots);
          }}},
        {"--bot-skill",
         {true, "expert, novice or idle",
          [](CommandLine& o, std::string_view v) {
              if (v != "expert" && v != "novice" && v != "idle") {
                  return false;
              }
              // Appends where other options overwrite: each repeated --bot-skill adds a word, kept
              // in command-line order.
              o.botSkills.emplace_back(v);
              return true;
          }}},
        {"--races",
         {true, "a whole number of races, 1 or more",
          [](CommandLine& o, std::string_view v) {
              int n = 0;
              return ParseWhole(v, n, 1, std::numeric_limits<int>::max()) && (o.races = n, true);
          }}},
        {"--screenshot-at",
         {true, "a number of seconds, 0 or more",
          [](CommandLine& o, std::string_view v) {
              double seconds = 0;
              return ParseSeconds(v, seconds) && (o.screenshotAt = seconds, true);
          }}},
        {"--listen",
         {true, "ADDR:PORT with a port from 0 (any free one) to 65535",
          [](CommandLine& o, std::string_view v) { return ParseListen(v, o.listenHost, o.listenPort); }}},
        {"--size",
         {true, "WIDTHxHEIGHT in pixels (each 320 to 16384), e.g. 1280x720",
          [](CommandLine& o, std::string_view v) { return ParseSize(v, o.windowSize); }}},
        {"--data-dir", {true, "a folder", Text(&CommandLine::dataDir)}},
        {"--state-dir", {true, "a folder", Text(&CommandLine::stateDir)}},
        {"--online", {true, "the online service's URL", Text(&CommandLine::onlineUrl)}},
        {"--language", {true, "a two-letter language code such as de", Text(&CommandLine::language)}},
        {"--report", {true, "a file name", Text(&CommandLine::report)}},
        {"--mode", {true, "a mode name", Text(&CommandLine::mode)}},
        {"--track", {true, "a track id", Text(&CommandLine::track)}},
        {"--ride", {true, "a track id", Text(&CommandLine::ride)}},
        {"--screenshot", {true, "a file name", Text(&CommandLine::screenshot)}},
        {"--screenshot-states", {true, "a folder", Text(&CommandLine::screenshotStates)}},
        {"--telemetry-url", {true, "an address", Text(&CommandLine::telemetryUrl)}},
        {"--telemetry-key-file", {true, "a file name", Text(&CommandLine::telemetryKeyFile)}},
    };
    return options;
}

}  // namespace

// Skips argv[0], the program name. The local words may die on return because the Result owns
// copies of what it keeps.
CommandLine::Result CommandLine::Parse(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    return Parse(args);
}

// Stops at the first error. Options read before it stay set in the result, so a caller has to
// check Ok() before using them.
CommandLine::Result CommandLine::Parse(const std::vector<std::string>& args) {
    Result result;
    CommandLine& options = result.options;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view word = args[i];
        if (word.size() < 2 || word.substr(0, 2) != "--") {
            // A single dash, as in "-h", is a mistyped option; otherwise the word names the tool.
            // "--bots 2 ghost info f" gives the command "ghost" with the arguments "info" and "f".
            if (!word.empty() && word.front() == '-') {
                result.error = "unknown option '" + std::string(word) + "'";
                return result;
            }
            options.command = std::string(word);
            options.commandArgs.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            break;
        }
        // "--name value" or "--name=value".
        std::string_view name = word;
        // An optional tells "--mode=" (a value, though empty) from "--mode" (none yet). Only the
        // first equals sign splits, so "--report=a=b.json" keeps "a=b.json" whole.
        std::optional<std::string_view> inlineValue;
        if (size_t equals = word.find('='); equals != std::string_view::npos) {
            name = word.substr(0, equals);
            inlineValue = word.substr(equals + 1);
        }
        auto found = Options().find(name);
        if (found == Options().end()) {
            result.error = "unknown option '" + std::string(name) + "'";
            return result;
        }
        const OptionSpec& spec = found->second;
        std::string_view value;
        if (!spec.takesValue) {
            if (inlineValue) {
                result.error = "option " + std::string(name) + " takes no value";
                return result;
            }
        } else if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size()) {
            // Moves i past the value so the loop does not read it as an option. The word is taken
            // as it stands, dashes included, so "--bots -1" gets the message about the range.
            value = args[++i];
        } else {
            result.error = "option " + std::string(name) + " needs " + spec.expected;
            return result;
        }
        if (!spec.set(options, value)) {
            result.error =
                "option " + std::string(name) + ": '" + std::string(value) + "' is not " + spec.expected;
            return result;
        }
    }
    // Checked after the loop because the two options may come in either order.
    if (options.screenshotAt && options.screenshot.empty()) {
        result.error = "option --screenshot-at needs --screenshot FILE";
    }
    return result;
}

// The limit of 16 bots is written out here and in the expected text of --bots, so a change of
// c_maxBots has to be carried to both.
std::string CommandLine::Usage() {
    return R"(Usage: splitslope [options]
  or:  splitslope [options] TOOL ARGS...   (--help lists the tools)

Options:
  --headless               run without window, audio or GPU (fixed 1/60 s frames, as fast as possible;
                           paced to the wall clock when it serves phones with --listen)
  --offscreen              render without a window or display
  --size WxH               play in a window of W by H pixels instead of full screen (F11 toggles);
                           offscreen: the pictures' size (1280x720)
  --frames N               stop after N frames
  --realtime               pace a headless or offscreen run to the wall clock
  --seed N                 seed of the game's random numbers
  --data-dir DIR           read-only data folder (default: data beside the executable, else the
                           installed share/splitslope/data)
  --state-dir DIR          folder for saved state (accounts, player data, high scores, settings.json)
  --online URL             share high scores and ghosts through the online service at URL
                           (splitslope-online; default: "online_url" of settings.json, else none)
  --report FILE            write a JSON summary of the run
  --bots N                 attach N simulated phones (0 to 16)
  --bot-skill SKILL        how the bots ride: expert (default), novice or idle; once for every bot,
                           or once a bot in order
  --mode NAME              start this game mode
  --track ID               race on this track
  --races N                stop after N races
  --ride TRACK             ride a track directly
  --skip-intro             skip the track intro
  --listen ADDR:PORT       address of the controller web server
  --screenshot FILE        write a PNG screenshot
  --screenshot-at SECONDS  when: seconds into the first race (with --frames, the run goes on until
                           the picture is taken)
  --screenshot-states DIR  write a screenshot at every game state into DIR
  --telemetry-url URL      post each player's match record to this /rest/matches endpoint
  --telemetry-key-file F   the file holding its API key (24 hexadecimal characters)
  --help                   show this text
)";
}

}  // namespace engine
