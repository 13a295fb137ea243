// The whole game, headless, with simulated phones: boot, title, mode menu.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "controller/network/JoinCode.h"
#include "controller/simulated/SimulatedService.h"
#include "engine/assets/DataFolder.h"
#include "engine/assets/RunReport.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiOverlays.h"
#include "game/boot/BootGame.h"
#include "game/boot/GameAudio.h"
#include "game/boot/GameSession.h"
#include "game/core/AirPlayer.h"
#include "game/core/GameManager.h"
#include "game/core/GameModeConfigTypes.h"
#include "game/services/SoundManager.h"
#include "tests/game/core/GameRig.h"

namespace {

namespace fs = std::filesystem;

void ExpectStatesStartWith(const nlohmann::json& states, const nlohmann::json& expected) {
    // Guards the indexing below. A longer list passes, since only its beginning is compared. The
    // assertion leaves only this helper, so the calling test goes on.
    ASSERT_GE(states.size(), expected.size()) << states;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(states[i], expected[i]) << states;
    }
}

// A headless boot with bots on an in-memory service, reporting into `report`; the bots are
// sent to the single race (players who have done the tutorial).
game::GameBootSettings BotSettings(const engine::DataFolder& data, int bots, uint64_t seed,
                                   engine::RunReport& report) {
    game::GameBootSettings settings;
    // The settings hold plain pointers to the data folder and the report, so the caller has to
    // keep both alive as long as the session.
    settings.data = &data;
    settings.memoryStorage = true;
    settings.bots = bots;
    settings.botMode = "single_race_mode";
    settings.seed = seed;
    settings.report = &report;
    return settings;
}

// Runs the game with bots for a number of frames and answers its report.
nlohmann::json RunHeadless(int bots, int frames, uint64_t seed = 1,
                           const fs::path& dataDir = fs::path(SPLITSLOPE_SOURCE_DIR) / "data") {
    auto data = engine::DataFolder::Open(dataDir);
    EXPECT_TRUE(data.Ok()) << data.Error();
    engine::RunReport report;
    // Declared before the session, so that the session is destroyed first while the runtime and
    // the report still exist.
    engine::Runtime runtime;
    const game::GameBootSettings settings = BotSettings(*data, bots, seed, report);
    std::string error;
    std::unique_ptr<game::GameSession> session = game::BootGame(runtime, settings, error);
    EXPECT_NE(session, nullptr) << error;
    // ASSERT cannot be used in a function that returns a value. The null JSON returned here has no
    // "states", which the tests that look for that key then report.
    if (!session) {
        return {};
    }
    for (int i = 0; i < frames; ++i) {
        // The step is fixed, so frames stand for game time whatever the machine's speed: 900
        // frames are 15 seconds.
        runtime.Tick(1.0f / 60.0f);
    }
    // Brings the report up to date with the last frame before it is read.
    session->RefreshReport();
    return report.Json();
}

TEST(BootScenario, TwoBotsLeaveTheTitleAndReachTheModeMenu) {
    const nlohmann::json report = RunHeadless(2, 900);
    ASSERT_TRUE(report.contains("states"));
    // Once the mode the master picks exists, the run goes on past the menu.
    ExpectStatesStartWith(report["states"], {"BOOT", "RESET", "START", "SETUP_MODE"});
    ASSERT_EQ(report["players"].size(), 2u);
    int masters = 0;
    for (const nlohmann::json& player : report["players"]) {
        EXPECT_FALSE(player["uuid"].get<std::string>().empty()) << "bots are accounts";
        // Counted over all players, so that two masters fail as surely as none.
        masters += player["master"].get<bool>() ? 1 : 0;
        for (const char* key : {"device_id", "nickname", "seat", "character", "color", "board",
                                "tutorial_complete", "experience", "unlocks"}) {
            EXPECT_TRUE(player.contains(key)) << key;
        }
    }
    EXPECT_EQ(masters, 1);
}

TEST(BootScenario, TheSameSeedRunsTheSame) {
    // Whole reports are compared, from two boots in one process. A value taken from the clock, or
    // state left over from the first run, would make them differ.
    EXPECT_EQ(RunHeadless(2, 600, 7), RunHeadless(2, 600, 7));
}

