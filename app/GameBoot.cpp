#include "app/GameBoot.h"

#include <memory>
#include <string>

#include "app/AppHost.h"
#include "app/PhoneService.h"
#include "app/RideSandbox.h"
#include "app/StateScreenshots.h"
#include "controller/simulated/SimulatedService.h"
#include "engine/core/Log.h"
#include "game/boot/BootGame.h"
#include "game/boot/GameSession.h"

namespace app {

namespace {
// What a game run keeps past the runtime's last frame (AppHost::Keep): the game's
// objects refer to the controller service, so the phone service goes last, after
// the session that uses it (members go in reverse order).
struct GameRunParts {
    std::unique_ptr<controller::NetworkService> phones;
    controller::JoinCode joinCode;
    std::unique_ptr<game::GameSession> session;
    engine::Subscription runEnded;
};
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
    settings.onlineUrl = options.onlineUrl;
    settings.language = options.language;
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
    for (const std::string& skill : options.botSkills) {
        // The command line only lets the skills' own names through.
        settings.botSkills.push_back(game::ParseBotSkill(skill).value_or(game::BotSkill::expert));
    }
    settings.races = options.races;
    settings.telemetryUrl = options.telemetryUrl;
    settings.telemetryKeyFile = options.telemetryKeyFile;
    // A window plays through the sound card; headless and offscreen runs record what played.
    settings.speakers = !options.headless && !options.offscreen;
    settings.quit = [&host] { host.RequestQuit(0); };
    auto parts = std::make_shared<GameRunParts>();
    host.Keep(parts);
    std::string error;
    if (WantsPhoneService(options)) {
        if (options.bots > 0) {
            engine::Log::Error("--bots plays with simulated phones; leave out --listen to use them.");
            return false;
        }
        parts->phones = StartPhoneService(options, *host.Data(), error);
        if (!parts->phones) {
            engine::Log::Error(error);
            return false;
        }
        settings.airCon = parts->phones.get();
        parts->joinCode = parts->phones->GetJoinCode();
        settings.joinCode = &parts->joinCode;
    }
    parts->session = game::BootGame(host.Runtime(), settings, error);
    if (!parts->session) {
        engine::Log::Error(error);
        return false;
    }
    game::GameSession* session = parts->session.get();
    controller::NetworkService* phones = parts->phones.get();
    // A run that ends (--races) still hears the online service's answers on their way.
    controller::ServiceCore* service =
        phones != nullptr ? static_cast<controller::ServiceCore*>(phones) : session->Simulated();
    if (service != nullptr) {
        host.HoldQuitWhile([service] { return service->HighScoresInFlight(); });
    }
    parts->runEnded = host.OnRunEnded.Subscribe([session, phones] {
        session->RefreshReport();
        if (phones != nullptr) {
            phones->Stop();  // phones hear the game close; no server thread outlives the run
        }
    });
    return true;
}

}  // namespace app
