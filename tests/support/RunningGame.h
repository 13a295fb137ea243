#pragma once

// The built executable running in the background for a test: its output is
// collected as it comes, and it is stopped (SIGINT, then SIGKILL after a
// bounded wait) when the test is done with it.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class RunningGame {
  public:
    explicit RunningGame(const std::vector<std::string>& arguments) {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) {
            return;
        }
        const std::string binary = std::string(SPLITSLOPE_BINARY_DIR) + "/splitslope";
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(binary.c_str()));
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        _pid = fork();
        if (_pid == 0) {
            dup2(pipeFds[1], STDOUT_FILENO);
            dup2(pipeFds[1], STDERR_FILENO);
            close(pipeFds[0]);
            close(pipeFds[1]);
            execv(binary.c_str(), argv.data());
            _exit(127);
        }
        close(pipeFds[1]);
        _reader = std::thread([this, fd = pipeFds[0]] {
            char buffer[4096];
            ssize_t got = 0;
            while ((got = read(fd, buffer, sizeof(buffer))) > 0) {
                std::lock_guard lock(_mutex);
                _output.append(buffer, static_cast<size_t>(got));
                _grew.notify_all();
            }
            close(fd);
        });
    }
    ~RunningGame() {
        Stop(std::chrono::seconds(20));
        if (_reader.joinable()) {
            _reader.join();
        }
    }
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    pid_t Pid() const { return _pid; }
    std::string Output() {
        std::lock_guard lock(_mutex);
        return _output;
    }
    bool WaitFor(const std::string& text, std::chrono::milliseconds timeout) {
        std::unique_lock lock(_mutex);
        return _grew.wait_for(lock, timeout, [&] { return _output.find(text) != std::string::npos; });
    }
    // The port of "Phones join at http://HOST:PORT/" (0 when it never came).
    int WaitForPort(std::chrono::milliseconds timeout = std::chrono::seconds(60)) {
        static const std::regex url("Phones join at http://[0-9.]+:([0-9]+)/");
        std::unique_lock lock(_mutex);
        std::smatch match;
        _grew.wait_for(lock, timeout, [&] { return std::regex_search(_output, match, url); });
        return match.empty() ? 0 : std::stoi(match[1]);
    }
    // Resident memory in KiB (0 when it has ended).
    long ResidentKiB() const {
        std::ifstream status("/proc/" + std::to_string(_pid) + "/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("VmRSS:", 0) == 0) {
                return std::stol(line.substr(6));
            }
        }
        return 0;
    }
    // Asks it to stop (SIGINT) and waits; the exit status, -1 when it had to be
    // killed or died of a signal.
    int Stop(std::chrono::milliseconds timeout) {
        if (_pid <= 0) {
            return _status;
        }
        kill(_pid, SIGINT);
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        int raw = 0;
        while (waitpid(_pid, &raw, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(_pid, SIGKILL);
                waitpid(_pid, &raw, 0);
                raw = -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        _status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        _pid = 0;
        if (_reader.joinable()) {
            _reader.join();
        }
        return _status;
    }

  private:
    pid_t _pid = 0;
    int _status = -1;
    std::thread _reader;
    std::mutex _mutex;
    std::condition_variable _grew;
    std::string _output;
};

}  // namespace testsupport
