/*
 * Boots a game session: reads the settings and content, chooses the controller client, checks the
 * bot options and then creates the game's objects in the active scene. The order matters, because
 * later steps use what earlier ones made: the shared screens supply the loading cover, the sound
 * manager and translations precede the game manager, and the recorders and bots come last. A step
 * that fails leaves its reason in the error text, and the caller gets no session. Once booted, the
 * session can bring the two report recorders up to date.
 */
#include "game/boot/BootGame.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "game/race/RiderPresentation.h"
#include "game/ui/screens/HudAddon_Fader.h"
#include "game/ui/screens/MainHud.h"

#include "controller/simulated/SimulatedService.h"
#include "controller/storage/SqliteStorage.h"
#include "controller/storage/StateDirectory.h"
#include "controller/storage/StateStorage.h"
#include "engine/assets/ConfigFile.h"
#include "engine/assets/DataFolder.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/boot/AudioReportRecorder.h"
#include "game/boot/ConsoleSetup.h"
#include "game/boot/GameAudio.h"
#include "game/boot/GameSession.h"
#include "game/boot/RunReportRecorder.h"
#include "game/boot/bots/BotPhones.h"
#include "game/core/AirPlayer.h"
#include "game/core/ControllerIds.h"
#include "game/core/GameManager.h"
#include "game/core/GameModeConfigTypes.h"
#include "game/race/LobbyScene.h"
#include "game/race/PrizesScene.h"
#include "game/race/RacingModes.h"
#include "game/race/SingleRaceGameModeConfig.h"
#include "game/services/LocalizationManager.h"
#include "game/services/SoundManager.h"
#include "game/telemetry/TelemetrySetup.h"

