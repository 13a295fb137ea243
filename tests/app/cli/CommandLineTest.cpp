/*
 * Pins down how the command line turns words into options, a tool call or an error message. The
 * tests hand a list of words to the parser and look at the result: one sets nearly every option at
 * once, one covers defaults, tool words and IPv6 addresses, and one walks a table of bad input.
 * The result is checked for success before its options are read, except in the short help check.
 * The error wording is part of what is tested, so changing a message means changing the table too.
 */
#include "engine/platform/CommandLine.h"

#include <gtest/gtest.h>

#include <cstring>

namespace engine {
namespace {

// The words start with the first argument; no program name goes in front.
CommandLine::Result Parse(std::vector<std::string> args) {
    return CommandLine::Parse(args);
}

TEST(CommandLineTest, ReadsEveryOption) {
    // Both spellings are mixed on purpose of coverage: a value as the next word (--frames 600) and
    // after an equals sign (--seed=...). The seed is 2^64 - 1, the largest value 64 unsigned bits
    // hold, and --bot-skill appears twice, once in each spelling.
    CommandLine::Result result = Parse({"--headless",
                                        "--offscreen",
                                        "--frames",
                                        "600",
                                        "--realtime",
                                        "--seed=18446744073709551615",
                                        "--data-dir",
                                        "d",
                                        "--state-dir",
                                        "s",
                                        "--report",
                                        "r.json",
                                        "--bots",
                                        "3",
                                        "--bot-skill",
                                        "novice",
                                        "--bot-skill=idle",
                                        "--mode",
                                        "single_race_mode",
                                        "--track",
                                        "t1",
                                        "--races",
                                        "2",
                                        "--ride",
                                        "t2",
                                        "--skip-intro",
                                        "--listen",
                                        "0.0.0.0:8080",
                                        "--screenshot",
                                        "a.png",
                                        "--screenshot-at",
                                        "2.5",
                                        "--screenshot-states",
                                        "shots",
                                        "--language",
                                        "de",
                                        "--size",
                                        "1024x576"});
    // Stops here on a parse error and prints it, as the comparisons below would only add noise.
    ASSERT_TRUE(result.Ok()) << result.error;
    const CommandLine& o = result.options;
    EXPECT_TRUE(o.headless && o.offscreen && o.realtime && o.skipIntro);
    EXPECT_FALSE(o.help);
    EXPECT_EQ(o.frames, 600);
    // The ull suffix keeps the literal unsigned; it does not fit a signed 64-bit number.
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.stateDir, "s");
    EXPECT_EQ(o.report, "r.json");
    EXPECT_EQ(o.bots, 3);
    // A repeated option adds to the list in the order given, instead of replacing the earlier
    // value.
    EXPECT_EQ(o.botSkills, (std::vector<std::string>{"novice", "idle"}));
    EXPECT_EQ(o.mode, "single_race_mode");
    EXPECT_EQ(o.track, "t1");
    EXPECT_EQ(o.races, 2);
    EXPECT_EQ(o.ride, "t2");
    // One --listen value is split into two fields, the port becoming a number.
    EXPECT_EQ(o.listenHost, "0.0.0.0");
    EXPECT_EQ(o.listenPort, 8080);
    EXPECT_EQ(o.screenshot, "a.png");
    // 2.5 has an exact binary form, so plain equality works here.
    EXPECT_EQ(o.screenshotAt, 2.5);
    EXPECT_EQ(o.screenshotStates, "shots");
    EXPECT_EQ(o.language, "de");
    // An assert rather than an expect, because the next lines dereference the optional.
    ASSERT_TRUE(o.windowSize.has_value());
    EXPECT_EQ(o.windowSize->width, 1024);
    EXPECT_EQ(o.windowSize->height, 576);
    // Values such as t1 or a.png must be taken by their options; one left over could be mistaken
    // for a tool name.
    EXPECT_TRUE(o.command.empty());
}

TEST(CommandLineTest, DefaultsAndSubcommands) {
    // An empty list is valid input and shows the defaults.
    CommandLine::Result none = Parse({});
    ASSERT_TRUE(none.Ok());
    EXPECT_FALSE(none.options.headless);
    // Frames, seed and window size are left unset rather than zero, so \"not given\" can be told
    // from a given value.
    EXPECT_FALSE(none.options.frames.has_value());
    EXPECT_FALSE(none.options.seed.has_value());
    EXPECT_EQ(none.options.bots, 0);
    EXPECT_FALSE(none.options.windowSize.has_value());  // full screen

    // Words after the tool name belong to the tool, options included.
    CommandLine::Result tool = Parse({"--data-dir", "d", "ghost", "info", "run.replay", "--verbose"});
    ASSERT_TRUE(tool.Ok()) << tool.error;
    EXPECT_EQ(tool.options.dataDir, "d");
    EXPECT_EQ(tool.options.command, "ghost");
    // The tool's own name is kept apart in `command`, and --verbose arrives here untouched. The
    // --data-dir before the tool name is still read as an option of the program.
    EXPECT_EQ(tool.options.commandArgs, (std::vector<std::string>{"info", "run.replay", "--verbose"}));

    // The brackets separate the address's own colons from the one before the port, and are not
    // part of the stored host. Without them, as in ::1:80, the value is refused in the table of
    // errors below.
    CommandLine::Result v6 = Parse({"--listen", "[::1]:9000"});
    ASSERT_TRUE(v6.Ok()) << v6.error;
    EXPECT_EQ(v6.options.listenHost, "::1");
    EXPECT_TRUE(Parse({"--help"}).options.help);
}

TEST(CommandLineTest, BadArgumentsAreClearErrors) {
    // One command line with the start of the message it must give; the message may go on after
    // that.
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // Several rows sit just past a limit: a seed of 2^64, 17 bots where 16 is the most, port 65536
    // where 65535 is the highest, and 0 where counting starts at 1. Others check that a number
    // with trailing text (60x) is refused whole, that an empty value differs from a missing one,
    // and that a flag takes no value. --screenshot-at also depends on another option: alone it
    // fails even with a good number.
    const Case cases[] = {
        {{"--fly"}, "unknown option '--fly'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--frames"}, "option --frames needs a whole number of frames, 1 or more"},
        {{"--frames", "ten"}, "option --frames: 'ten' is not a whole number of frames, 1 or more"},
        {{"--frames", "0"}, "option --frames: '0' is not a whole number of frames, 1 or more"},
        {{"--frames", "-5"}, "option --frames: '-5' is not a whole number of frames, 1 or more"},
        {{"--frames", "60x"}, "option --frames: '60x' is not a whole number of frames, 1 or more"},
        {{"--seed", "18446744073709551616"}, "option --seed: '18446744073709551616' is not a whole number"},
        {{"--bots", "17"}, "option --bots: '17' is not a whole number from 0 to 16"},
        {{"--bot-skill", "pro"}, "option --bot-skill: 'pro' is not expert, novice or idle"},
        {{"--races", "0"}, "option --races: '0' is not a whole number of races, 1 or more"},
        {{"--screenshot", "a.png", "--screenshot-at", "-1"}, "option --screenshot-at: '-1' is not a number"},
        {{"--screenshot-at", "3"}, "option --screenshot-at needs --screenshot FILE"},
        {{"--listen", "8080"}, "option --listen: '8080' is not ADDR:PORT"},
        {{"--listen", "host:65536"}, "option --listen: 'host:65536' is not ADDR:PORT"},
        {{"--listen", "::1:80"}, "option --listen: '::1:80' is not ADDR:PORT"},
        {{"--data-dir="}, "option --data-dir: '' is not a folder"},
        {{"--headless=yes"}, "option --headless takes no value"},
        {{"--size", "1280"}, "option --size: '1280' is not WIDTHxHEIGHT in pixels"},
        {{"--size", "100x100"}, "option --size: '100x100' is not WIDTHxHEIGHT"},
        {{"--size", "1280x720x3"}, "option --size: '1280x720x3' is not WIDTHxHEIGHT"},
        {{"--size", "x720"}, "option --size: 'x720' is not WIDTHxHEIGHT"},
    };
    for (const Case& c : cases) {
        // Names the option in a failure. Rows for the same option share this label, so the message
        // text tells them apart.
        SCOPED_TRACE(c.args.front());
        CommandLine::Result result = Parse(c.args);
        // An accepted bad line ends the whole test, so the rows after it are not tried.
        ASSERT_FALSE(result.Ok());
        // Compares only as many characters as the row gives. A message shorter than that still
        // fails, since substr then returns all of it and the texts differ.
        EXPECT_EQ(result.error.substr(0, std::strlen(c.error)), c.error);
    }
}

}  // namespace
}  // namespace engine
