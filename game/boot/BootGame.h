#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/boot/bots/BotSkill.h"

namespace controller {
class AirConClient;
class SimulatedService;
struct JoinCode;
}  // namespace controller

namespace engine {
class DataFolder;
class Runtime;
class RunReport;
}  // namespace engine

namespace game {

class GameManager;
class GameSession;

// How the executable starts the game.
struct GameBootSettings {
    const engine::DataFolder* data = nullptr;  // the read-only data folder (required)
    // The controller service to use; none: a simulated service of our own whose
    // storage is a SQLite file in the state folder (or memory, see below).
    controller::AirConClient* airCon = nullptr;
    // Where phones join (the phone server's address and QR code), for the title
    // screen; none without a phone server.
    const controller::JoinCode* joinCode = nullptr;
    std::string stateDir;  // empty: the default state folder
    // The online service the simulated service's high scores go to (empty: the
    // state folder's settings.json decides, see ConsoleSetup).
    std::string onlineUrl;
    // The players' language (two letters; empty: the locale's, see ConsoleSetup).
    std::string language;
    bool memoryStorage = false;  // keep the simulated service's storage in memory
    int bots = 0;                // simulated phones (needs the simulated service)
    uint64_t seed = 1;
    // The mode the master bot picks on the mode menu; empty: the bots are new players (the
    // title sends them to the tutorial) and pick the single race when the menu shows.
    std::string botMode;
    std::string botTrack;                 // the track the master bot scrolls to; empty: the mode's choice
    bool botsSkipIntro = false;           // a bot holds skip while the intro plays
    double botPagePause = 0.0;            // real seconds a bot looks at each new page before acting
    std::vector<BotSkill> botSkills;      // how the bots ride (BotSkillOf); empty: all experts
    std::optional<int> races;             // the run ends after the results of this many races
    std::function<void()> quit;           // ends the run (after the current frame)
    engine::RunReport* report = nullptr;  // gains "states", "players", "races" and "audio" when set
    // Play through the sound card (SDL); otherwise the null device, which plays nothing and
    // records what was played (headless and offscreen runs, tests).
    bool speakers = false;
    // Where match records go (--telemetry-url) and the file of its API key
    // (--telemetry-key-file); empty: the state folder's settings.json decides.
    std::string telemetryUrl;
    std::string telemetryKeyFile;
};

// Creates the run's audio (GameAudio) and the sound manager with the shipped sounds,
// the game manager (on an object that survives scene loads), the home scene, the
// simulated service and bots when asked for, and hooks the service's event delivery
// onto the main loop. Answers none, with the reason in error, when
// a data file is bad or the service cannot be made.
// The session must live until the runtime has run its last frame.
std::unique_ptr<GameSession> BootGame(engine::Runtime& runtime, const GameBootSettings& settings,
                                      std::string& error);

}  // namespace game
