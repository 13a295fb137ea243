#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace testsupport {

struct RunOutcome {
    int status = -1;     // exit status, -1 when killed by a signal
    std::string output;  // stdout and stderr together
};

// Runs the built executable with the arguments (already quoted for the shell).
inline RunOutcome RunSplitslope(const std::string& arguments) {
    const std::string command =
        std::string("'") + SPLITSLOPE_BINARY_DIR + "/splitslope' " + arguments + " 2>&1";
    RunOutcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return outcome;
    }
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        outcome.output.append(buffer.data(), n);
    }
    const int raw = pclose(pipe);
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return outcome;
}

}  // namespace testsupport
