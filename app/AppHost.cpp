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

void AppHost::RequestQuit(int exitStatus) {
    if (!_quitRequested) {
        _quitRequested = true;
        _exitStatus = exitStatus;
    }
}

}  // namespace app
