#pragma once

#include <memory>
#include <string>

#include "controller/network/NetworkService.h"
#include "engine/platform/CommandLine.h"

namespace engine {
class DataFolder;
}

namespace app {

// The controller service for real phones: the page server on the local network
// (--listen ADDR:PORT, default every interface on the documented port), serving
// the controller pages (beside the data folder, else as installed: InstallLayout),
// with the accounts and high scores kept in the state folder's database (and sent
// to the online service when one is set, see game::ConsoleSetup). None, with the
// reason in error, when the address or the online service's URL is bad, the
// address cannot be bound or the pages are nowhere.
std::unique_ptr<controller::NetworkService> StartPhoneService(const engine::CommandLine& options,
                                                              const engine::DataFolder& data,
                                                              std::string& error);

// Whether this run plays with real phones: asked for with --listen, or a windowed
// game (headless and offscreen runs and bots use the simulated phones).
bool WantsPhoneService(const engine::CommandLine& options);

}  // namespace app