namespace game {

namespace {

constexpr const char* c_managerFile = "Configs/GameManager.json";
constexpr const char* c_layoutsFile = "Configs/SplitScreenLayouts.json";
constexpr const char* c_modesFile = "Configs/GameModes.json";
constexpr const char* c_charactersFile = "Content/Characters.json";
constexpr const char* c_boardsFile = "Content/Boards.json";
constexpr const char* c_colorsFile = "Content/Colors.json";
constexpr const char* c_flagsFile = "Content/CountryFlags.json";
constexpr const char* c_soundsFile = "Content/Sounds.json";
constexpr std::uint64_t c_soundSeedSalt = 0x50d5a11e5ull;

// Merges three files into one settings object. The split-screen layouts and mode configurations
// replace whatever the manager's own file left in those fields, and the first file that fails ends
// the load with its error.
engine::AssetResult<GameManagerSettings> LoadManagerSettings(const engine::DataFolder& data) {
    engine::AssetResult<GameManagerSettings> settings =
        engine::ConfigFile::Load<GameManagerSettings>(data, c_managerFile);
    if (!settings) {
        return settings;
    }
    engine::AssetResult<SplitScreenLayouts> layouts =
        engine::ConfigFile::Load<SplitScreenLayouts>(data, c_layoutsFile);
    if (!layouts) {
        // The error is wrapped anew because the layouts' result has another type than the one
        // returned here.
        return engine::AssetError{layouts.Error()};
    }
    settings->onePlayerSplitConfig = layouts->onePlayer;
    settings->twoPlayerSplitConfig = layouts->twoPlayer;
    settings->threePlayerSplitConfig = layouts->threePlayer;
    settings->fourPlayerSplitConfig = layouts->fourPlayer;
    auto modes = GameModeConfigTypes::Load(data, c_modesFile);
    if (!modes) {
        return engine::AssetError{modes.Error()};
    }
    settings->gameModeConfigs = std::move(*modes);
    return settings;
}

// Returns null with the reason in `error`, which is either the storage text set here or what
// ConsoleSetup reported.
std::unique_ptr<controller::SimulatedService> MakeSimulatedService(const GameBootSettings& settings,
                                                                   std::string& error) {
    std::unique_ptr<controller::Storage> storage;
    // Memory storage is asked for outright here; the other branch uses the state folder.
    if (settings.memoryStorage) {
        storage = controller::SqliteStorage::OpenInMemory();
    } else {
        storage =
            controller::StateStorage::Open(settings.stateDir);  // in memory when the file cannot be used
    }
    if (!storage) {
        error = "The controller service's storage could not be opened";
        return nullptr;
    }
    std::optional<ConsoleSetup> console = ConsoleSetup::Make(settings.stateDir, settings.onlineUrl,
                                                             settings.language, settings.data->Root(), error);
    if (!console) {
        return nullptr;
    }
    // The service takes over the storage and is built from the console's settings. Apply needs the
    // finished service, so it comes second.
    auto service = std::make_unique<controller::SimulatedService>(std::move(storage), console->service);
    console->Apply(*service);
    return service;
}

// The modes a player can pick on the mode menu: those with a configuration and a menu
// control. False, with an error naming them, when `modeName` is not one of them.
bool OnModeMenu(const GameManagerSettings& settings, const std::string& modeName, std::string& error) {
    std::string offered;
    bool found = false;
    for (const auto& config : settings.gameModeConfigs) {
        // A mode without a menu control is left out even when it is configured, because a bot
        // would have nothing to press for it.
        if (!config || BotBrain::ModeControl(config->gameModeName) == nullptr) {
            continue;
        }
        // The loop goes on after a match, but the list it collects is used just for the error,
        // joined as "A, B".
        offered += (offered.empty() ? "" : ", ") + config->gameModeName;
        found = found || config->gameModeName == modeName;
    }
    if (!found) {
        error = "--mode '" + modeName + "' is not on the mode menu (" + offered + ")";
    }
    return found;
}

// The tracks the modes with a track choice offer. False, with an error naming
// them, when `track` asks for none of them.
bool OffersTrack(const GameManagerSettings& settings, const std::string& track, std::string& error) {
    std::vector<std::string> offered;
    for (const auto& config : settings.gameModeConfigs) {
        // Modes whose configuration is not a single race, or derived from it, have no track list
        // to look through.
        const auto* race = dynamic_cast<const SingleRaceGameModeConfig*>(config.get());
        if (race == nullptr) {
            continue;
        }
        for (const auto& map : race->maps.maps) {
            if (!map) {
                continue;
            }
            // The first match ends the search, so the collected names matter just when no track
            // fits.
            if (BotBrain::AsksFor(*map, track)) {
                return true;
            }
            const std::string& scene = map->sceneAsset;
            // The folder prefix is seven characters long, so "Tracks/Alpine" is listed as
            // "Alpine"; a name without it stays whole.
            const std::string id = scene.starts_with("Tracks/") ? scene.substr(7) : scene;
            // Several modes can offer the same track, which is named once in the message.
            if (std::find(offered.begin(), offered.end(), id) == offered.end()) {
                offered.push_back(id);
            }
        }
    }
    std::string names;
    for (const std::string& id : offered) {
        names += (names.empty() ? "" : ", ") + id;
    }
    error = "--track '" + track + "' is not a track of the game (" + (names.empty() ? "none" : names) + ")";
    return false;
}

}  // namespace

class SessionBuilder {
  public:
    static bool LoadContent(const engine::DataFolder& data, GameSession& session, std::string& error) {
        // All three files are read before any result is looked at. An empty error text stands for
        // success, the first problem in the order characters, boards, colours is the one reported,
        // and the session stays untouched unless all three loaded.
        auto characters = SelectableCharactersConfig::Load(data, c_charactersFile);
        auto boards = SelectableBoardsConfig::Load(data, c_boardsFile);
        auto colors = ColorsConfig::Load(data, c_colorsFile);
        for (const std::string* problem : {&characters.Error(), &boards.Error(), &colors.Error()}) {
            if (!problem->empty()) {
                error = *problem;
                return false;
            }
        }
        session._characters = std::move(*characters);
        session._boards = std::move(*boards);
        session._colors = std::move(*colors);
        return true;
    }

    // The run's audio on the persistent scene and the sound manager with the shipped library.
    static bool StartSound(engine::Runtime& runtime, const GameBootSettings& settings, GameSession& session,
                           std::string& error) {
        // Audio already present on the runtime is used as it is, in which case the speakers
        // setting has no effect here.
        GameAudio* audio = GameAudio::Of(runtime);
        session._audio = audio != nullptr ? audio : &GameAudio::Create(runtime, settings.speakers);
        engine::AssetResult<SoundLibrary> library = SoundLibrary::Load(*settings.data, c_soundsFile);
        if (!library) {
            error = library.Error();
            return false;
        }
        // The object is created in whichever scene is active and then marked to survive scene
        // loads, so the sound manager does not go away with the boot scene.
        engine::GameObject& object = runtime.Scenes().ActiveScene().CreateObject("SoundManager");
        object.AddComponent<SoundManager>(session._audio->Audio(), std::move(*library), session._soundRandom);
        object.DontDestroyOnLoad();
        return true;
    }