// The booted game plays its sounds through the shipped sound manager (on the persistent scene) and
// the run's audio system: silent until the service is ready, the music halved while paused, and
// muted from the service's game end on, when nothing is heard whatever starts.
TEST(BootScenario, TheSoundManagerFollowsTheGameFromBootToItsEnd) {
    auto data = engine::DataFolder::Open(fs::path(SPLITSLOPE_SOURCE_DIR) / "data");
    ASSERT_TRUE(data.Ok()) << data.Error();
    engine::RunReport report;
    engine::Runtime runtime;
    const game::GameBootSettings settings = BotSettings(*data, 2, 4, report);
    std::string error;
    std::unique_ptr<game::GameSession> session = game::BootGame(runtime, settings, error);
    ASSERT_NE(session, nullptr) << error;

    game::SoundManager* sound = game::SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    // Compares addresses: it has to be this very scene, not one like it.
    EXPECT_EQ(&sound->GetScene(), &runtime.Scenes().PersistentScene());
    EXPECT_EQ(engine::AudioSystem::Main(), &session->Audio().Audio());
    EXPECT_NE(session->Audio().Recording(), nullptr) << "headless: the null device";
    EXPECT_TRUE(sound->IsSilent()) << "silent until the service is ready";
    // A single frame is enough for the service to become ready and the sound to come on.
    runtime.Tick(1.0f / 60.0f);
    EXPECT_FALSE(sound->IsSilent());

    game::GameManager& manager = session->Manager();
    // Stops at the race or after 6000 frames, 100 seconds of game time. The assertion below tells
    // the two apart.
    for (int frame = 0; frame < 6000 && manager.GameState() != game::GameStates::GAME; ++frame) {
        runtime.Tick(1.0f / 60.0f);
    }
    ASSERT_EQ(manager.GameState(), game::GameStates::GAME);
    EXPECT_GT(session->Audio().Audio().GetMixer().Time(), 10.0) << "the audio advances with the frames";
    // A reference to the manager's own voice, so the checks below see its volume change without
    // fetching it again.
    engine::AudioVoice& music = sound->AudioSourceMusic();
    ASSERT_TRUE(music.IsPlaying());
    // Only the beginning of the name is checked, so whichever race track is playing will do.
    EXPECT_TRUE(music.Clip()->Name().starts_with("data/Sounds/music_race_")) << music.Clip()->Name();
    game::AirPlayer* master = manager.FindAirPlayer([](const game::AirPlayer& p) { return p.IsMaster(); });
    ASSERT_NE(master, nullptr);
    manager.PauseGame(master, true);
    // Read right after the call with no frame in between, so the change has to be immediate. The
    // voice keeps playing at half volume rather than stopping.
    EXPECT_FLOAT_EQ(music.Volume(), 0.5f);
    EXPECT_TRUE(music.IsPlaying());
    manager.PauseGame(master, false);
    EXPECT_FLOAT_EQ(music.Volume(), 1.0f);

    // The number of states entered so far marks where the states after the end begin. It is used
    // below to index the audio report's list, so the two lists have to keep one entry for each
    // state in the same order.
    const size_t statesBeforeTheEnd = report.Json()["states"].size();
    session->Simulated()->AnnounceGameEnd();
    for (int frame = 0; frame < 600; ++frame) {
        runtime.Tick(1.0f / 60.0f);
    }
    EXPECT_TRUE(sound->IsSilent());
    session->RefreshReport();
    const nlohmann::json& audio = report.Json()["audio"];
    const nlohmann::json& states = audio["states"];
    // Guards the index below. With 8 states before the end, the first new one is at index 8 and
    // the title is expected at index 9, so at least 10 are needed.
    ASSERT_GT(states.size(), statesBeforeTheEnd + 1) << audio.dump(2);
    EXPECT_EQ(states[statesBeforeTheEnd + 1]["state"], "START") << "the title after the game's end";
    for (size_t i = statesBeforeTheEnd + 1; i < states.size(); ++i) {
        EXPECT_TRUE(states[i]["muted"].get<bool>()) << states[i].dump();
        // Exactly zero: muted sound must add nothing to the mix, not merely be quiet.
        EXPECT_EQ(states[i]["peak"], 0.0) << states[i].dump();
    }
    // Shows that something did start while muted, so the silence comes from the muting and not
    // from a lack of sounds.
    EXPECT_GE(audio["played_muted"].get<int>(), 1) << "the menu music starts at home, unheard";
    EXPECT_EQ(audio["music"].back()["clip"], "data/Sounds/music_menu.ogg");
}

// A copy of the shipped data folder with a mode list of our own.
class LobbyData {
  public:
    explicit LobbyData(const std::string& modes) {
        // The process id keeps test processes running side by side out of each other's folder. Two
        // of these objects in one process would share it, so only one may exist at a time.
        _root = fs::temp_directory_path() / ("splitslope-boot-" + std::to_string(getpid()));
        // Clears what an earlier process with the same id may have left behind.
        fs::remove_all(_root);
        fs::create_directories(_root);
        const fs::path shipped = fs::path(SPLITSLOPE_SOURCE_DIR) / "data";
        fs::copy(shipped, _root, fs::copy_options::recursive);
        // Replaces the copied mode list, so it has to follow the copy. The stream closes at the
        // end of the statement, before the game reads the file.
        std::ofstream(_root / "Configs" / "GameModes.json") << modes;
    }
    ~LobbyData() { fs::remove_all(_root); }
    const fs::path& Root() const { return _root; }

