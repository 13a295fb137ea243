/*
 * Holds the one table of subcommands that both the lookup by name and the help text read, so a new
 * entry is found and listed with no other change.
 */
#include "app/Tools.h"

#include "app/GhostCommand.h"
#include "app/MatchesCommand.h"
#include "app/ThumbnailsCommand.h"

namespace app {

// The table is built on the first call and kept until the program ends, so the pointers that Find
// hands out stay valid.
const std::vector<Tool>& Tools::All() {
    // Each tool adds its entry here.
    static const std::vector<Tool> tools = {
        {"ghost",
         "ghost info FILE | verify FILE | record-backups [--track ID] [--out DIR] [--seed N]\n"
         "                     print a recording's header, check that it can race, re-record the backup "
         "ghosts",
         &RunGhostCommand},
        {"matches",
         "matches download --url URL --key-file F [--max N] --out FILE | plot --track ID --in FILE --out "
         "PNG\n"
         "                     fetch the telemetry's match records (newest first), draw where riders fail "
         "and the routes taken",
         &RunMatchesCommand},
        {"thumbnails",
         "thumbnails [FOLDER]  draw the track cards' pictures, the character icons and the application icon",
         &RunThumbnailsCommand},
    };
    return tools;
}

// The name must match in full, case included; null means there is no such tool.
const Tool* Tools::Find(const std::string& name) {
    for (const Tool& tool : All()) {
        if (name == tool.name) {
            return &tool;
        }
    }
    return nullptr;
}

std::string Tools::Usage() {
    std::string text;
    for (const Tool& tool : All()) {
        text += std::string("  splitslope ") + tool.usage + "\n";
    }
    return text.empty() ? "  (none yet)\n" : text;
}

}  // namespace app
