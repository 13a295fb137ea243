#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace online::testing {

// The built splitslope-online run as its own process, its standard output and
// error in a file, for what only a whole process shows: signals, restarts,
// exit codes and log lines.
class ServerProcess {
  public:
    ServerProcess(const std::vector<std::string>& args, std::filesystem::path log) : _log(std::move(log)) {
        std::vector<std::string> argv{std::string(SPLITSLOPE_BINARY_DIR) + "/splitslope-online"};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> pointers;
        for (std::string& arg : argv) {
            pointers.push_back(arg.data());
        }
        pointers.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, _log.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                         0600);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        posix_spawn(&_pid, pointers[0], &actions, nullptr, pointers.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ServerProcess() {
        if (_pid > 0 && !_exited) {
            kill(_pid, SIGKILL);
            Wait();
        }
    }

    // The URL it listens on once it said so (empty when it exited or took over 10 s).
    std::string Url() {
        const std::regex listening("listening on (http://[0-9.]+:[0-9]+)");
        for (int i = 0; i < 200; ++i) {
            std::smatch found;
            const std::string text = Log();
            if (std::regex_search(text, found, listening)) {
                return found[1];
            }
            if (HasExited()) {
                return {};
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return {};
    }

    void Signal(int signal) { kill(_pid, signal); }

    // The exit status (-1 when a signal ended it).
    int Wait() {
        if (!_exited) {
            int raw = 0;
            waitpid(_pid, &raw, 0);
            _status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
            _exited = true;
        }
        return _status;
    }

    std::string Log() const {
        std::ifstream in(_log);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

  private:
    bool HasExited() {
        int raw = 0;
        if (!_exited && waitpid(_pid, &raw, WNOHANG) == _pid) {
            _status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
            _exited = true;
        }
        return _exited;
    }

    std::filesystem::path _log;
    pid_t _pid = -1;
    bool _exited = false;
    int _status = -1;
};

}  // namespace online::testing