  private:
    fs::path _root;
};

TEST(BootScenario, WithASingleRaceConfigurationTheBotsGetThroughTheLobby) {
    // Registered before the boot, because the mode list written below names this type. Its
    // configuration leads from the mode menu to SETUP_CHARACTERS.
    game::GameModeConfigTypes::Register("TestLobby", [](engine::ConfigReader&) {
        return std::make_shared<game::testing::TestModeConfig>("", game::GameStates::SETUP_CHARACTERS);
    });
    // The mode's name is the one BotSettings gives the bots to choose, so they find it in a list
    // that offers nothing else.
    LobbyData data(R"({"gameModeConfigs": [{"type": "TestLobby", "gameModeName": "single_race_mode"}]})");
    const nlohmann::json report = RunHeadless(2, 1800, 3, data.Root());
    ASSERT_TRUE(report.contains("states"));
    ExpectStatesStartWith(report["states"],
                          {"BOOT", "RESET", "START", "SETUP_MODE", "SETUP_CHARACTERS", "LOAD"});
    std::set<int> seats;
    for (const nlohmann::json& player : report["players"]) {
        seats.insert(player["seat"].get<int>());
    }
    // Two players in the same seat would collapse into one element, so this also checks that the
    // seats differ.
    EXPECT_EQ(seats, (std::set<int>{0, 1}));
}

// The phones' line on the title is a translation like the rest of the page: with the service's
// translation of "title_join_phone", the title shows it with the address, and nothing at boot asks
// the service before it is ready.
TEST(BootScenario, TheTitleWritesThePhonesLineInTheServicesLanguage) {
    auto data = engine::DataFolder::Open(fs::path(SPLITSLOPE_SOURCE_DIR) / "data");
    ASSERT_TRUE(data.Ok()) << data.Error();
    // The service and the join code are handed over as pointers below, so they are declared before
    // the session and outlive it.
    controller::SimulatedService service;
    service.SetTranslations({{"title_join_phone", "Handys: %url% öffnen"}});
    const controller::JoinCode code = controller::JoinCode::For("http://192.168.1.20:8765/");
    engine::RunReport report;
    engine::Runtime runtime;
    // No bots here, so no player moves the game on from the title.
    game::GameBootSettings settings = BotSettings(*data, 0, 1, report);
    settings.airCon = &service;
    settings.joinCode = &code;
    // Starts capturing before the boot, so that the last check covers messages logged during it.
    engine::LogCapture log;
    std::string error;
    std::unique_ptr<game::GameSession> session = game::BootGame(runtime, settings, error);
    ASSERT_NE(session, nullptr) << error;
    for (int frame = 0; frame < 1200 && session->Manager().GameState() != game::GameStates::START; ++frame) {
        runtime.Tick(1.0f / 60.0f);
    }
    ASSERT_EQ(session->Manager().GameState(), game::GameStates::START);
    // One more frame after the state change, before the page is collected for drawing.
    runtime.Tick(1.0f / 60.0f);

    auto device = std::make_unique<engine::NullRenderDevice>(glm::ivec2{1280, 720});
    // Taken before the device is moved into the renderer, which owns it from then on. The pointer
    // is good only while the renderer lives.
    engine::NullRenderDevice* null = device.get();
    engine::Renderer renderer(std::move(device));
    engine::RenderFrame frame;
    frame.cameras.emplace_back();
    engine::UiOverlays::AddScene(runtime.Scenes().PersistentScene(), frame, renderer.Size());
    renderer.Render(frame);
    std::vector<std::string> phones;
    for (const engine::UiDrawList& list : null->UiThisFrame()) {
        for (const engine::UiDrawnElement& e : list.elements) {
            // Both name and kind are compared, so an element of that name that is not text is not
            // counted.
            if (e.name == "Phones" && e.kind == engine::UiDrawnElement::Kind::Text) {
                phones.push_back(e.text);
            }
        }
    }
    ASSERT_EQ(phones.size(), 1u);
    // The three checks cover the words before the placeholder, the address put in place of %url%
    // and the words after it, so a line cut off at either side fails.
    EXPECT_NE(phones[0].find("Handys: "), std::string::npos) << phones[0];
    EXPECT_NE(phones[0].find("http://192.168.1.20:8765/"), std::string::npos) << phones[0];
    EXPECT_NE(phones[0].find(" öffnen"), std::string::npos) << phones[0];
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "AirCon plug-in not ready"));
}

}  // namespace
