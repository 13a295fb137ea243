/*
 * Routes SIGINT and SIGTERM to one handler that raises a process-wide flag, which nothing here
 * lowers again.
 */
#include "app/StopSignal.h"

#include <csignal>

namespace app {

namespace {

std::atomic<bool> g_requested{false};
// A signal handler may only touch atomics that are lock-free.
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void OnStopSignal(int) {
    g_requested.store(true);
}

}  // namespace

void StopSignal::Install() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

const std::atomic<bool>& StopSignal::Requested() {
    return g_requested;
}

}  // namespace app
