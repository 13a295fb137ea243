/*
 * Decides whether a run needs the phone server and brings it up. Everything that can be refused
 * without a server is checked first, in the order listen address, pages, console setup; a failure
 * returns null with the reason in error. The service is created after that and handed to the
 * caller already started.
 */
#include "app/PhoneService.h"

#include "app/InstallLayout.h"
#include "controller/network/ListenAddress.h"
#include "controller/storage/StateStorage.h"
#include "engine/assets/DataFolder.h"
#include "engine/core/Log.h"
#include "game/boot/ConsoleSetup.h"

namespace app {

bool WantsPhoneService(const engine::CommandLine& options) {
    // Either a host or a port is enough, and asking for one outweighs headless, offscreen and
    // bots.
    const bool listenAsked = !options.listenHost.empty() || options.listenPort.has_value();
    return listenAsked || (!options.headless && !options.offscreen && options.bots == 0);
}

std::unique_ptr<controller::NetworkService> StartPhoneService(const engine::CommandLine& options,
                                                              const engine::DataFolder& data,
                                                              std::string& error) {
    const auto listen = controller::ListenAddress::FromParts(options.listenHost, options.listenPort);
    if (!listen) {
        error = "--listen wants an IPv4 address or localhost and a port, like 0.0.0.0:" +
                std::to_string(controller::ListenAddress::c_defaultPort);
        return nullptr;
    }
    // FindPhonePages fills error itself, naming the places it tried, so the null return below adds
    // nothing.
    std::optional<std::filesystem::path> pages =
        InstallLayout::FindPhonePages(data.Root(), engine::DataFolder::ExecutableFolder(), error);
    if (!pages) {
        return nullptr;
    }
    controller::NetworkServerSettings server;
    server.listen = *listen;
    server.webRoot = *pages;
    const std::optional<game::ConsoleSetup> console =
        game::ConsoleSetup::Make(options.stateDir, options.onlineUrl, options.language, data.Root(), error);
    if (!console) {
        return nullptr;
    }
    auto service = std::make_unique<controller::NetworkService>(
        controller::StateStorage::Open(options.stateDir), console->service, server);
    // The console's settings go in before Start, so the service has them by the time it begins to
    // listen.
    console->Apply(*service);
    if (!service->Start()) {
        error =
            "The phone server could not listen on " + listen->BindHost() + ":" + std::to_string(listen->port);
        return nullptr;
    }
    engine::Log::Info("Phones join at " + service->GetJoinCode().url);
    return service;
}

}  // namespace app