    static std::unique_ptr<GameSession> Build(engine::Runtime& runtime, const GameBootSettings& settings,
                                              std::string& error) {
        if (!settings.data) {
            error = "No data folder to boot from";
            return nullptr;
        }
        // Registered before the settings are loaded, because those include the mode
        // configurations.
        RegisterRacingModes(*settings.data);
        engine::AssetResult<GameManagerSettings> managerSettings = LoadManagerSettings(*settings.data);
        if (!managerSettings) {
            error = managerSettings.Error();
            return nullptr;
        }
        auto session = std::make_unique<GameSession>();
        if (!LoadContent(*settings.data, *session, error)) {
            return nullptr;
        }
        session->_random.Reseed(settings.seed);
        // The salt gives sounds another random sequence than the game's, so drawing a sound does
        // not shift the game's own random choices, while the same seed still repeats both.
        session->_soundRandom.Reseed(settings.seed ^ c_soundSeedSalt);
        // A client passed in is used through its pointer and stays the caller's to keep alive.
        // Otherwise the session owns a simulated service and points to that, so `_simulated` also
        // tells the later steps which case holds.
        if (settings.airCon) {
            session->_airCon = settings.airCon;
        } else {
            session->_simulated = MakeSimulatedService(settings, error);
            if (!session->_simulated) {
                return nullptr;
            }
            session->_airCon = session->_simulated.get();
        }
        // The bots act on the simulated service itself, which does not exist when the caller
        // brought a client.
        if (settings.bots > 0 && !session->_simulated) {
            error = "Bots need the simulated controller service";
            return nullptr;
        }
        // The mode is checked just when bots will run and one was named. The track below is
        // checked whenever one is given, with or without bots.
        if (settings.bots > 0 && !settings.botMode.empty() &&
            !OnModeMenu(*managerSettings, settings.botMode, error)) {
            return nullptr;
        }
        if (!settings.botTrack.empty() && !OffersTrack(*managerSettings, settings.botTrack, error)) {
            return nullptr;
        }
        // One skill serves all bots, and fewer skills than bots pass this test as well. Two bots
        // with three skills are refused, and so are two skills without any bots.
        if (settings.botSkills.size() > 1 &&
            settings.botSkills.size() > static_cast<std::size_t>(settings.bots)) {
            error = "--bot-skill is given " + std::to_string(settings.botSkills.size()) + " times for " +
                    std::to_string(settings.bots) + " bots (give it once for all, or once a bot)";
            return nullptr;
        }
        // Telemetry keeps its events in the state folder (none when the storage lives in memory).
        const std::optional<std::filesystem::path> stateDir =
            settings.memoryStorage && settings.stateDir.empty()
                ? std::nullopt
                : controller::StateDirectory::Prepare(settings.stateDir);
        // Made before any object is created, so a bad telemetry setting stops the boot early; it
        // is attached once the game manager exists. A state folder named alongside memory storage
        // is still prepared and handed over.
        const std::optional<TelemetrySetup> telemetry = TelemetrySetup::Make(
            stateDir, {settings.telemetryUrl, settings.telemetryKeyFile, settings.onlineUrl}, error);
        if (!telemetry) {
            return nullptr;
        }
        engine::SceneManager& scenes = runtime.Scenes();
        // Scenes already registered under these names are kept, here and for the two below, so a
        // caller can supply its own before booting.
        if (!scenes.HasScene(managerSettings->homeScene)) {
            // The home scene's contents (title, mode menu) belong to the screens;
            // until they add theirs it is an empty scene.
            scenes.RegisterScene(managerSettings->homeScene, [](engine::Scene&) {});
        }
        // The lobby and the prize ceremony between races, under the names the modes' settings give them.
        if (!scenes.HasScene(LobbyScene::c_sceneName)) {
            LobbyScene::Register(scenes);
        }
        if (!scenes.HasScene(PrizesScene::c_sceneName)) {
            PrizesScene::Register(scenes);
        }
        // The callback holds a copy of the client's pointer, not the session. Its subscription is
        // kept in the session, and the client's pending events are handed out in the runtime's
        // polling step.
        controller::AirConClient* airCon = session->_airCon;
        session->_subs.push_back(
            runtime.OnPollEvents.Subscribe([airCon] { airCon->DispatchPendingEvents(); }));

        // These are addresses of members of the session. It lives on the heap, so they stay valid
        // when its pointer is returned, but the session has to outlive whatever uses the services.
        GameServices services;
        services.sound = &session->_sound;
        services.characters = &session->_characters;
        services.boards = &session->_boards;
        services.colors = &session->_colors;
        services.random = &session->_random;
        // A rider's cameras follow its player's part of the screen when the layout changes.
        services.setRiderScreenRect = &RiderPresentation::SetScreenRect;

        // The shared screens come first: their fader is the manager's loading cover.
        MainHud* hud = MainHud::Create(scenes.ActiveScene(), *settings.data, error);
        if (hud == nullptr) {
            return nullptr;
        }
        // Both parts belong to the shared screens and have to be filled in before the services are
        // passed to the game manager.
        services.loadingCover = &hud->Fader();
        services.scoreboards = &hud->Leaderboard();

        // The sound manager before the game manager: the manager mutes it when it wakes.
        if (!StartSound(runtime, settings, *session, error)) {
            return nullptr;
        }
        engine::GameObject& object = scenes.ActiveScene().CreateObject("GameManager");
        // The translations live on the manager's object; boot waits until they are read.
        engine::AssetResult<CountryFlags> flags = CountryFlags::Load(*settings.data, c_flagsFile);
        if (!flags) {
            error = flags.Error();
            return nullptr;
        }
        // It reads the main data folder when created; the one given here, for the moment.
        const engine::DataFolder* mainData = engine::DataFolder::Main();
        // The main folder is swapped for the one component that reads it while being created, and
        // put back right after, so later readers find the folder that was set before the boot.
        engine::DataFolder::SetMain(settings.data);
        auto* localization = object.AddComponent<LocalizationManager>(std::move(*flags));
        engine::DataFolder::SetMain(mainData);
        localization->SetAirCon(airCon);
        // The phones' line is a translation: written once the translations are there.
        if (settings.joinCode) {
            hud->SetJoinCode(*settings.joinCode);
        }
        // The settings are moved away here. The checks of mode and track and the registration of
        // the home scene read them, so they have to come earlier.
        session->_manager = object.AddComponent<GameManager>(std::move(*managerSettings), *airCon, services);
        telemetry->Attach(object);
        if (settings.report) {
            // Both recorders take a reference to the manager, so they are made after it. The state
            // it may already have entered is picked up by the audio recorder itself.
            session->_recorder = std::make_unique<RunReportRecorder>(*session->_manager, *settings.report);
            session->_audioRecorder = std::make_unique<AudioReportRecorder>(
                *session->_manager, *session->_audio, *settings.data, *settings.report);
        }
        if (settings.bots > 0) {
            engine::GameObject& bots = scenes.ActiveScene().CreateObject("BotPhones");
            // Without a named mode the plan falls back to the single race, and the flag after it
            // is false to tell that nobody asked for that mode. The run's seed is passed on as
            // well.
            auto* phones = bots.AddComponent<BotPhones>(
                *session->_simulated, settings.bots, settings.seed,
                BotPlan{settings.botMode.empty() ? ControllerIds::c_modeSingleRace : settings.botMode,
                        !settings.botMode.empty(), settings.botTrack, settings.botsSkipIntro,
                        settings.botPagePause, settings.botSkills});
            phones->SetRaceLimit(settings.races, settings.quit);
            if (session->_recorder) {
                // A device that has no bot skill is reported as "person". The callback keeps the
                // pointer to the phones component, so that has to exist for as long as the
                // recorder may ask. Without bots no callback is set.
                session->_recorder->SetRiderSkill([phones](const AirPlayer& player) -> std::string {
                    const std::optional<BotSkill> skill = phones->SkillOf(player.DeviceId());
                    return skill ? std::string(BotSkillName(*skill)) : "person";
                });
            }
        }
        return session;
    }
};

std::unique_ptr<GameSession> BootGame(engine::Runtime& runtime, const GameBootSettings& settings,
                                      std::string& error) {
    return SessionBuilder::Build(runtime, settings, error);
}

// Defined here, where the recorders' headers are included, because destroying an object through a
// unique_ptr needs its complete type.
GameSession::GameSession() = default;
GameSession::~GameSession() = default;

// The recorders exist just when a report was asked for at boot; without one this does nothing.
void GameSession::RefreshReport() {
    if (_recorder) {
        _recorder->RefreshPlayers();
    }
    if (_audioRecorder) {
        _audioRecorder->Refresh();
    }
}

}  // namespace game
