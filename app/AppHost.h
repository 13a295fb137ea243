#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/assets/RunReport.h"
#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "engine/platform/CommandLine.h"

namespace engine {
class DataFolder;
}

namespace app {

// What the running executable offers the game it hosts: the main loop's runtime,
// the command line, the data folder, the run report and a way to end the run.
// The game gets it once, in GameBoot::Start, and may keep the reference for the
// whole run.
class AppHost {
  public:
    AppHost(const engine::CommandLine& options, const engine::DataFolder* data, std::uint64_t seed);
    ~AppHost();
    AppHost(const AppHost&) = delete;
    AppHost& operator=(const AppHost&) = delete;

    engine::Runtime& Runtime() { return _runtime; }
    const engine::CommandLine& Options() const { return _options; }
    // Null when no data folder was found (only possible without --data-dir).
    const engine::DataFolder* Data() const { return _data; }
    // --seed N, or a fresh seed when none was given (the report names it).
    std::uint64_t Seed() const { return _seed; }
    // The JSON summary of the run; members are added in snake_case.
    engine::RunReport& Report() { return _report; }

    // Ends the run after the current frame (races done, the players quit).
    void RequestQuit(int exitStatus = 0);
    bool QuitRequested() const { return _quitRequested; }
    // Work the run waits for once it was asked to quit (answers of the online
    // service on their way), for at most c_quitHoldSeconds of real time.
    void HoldQuitWhile(std::function<bool()> busy) { _quitHolds.push_back(std::move(busy)); }
    // Whether a quit that was asked for still waits for such work.
    bool QuitHeld();
    static constexpr double c_quitHoldSeconds = 20.0;
    int ExitStatus() const { return _exitStatus; }

    // Keeps something of the game's (its session, its controller service) alive
    // until every object of the runtime is gone (scenes unloaded, OnDestroy done);
    // released then, the last kept first, while the runtime's clock and routine
    // scheduler still exist.
    void Keep(std::shared_ptr<void> object) { _kept.push_back(std::move(object)); }

    // Raised once when the loop has ended, before the report is written: the last
    // chance to add members to it while every object still lives.
    engine::Event<> OnRunEnded;

  private:
    const engine::CommandLine& _options;
    const engine::DataFolder* _data;
    std::uint64_t _seed;
    engine::RunReport _report;
    std::vector<std::shared_ptr<void>> _kept;  // released by ~AppHost (see Keep)
    engine::Runtime _runtime;                  // after the report: the game's objects may still write to it
    bool _quitRequested = false;
    std::vector<std::function<bool()>> _quitHolds;
    std::optional<std::chrono::steady_clock::time_point> _quitHeldSince;
    int _exitStatus = 0;
};

}  // namespace app
