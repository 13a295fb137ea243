#include "app/AppHost.h"

#include "engine/core/SceneManager.h"

namespace app {

AppHost::AppHost(const engine::CommandLine& options, const engine::DataFolder* data, std::uint64_t seed)
    : _options(options), _data(data), _seed(seed) {}

AppHost::~AppHost() {
    // The scenes go first (their objects may use what was kept), then the kept
    // objects, the last kept first, then the runtime itself.
    _runtime.Scenes().UnloadAll();
    while (!_kept.empty()) {
        _kept.pop_back();
    }
}

bool AppHost::QuitHeld() {
    if (!_quitRequested) {
        return false;
    }
    bool busy = false;
    for (const std::function<bool()>& hold : _quitHolds) {
        busy = busy || hold();
    }
    if (!busy) {
        return false;
    }
    const auto now = std::chrono::steady_clock::now();
    if (!_quitHeldSince) {
        _quitHeldSince = now;
    }
    return std::chrono::duration<double>(now - *_quitHeldSince).count() < c_quitHoldSeconds;
}

void AppHost::RequestQuit(int exitStatus) {
    if (!_quitRequested) {
        _quitRequested = true;
        _exitStatus = exitStatus;
    }
}

}  // namespace app
