#include "app/AppHost.h"

namespace app {

AppHost::AppHost(const engine::CommandLine& options, const engine::DataFolder* data, std::uint64_t seed)
    : _options(options), _data(data), _seed(seed) {}

void AppHost::RequestQuit(int exitStatus) {
    if (!_quitRequested) {
        _quitRequested = true;
        _exitStatus = exitStatus;
    }
}

}  // namespace app
