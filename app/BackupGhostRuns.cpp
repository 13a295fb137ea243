/*
 * Produces a track's backup ghosts by running a real race in a second process. Record makes a
 * temporary state folder, OpenEveryTrack fills its database with the bots' accounts, and RaceBots
 * starts this same executable on it and waits. Record then opens the database again and turns the
 * high scores stored there into ghost files. The two processes share nothing but that folder,
 * which holds the database and the log, so the accounts must be written before the race starts and
 * the scores read after it has exited.
 */
#include "app/BackupGhostRuns.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "controller/client/ServiceSettings.h"
#include "controller/network/AccountToken.h"
#include "controller/simulated/SimulatedService.h"
#include "controller/storage/SqliteStorage.h"
#include "controller/storage/StateDirectory.h"
#include "engine/assets/DataFolder.h"
#include "game/boot/bots/BotPhones.h"
#include "game/content/SelectableMapsConfig.h"
#include "game/race/leaderboards/BackupGhostFiles.h"
#include "game/race/leaderboards/HighscoreTrack.h"
#include "game/services/PersistentData.h"
#include "game/services/TextFormat.h"

// POSIX leaves it to the program to declare this. It is passed to posix_spawn so that the race
// runs with the same environment, from which the service settings are read.
extern char** environ;

namespace app {
namespace {

// Far more frames than a three-lap race of four bots takes.
constexpr int c_raceFrames = 120000;
// Used both for the accounts prepared and for the race's --bots, so that no bot races without an
// account.
constexpr int c_bots = 4;

// Prints at most the last 2000 bytes: a log of 5000 bytes is printed from offset 3000, a shorter
// one whole. A log that cannot be opened reads as empty text.
void PrintTail(const std::filesystem::path& log) {
    std::ifstream in(log);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t from = text.size() > 2000 ? text.size() - 2000 : 0;
    std::fprintf(stderr, "%s\n", text.substr(from).c_str());
}

}  // namespace

// Stops at the first write that fails, since a bot without its account or records could not be
// relied on to race on the chosen track.
bool BackupGhostRuns::OpenEveryTrack(const std::filesystem::path& state,
                                     const game::SelectableMapsConfig& maps) {
    auto storage = controller::SqliteStorage::OpenFile(controller::StateDirectory::DatabasePath(state));
    if (!storage) {
        return false;
    }
    const std::string country = controller::ServiceSettings::FromEnvironment().countryCode;
    for (int i = 0; i < c_bots; ++i) {
        // The account's id follows from bot i's token, so no ids need to be passed to the race on
        // its command line.
        const std::string uuid =
            controller::AccountToken::DeriveUuid(controller::SimulatedService::BotToken(i));
        if (!storage->SaveAccount({uuid, game::BotPhones::Nickname(i), country})) {
            return false;
        }
        // A record of a hundredth of a second on every track that opens another.
        for (const auto& map : maps.maps) {
            // The record is stored under the id of the track that has to be played first, not
            // under this map's own. An empty id means the map depends on no other, and nothing is
            // stored for it. The value is the JSON string "1", quotes included, not the number 1.
            const std::string& other = map->unlockData.otherMapTranslationId;
            const std::string key = game::FormatText(game::PersistentData::c_mapTimeRecordFormatKey, {other});
            if (!other.empty() && !storage->StoreValue(uuid, key, nlohmann::json("1").dump())) {
                return false;
            }
        }
    }
    return true;
}

int BackupGhostRuns::RaceBots(const engine::DataFolder& data, const std::string& trackId,
                              const std::filesystem::path& state, const std::filesystem::path& log,
                              uint64_t seed) {
    std::error_code error;
    // Linux's link to the running binary, which gives the right file whatever the current folder
    // or PATH is.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        std::fprintf(stderr, "ghost record-backups: cannot find this executable: %s\n",
                     error.message().c_str());
        return -1;
    }
    // The race ends after --races 1; --frames is only the upper limit that keeps a stuck race from
    // running for good. With neither a window nor --realtime the frames are not paced to the wall
    // clock.
    const std::vector<std::string> words = {self.string(),
                                            "--headless",
                                            "--frames",
                                            std::to_string(c_raceFrames),
                                            "--bots",
                                            std::to_string(c_bots),
                                            "--mode",
                                            "single_race_mode",
                                            "--races",
                                            "1",
                                            "--skip-intro",
                                            "--track",
                                            trackId,
                                            "--seed",
                                            std::to_string(seed),
                                            "--data-dir",
                                            data.Root().string(),
                                            "--state-dir",
                                            state.string()};
    // Holds pointers into the strings of words, which must stay alive and unchanged until
    // posix_spawn returns. The cast is there only because its signature wants char*.
    std::vector<char*> argv;
    for (const std::string& word : words) {
        argv.push_back(const_cast<char*>(word.c_str()));
    }
    // The argument list has no count; the null pointer marks its end.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    // Must come after the open above: stderr becomes a copy of the already redirected stdout, so
    // both write to the log through one file offset and do not overwrite each other.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself instead of setting errno; zero means the child
    // was started.
    if (spawned != 0) {
        std::fprintf(stderr, "ghost record-backups: cannot start the race\n");
        return -1;
    }
    int status = 0;
    // Blocks until the race is over. A child ended by a signal has no exit status and counts as
    // -1, which a real status (0 to 255) cannot be mistaken for.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

