#include "game/core/GameMode.h"

#include <atomic>
#include <exception>
#include <thread>

#include "engine/core/Log.h"
#include "game/core/AirPlayer.h"
#include "game/core/GameManager.h"

namespace game {

// A worker started for a mode. What the worker writes lives in a block it shares
// with the main loop, so a mode that ends while the work still runs lets the
// thread finish on its own (detached) instead of blocking the frame.
struct WorkerThread {
    struct Shared {
        std::atomic<bool> done{false};
        std::string error;  // written by the worker before done, read after
    };
    std::thread thread;
    std::shared_ptr<Shared> shared = std::make_shared<Shared>();

    // Destroying a std::thread that is still joinable terminates the program, so it is joined or
    // detached here. Join is used only once done is set, when the thread has almost nothing left
    // to run and the wait is short.
    ~WorkerThread() {
        if (!thread.joinable()) {
            return;
        }
        if (shared->done.load(std::memory_order_acquire)) {
            thread.join();
        } else {
            thread.detach();
        }
    }
};

bool GameMode::ContinueCommand(AirPlayer* /*player*/) {
    if (GameState() == GameStates::END) {
        // Copied because ModeName returns a reference into this mode, and the selection must not
        // depend on that string staying alive.
        const std::string name = ModeName();
        Manager().SelectMode(nullptr, name);
        return true;
    }
    if (GameState() == GameStates::LOAD && CanUseCommands()) {
        SetGameState(GameStates::INTRO);
        return true;
    }
    return false;
}

bool GameMode::AbandonCommand(AirPlayer* player) {
    onRaceAbandoned.Raise();
    // The event goes out first, while this mode has not yet been asked to give way; the empty name
    // selects no mode.
    Manager().SelectMode(player, {});
    return true;
}

bool GameMode::OnRaceCompleted(AirPlayer& /*player*/, bool& canContinue) {
    canContinue = true;
    return true;
}

engine::RoutineHandle GameMode::RunRoutine(engine::Routine routine) {
    return Manager().StartRoutine(std::move(routine));
}

void GameMode::DelayedCall(float time, std::function<void()> onAction) {
    RunRoutine(DelayedCallRoutine(time, std::move(onAction)));
}

engine::Routine GameMode::DelayedCallRoutine(float time, std::function<void()> onAction) {
    co_await engine::WaitForSecondsRealtime(time);
    if (onAction) {
        onAction();
    }
}

void GameMode::WaitForCondition(std::function<bool()> condition, std::function<void()> onAction) {
    RunRoutine(WaitForConditionRoutine(std::move(condition), std::move(onAction)));
}

engine::Routine GameMode::WaitForConditionRoutine(std::function<bool()> condition,
                                                  std::function<void()> onAction) {
    // The wait holds a pointer into this frame (the frame outlives the wait).
    const std::function<bool()>* check = &condition;
    // An empty condition counts as met, since calling an empty std::function would throw.
    co_await engine::WaitUntil([check] { return !*check || (*check)(); });
    if (onAction) {
        onAction();
    }
}

void GameMode::WaitForYieldInstruction(engine::AsyncOperation operation, std::function<void()> onAction) {
    RunRoutine(WaitForYieldInstructionRoutine(std::move(operation), std::move(onAction)));
}

engine::Routine GameMode::WaitForYieldInstructionRoutine(engine::AsyncOperation operation,
                                                         std::function<void()> onAction) {
    co_await operation;
    if (onAction) {
        onAction();
    }
}

void GameMode::StartRace() {
    RunRoutine(StartRaceRoutine(Manager().Settings().startWaitTime));
}

// Waits a second before each sound, so the number of passes sets the length. With waitTime 3,
// ticks come at 1 s and 2 s, and at 3 s the test 2 < 2 fails, giving the go sound and GAME. With 0
// the go still comes after one second.
engine::Routine GameMode::StartRaceRoutine(float waitTime) {
    for (int i = 0;; ++i) {
        co_await engine::WaitForSeconds(1.0);
        if (static_cast<float>(i) < waitTime - 1.0f) {
            Manager().PlayUISound(UiSound::CountdownTick);
            continue;
        }
        Manager().PlayUISound(UiSound::CountdownGo);
        SetGameState(GameStates::GAME);
        co_return;
    }
}

void GameMode::AutojoinPlayers(std::function<void()> onReady) {
    RunRoutine(AutoPlayerJoinRoutine(std::move(onReady)));
}

engine::Routine GameMode::AutoPlayerJoinRoutine(std::function<void()> onReady) {
    static constexpr double c_seatInterval = 0.5;
    co_await engine::WaitForSecondsRealtime(c_seatInterval);
    // The player is searched for afresh on each pass, so those who join or leave between two seats
    // are taken into account. onReady runs once nobody is waiting.
    for (;;) {
        GameManager& manager = Manager();
        AirPlayer* waiting =
            manager.FindAirPlayer([](const AirPlayer& p) { return p.IsJoined() && !p.IsPlaying(); });
        if (!waiting) {
            if (onReady) {
                onReady();
            }
            co_return;
        }
        if (manager.RequestPlayingStatusChange(*waiting, true)) {
            manager.PlayUISound(UiSound::PlayerSpawn);
        }
        co_await engine::WaitForSecondsRealtime(c_seatInterval);
    }
}

void GameMode::StartThread(std::function<void()> work, std::function<void()> onComplete) {
    auto worker = std::make_shared<WorkerThread>();
    // The thread captures the shared block but not the WorkerThread, so the block outlives a
    // detached thread while the routine alone decides when the WorkerThread is destroyed.
    // Exceptions are caught inside because one escaping a thread ends the program.
    worker->thread = std::thread([shared = worker->shared, work = std::move(work)] {
        try {
            if (work) {
                work();
            }
        } catch (const std::exception& error) {
            shared->error = error.what();
        } catch (...) {
            shared->error = "unknown error";
        }
        // Release pairs with the acquire loads, making the error text and the work's results
        // visible to whoever sees done as true.
        shared->done.store(true, std::memory_order_release);
    });
    RunRoutine(ThreadHandlingRoutine(std::move(worker), std::move(onComplete)));
}

// How long after its start a worker's result is taken (real time: the unscaled
// clock, fixed frames in a headless run).
constexpr double c_workerResultDelay = 0.25;

engine::Routine GameMode::ThreadHandlingRoutine(std::shared_ptr<WorkerThread> worker,
                                                std::function<void()> onComplete) {
    // The result is taken a fixed time after the start, never "whenever the thread
    // happens to end": a run with a given seed then repeats exactly however loaded
    // the machine is. The work (encoding one recording) takes milliseconds, so the
    // join below waits only on a badly starved machine.
    co_await engine::WaitForSecondsRealtime(c_workerResultDelay);
    WorkerThread::Shared* shared = worker->shared.get();
    worker->thread.join();
    if (!shared->error.empty()) {
        engine::Log::Error("Worker thread failed: " + shared->error);
    }
    if (onComplete) {
        onComplete();
    }
}

bool GameMode::LobbyComplete() const {
    const GameManager& manager = Manager();
    const int ready = manager.GetPlayerCount([](const AirPlayer& p) { return p.IsReady(); });
    const int joined = manager.GetPlayerCount();
    return ready > 0 && ready == std::min(joined, GameManager::c_maxPlayersCount);
}

void GameMode::CheckPlayers() {
    GameManager& manager = Manager();
    const int ready = manager.GetPlayerCount([](const AirPlayer& p) { return p.IsReady(); });
    const int playing = manager.GetPlayerCount([](const AirPlayer& p) { return p.IsPlaying(); });
    const GameStates state = GameState();
    if (state == GameStates::SETUP_CHARACTERS) {
        if (LobbyComplete()) {
            SetGameState(GameStates::LOAD);
        }
    } else if (ready == 0 &&
               (state == GameStates::INTRO || state == GameStates::INIT || state == GameStates::GAME)) {
        if (playing == 0) {
            manager.SetGameState(GameStates::RESET);
        } else {
            SetGameState(GameStates::END);
        }
    }
}

}  // namespace game
