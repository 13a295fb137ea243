/*
 * Parses the command line and passes control to the help text, a named tool or the game, whose
 * result becomes the exit status.
 */
#include <cstdio>
#include <optional>

#include "app/GameRun.h"
#include "app/InstallLayout.h"
#include "app/Tools.h"
#include "engine/assets/DataFolder.h"
#include "engine/platform/CommandLine.h"

namespace {

// The name is looked up before the data folder is opened, so a mistyped command reports only
// itself.
int RunTool(const engine::CommandLine& options) {
    const app::Tool* tool = app::Tools::Find(options.command);
    if (!tool) {
        std::fprintf(stderr, "splitslope: unknown command '%s'\ntools:\n%s", options.command.c_str(),
                     app::Tools::Usage().c_str());
        return 2;
    }
    std::optional<engine::DataFolder> data;
    if (auto opened =
            app::InstallLayout::OpenDataFolder(options.dataDir, engine::DataFolder::ExecutableFolder())) {
        data.emplace(std::move(*opened));
    } else {
        // Not fatal here: the tool still runs, with a null data folder, and decides whether it can
        // do without.
        std::fprintf(stderr, "splitslope: %s\n", opened.Error().c_str());
    }
    return tool->run(app::ToolContext{options.commandArgs, data ? &*data : nullptr});
}

}  // namespace

int main(int argc, char** argv) {
    const engine::CommandLine::Result parsed = engine::CommandLine::Parse(argc, argv);
    if (!parsed.Ok()) {
        std::fprintf(stderr, "splitslope: %s\n%s", parsed.error.c_str(),
                     engine::CommandLine::Usage().c_str());
        return 2;
    }
    const engine::CommandLine& options = parsed.options;
    // Help is tested before the command, so asking for both prints the help and runs no tool.
    if (options.help) {
        std::printf("%s\nTools:\n%s", engine::CommandLine::Usage().c_str(), app::Tools::Usage().c_str());
        return 0;
    }
    if (!options.command.empty()) {
        return RunTool(options);
    }
    return app::GameRun::Run(options);
}