bool BackupGhostRuns::Record(const engine::DataFolder& data, const game::SelectableMapsConfig& maps,
                             const game::MapDataConfig& map, const std::filesystem::path& root,
                             uint64_t seed) {
    const std::string trackId = game::BackupGhostFiles::TrackId(map);
    if (trackId.empty()) {
        std::fprintf(stderr, "ghost record-backups: %s has no track description to race on\n",
                     map.mapName.c_str());
        return false;
    }
    // The process id and the track keep runs at the same time, and tracks of one run, in separate
    // folders.
    const std::filesystem::path state = std::filesystem::temp_directory_path() /
                                        ("splitslope-backups-" + std::to_string(getpid()) + "-" + trackId);
    std::error_code error;
    // Clears what an earlier process with the same id may have left, as its stored scores would
    // otherwise be read as this race's.
    std::filesystem::remove_all(state, error);
    std::filesystem::create_directories(state, error);
    const std::filesystem::path log = state / "race.log";
    if (!OpenEveryTrack(state, maps)) {
        std::fprintf(stderr, "ghost record-backups: cannot prepare the bots' accounts in %s\n",
                     state.c_str());
        return false;
    }
    std::printf("racing four bots on %s...\n", trackId.c_str());
    // The race blocks for a while, and a piped stdout would hold the line back until later.
    std::fflush(stdout);
    const int status = RaceBots(data, trackId, state, log, seed);
    // A race cut off by the frame limit can still exit with 0; a starting place left without a
    // finished run then shows up when the files are written.
    bool ok = status == 0;
    if (!ok) {
        std::fprintf(stderr, "ghost record-backups: the race on %s failed (status %d):\n", trackId.c_str(),
                     status);
        // Has to happen before the folder is removed at the end, because the log lies in it.
        PrintTail(log);
    }
    std::vector<std::string> payloads;
    if (ok) {
        // If the database does not open, payloads stays empty and the message below reports 0 runs
        // stored.
        auto storage = controller::SqliteStorage::OpenFile(controller::StateDirectory::DatabasePath(state));
        const game::HighscoreTrack track = game::HighscoreTrack::Of(map);
        if (storage) {
            for (const controller::HighScoreRecord& record :
                 storage->HighScores(track.levelName, track.levelVersion)) {
                payloads.push_back(record.dataJson);
            }
        }
        auto written =
            game::BackupGhostFiles::Write(game::BackupGhostFiles::FromStoredRuns(payloads, map), map, root);
        if (written) {
            for (const std::filesystem::path& path : *written) {
                std::printf("wrote %s\n", path.string().c_str());
            }
        } else {
            std::fprintf(stderr, "ghost record-backups: %s (%zu runs stored)\n", written.Error().c_str(),
                         payloads.size());
            ok = false;
        }
    }
    // Done after a failed race too. The error code is not looked at, so a folder that cannot be
    // removed does not change the result.
    std::filesystem::remove_all(state, error);
    return ok;
}

}  // namespace app
