#include "app/GameBoot.h"

#include <memory>
#include <string>

#include "app/AppHost.h"
#include "app/PhoneService.h"
#include "app/RideSandbox.h"
#include "app/StateScreenshots.h"
#include "engine/core/Log.h"
#include "game/core/BootGame.h"
#include "game/core/GameSession.h"

namespace app {

namespace {
// Both live past the runtime: the game's objects refer to the controller service.
// The phone service goes last, after the session that uses it.
std::unique_ptr<controller::NetworkService> g_phones;
controller::JoinCode g_joinCode;
std::unique_ptr<game::GameSession> g_session;
engine::Subscription g_runEnded;
}  // namespace

bool GameBoot::Start(AppHost& host) {
    if (!host.Options().ride.empty()) {
        return RideSandbox::Start(host);
    }
    if (!host.Data()) {
        engine::Log::Error("The game needs its data folder (--data-dir).");
        return false;
    }
    const engine::CommandLine& options = host.Options();
    game::GameBootSettings settings;
    settings.data = host.Data();
    settings.stateDir = options.stateDir;
    settings.bots = options.bots;
    settings.seed = host.Seed();
    settings.report = &host.Report();
    if (!options.mode.empty()) {
        settings.botMode = options.mode;
    }
    settings.botTrack = options.track;
    settings.botsSkipIntro = options.skipIntro;
    // Pictures of every state: the bots stay on each page until its picture is taken.
    settings.botPagePause = options.screenshotStates.empty() ? 0.0 : StateScreenshots::c_botPagePause;
    settings.races = options.races;
    settings.quit = [&host] { host.RequestQuit(0); };
    std::string error;
    if (WantsPhoneService(options)) {
        if (options.bots > 0) {
            engine::Log::Error("--bots plays with simulated phones; leave out --listen to use them.");
            return false;
        }
        g_phones = StartPhoneService(options, *host.Data(), error);
        if (!g_phones) {
            engine::Log::Error(error);
            return false;
        }
        settings.airCon = g_phones.get();
        g_joinCode = g_phones->GetJoinCode();
        settings.joinCode = &g_joinCode;
    }
    g_session = game::BootGame(host.Runtime(), settings, error);
    if (!g_session) {
        engine::Log::Error(error);
        return false;
    }
    g_runEnded = host.OnRunEnded.Subscribe([] {
        g_session->RefreshReport();
        if (g_phones) {
            g_phones->Stop();  // phones hear the game close; no server thread outlives the run
        }
    });
    return true;
}

}  // namespace app
