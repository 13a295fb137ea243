#pragma once

#include <string>
#include <vector>

#include "engine/assets/DataFolder.h"

namespace app {

// The tool subcommands of the executable ("splitslope ghost info FILE"). A tool
// gets the words after its name and the data folder, prints to stdout/stderr and
// answers the exit status (2 for bad arguments).
struct ToolContext {
    const std::vector<std::string>& args;
    const engine::DataFolder* data;  // null when no data folder was found
};

struct Tool {
    const char* name;
    const char* usage;  // one line: "ghost info FILE   print a ghost file's header"
    int (*run)(const ToolContext& context);
};

class Tools {
  public:
    static const std::vector<Tool>& All();
    static const Tool* Find(const std::string& name);
    // The usage lines of every tool, for the help text.
    static std::string Usage();
};

}  // namespace app
