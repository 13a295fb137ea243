/*
 * Sends a finished run with its ghost to the high-score service in two steps: a worker encodes the
 * recording, then the main loop makes the store call. The pending count rises before the worker
 * starts and falls when the service confirms or the encoding yields nothing.
 */
#include "game/race/leaderboards/HighscoreSaver.h"

#include <memory>

#include "controller/client/AirConClient.h"
#include "engine/core/Log.h"
#include "game/ghosts/GhostData.h"
#include "game/ghosts/GhostRecorder.h"
#include "game/race/leaderboards/HighscoreScore.h"
#include "game/services/TextFormat.h"

namespace game {

HighscoreSaver::HighscoreSaver(controller::AirConClient& airCon, ThreadStarter startThread)
    : _airCon(airCon), _startThread(std::move(startThread)) {}

bool HighscoreSaver::SaveHighscore(const HighscoreRun& run, GhostRecorder& recorder,
                                   const HighscoreTrack& track) {
    if (run.uid.empty()) {
        return false;
    }
    // Recording stops and the header is set before the copy below is taken, so the encoded ghost
    // carries the rider and track details.
    recorder.StopRecording();
    GhostData::Metadata header;
    header.duration = run.raceTime;
    header.mapName = track.mapName;
    header.mapVersion = static_cast<uint8_t>(track.mapVersion);
    header.spawnPointIdx = static_cast<uint8_t>(recorder.RecordingStartPosIdx());
    header.playerName = run.nickname;
    header.characterId = run.characterId;
    header.colorId = run.colorId;
    header.boardId = run.boardId;
    recorder.CurrentRecording().SetRecordingMetadata(header);

    // The worker gets its own copy of the finished recording and writes only its text.
    auto recording = std::make_shared<const GhostData>(recorder.CurrentRecording());
    // Shared by both steps: the worker writes it and the store step reads it, which needs no lock
    // because the second starts after the first has ended.
    auto text = std::make_shared<std::string>();
    const double duration = run.raceTime;
    const std::string uid = run.uid;
    ++_pending;
    auto work = [recording, text] { *text = recording->GetText(true); };
    // Track, duration and uid are captured by value, since the caller's references may be gone by
    // the time this runs.
    auto store = [this, text, track, duration, uid] {
        if (text->empty()) {
            engine::Log::Error("Ghost data could not be encoded; the run is not stored");
            // No confirmation will come for a run that was not sent, so its count is taken back
            // here.
            --_pending;
            return;
        }
        const nlohmann::json payload{{"ghostData", *text}};
        _airCon.StoreHighScore(track.levelName, track.levelVersion, HighscoreScore::TimeToScore(duration),
                               uid, payload,
                               FormatText("{0} seconds", {HighscoreScore::SecondsText(duration)}));
        engine::Log::Info("Send ghost data");
    };
    _startThread(std::move(work), std::move(store));
    return true;
}

void HighscoreSaver::OnHighScoreStored(const nlohmann::json& /*highscore*/) {
    engine::Log::Info("Ghost data stored");
    // Keeps the count from going negative on a confirmation that matches no pending store.
    if (_pending > 0) {
        --_pending;
    }
}

}  // namespace game
