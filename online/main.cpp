// splitslope-online: the service consoles share for high scores with their
// ghosts, friendships, analytics events and match records (docs/online.md).
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "online/server/OnlineServer.h"

namespace {

// Prints the "levels" section derived from the game's data folder.
int PrintLevels(const std::vector<std::string>& args) {
    std::filesystem::path folder = engine::DataFolder::NextToExecutable();
    if (args.size() == 2 && args[0] == "--game-data") {
        folder = args[1];
    } else if (!args.empty()) {
        std::cerr << "usage: splitslope-online levels [--game-data DIR]\n";
        return 2;
    }
    auto data = engine::DataFolder::Open(folder);
    std::string error, warnings;
    std::optional<online::LevelRules> levels =
        data ? online::LevelRules::FromGameData(*data, error, warnings) : std::nullopt;
    if (!levels) {
        std::cerr << "splitslope-online: " << (data ? error : data.Error()) << "\n";
        return 1;
    }
    std::cerr << warnings;
    std::cout << nlohmann::json{{"levels", levels->ToJson()}}.dump(2) << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The game's own log is used here only by the ghost reader, whose reasons the
    // server catches and answers with.
    engine::Log::SetConsoleEnabled(false);
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "levels") {
        return PrintLevels({args.begin() + 1, args.end()});
    }
    std::string error;
    bool help = false;
    std::optional<online::ServerConfig> config = online::ServerConfig::FromCommandLine(args, error, help);
    if (!config) {
        (help ? std::cout : std::cerr) << (help ? "" : "splitslope-online: ") << error << (help ? "" : "\n");
        return help ? 0 : 2;
    }
    return online::RunUntilSignalled(*config);
}
