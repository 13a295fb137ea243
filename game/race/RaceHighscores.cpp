/*
 * Carries a finished run from the rider's ghost recorder to the online highscores and receives the
 * answers. A recorder is prepared, started and stopped around the race, and Finished passes it to
 * the saver. Incoming scores go either to the ghosts or to another listener, and a stored entry
 * may release a board request held back until the saves are answered.
 */
#include "game/race/RaceHighscores.h"

#include "controller/client/AirConClient.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/content/SelectableMapsConfig.h"
#include "game/core/AirPlayer.h"
#include "game/ghosts/GhostRecorder.h"
#include "game/race/TrackGuide.h"
#include "game/race/leaderboards/HighscoreTrack.h"
#include "game/services/PersistentData.h"

namespace game {

namespace {

GhostRecorder* RecorderOf(engine::Component& rider) {
    return rider.GetGameObject().GetComponent<GhostRecorder>();
}

}  // namespace

RaceHighscores::RaceHighscores(controller::AirConClient& airCon, ThreadStarter startThread)
    : _airCon(airCon), _saver(airCon, std::move(startThread)) {
    // Both callbacks capture this, so the object must stay at its address while the subscriptions
    // in _subs are alive.
    _subs.push_back(
        _airCon.OnHighScores.Subscribe([this](const nlohmann::json& scores) { OnHighScores(scores); }));
    _subs.push_back(
        _airCon.OnHighScoreStored.Subscribe([this](const nlohmann::json& entry) { OnStored(entry); }));
}

RaceHighscores::~RaceHighscores() = default;

// A recorder already on the rider is reused, so preparing again does not add a second one. Without
// a track guide its catalogues stay as they were.
void RaceHighscores::PrepareRecording(engine::Component& rider, int startPlace) {
    GhostRecorder* recorder = RecorderOf(rider);
    if (recorder == nullptr) {
        recorder = rider.GetGameObject().AddComponent<GhostRecorder>();
    }
    // Tricks and poses are numbered by the catalogue the track's boxes hand out: the rider
    // holds that catalogue's entries.
    if (const TrackGuide* guide = TrackGuide::In(rider.GetScene())) {
        recorder->tricksCollection = guide->tricks;
        recorder->posesCollection = guide->poses;
    }
    recorder->SetRecordingStartPosIdx(startPlace);
}

void RaceHighscores::StartRecording(const std::vector<engine::Component*>& riders) {
    for (engine::Component* rider : riders) {
        if (GhostRecorder* recorder = rider ? RecorderOf(*rider) : nullptr) {
            recorder->StartRecording();
        }
    }
}

// The recording stops even when nothing is to be saved. True means only that saving has begun; the
// answer comes later through OnStored. The limit is inclusive: with maxRaceTime 180 a run of 180
// may be saved and one of 180.5 is not.
bool RaceHighscores::Finished(const AirPlayer& player, engine::Component* rider, float time, bool save,
                              float maxRaceTime, const MapDataConfig& map) {
    GhostRecorder* recorder = rider ? RecorderOf(*rider) : nullptr;
    if (recorder == nullptr) {
        return false;
    }
    recorder->StopRecording();
    bool started = false;
    if (save && time <= maxRaceTime) {  // a longer run is too long to be a fair record
        const PersistentData& data = player.PersistentStorage();
        HighscoreRun run;
        run.uid = player.Uuid();
        run.nickname = player.Nickname();
        run.raceTime = time;
        run.characterId = static_cast<uint8_t>(data.SelectedCharacterIdx());
        run.colorId = static_cast<uint8_t>(data.SelectedColorIdx());
        run.boardId = static_cast<uint8_t>(data.SelectedBoardIdx());
        started = _saver.SaveHighscore(run, *recorder, HighscoreTrack::Of(map));
    }
    engine::Log::Info(started ? "Begin saving higscores" : "Hiscore saving canceled");
    return started;
}

// Keeps the address of `slots`, so it must outlive the answer. Slots and seed are set before the
// request goes out because OnHighScores uses both; a second call replaces them for an answer still
// on its way.
void RaceHighscores::RequestGhosts(const MapDataConfig& map, const std::vector<std::string>& uids, int count,
                                   GhostSlots& slots, uint64_t seed) {
    _slots = &slots;
    _random.Reseed(seed);
    OnlineGhosts::Request(_airCon, HighscoreTrack::Of(map), uids, count);
}

// One event carries different kinds of answer, so acceptsGhosts decides at the moment of arrival.
// Ghost answers that come before any RequestGhosts are dropped, not passed on to onOtherAnswer.
void RaceHighscores::OnHighScores(const nlohmann::json& highscores) {
    engine::Log::Info("Incoming highscores data");
    if (acceptsGhosts && acceptsGhosts()) {
        if (_slots == nullptr) {
            return;
        }
        const GhostLookLimits* limits = _limits.colorCountPerCharacter.empty() ? nullptr : &_limits;
        for (OnlineGhost& ghost : OnlineGhosts::Accept(highscores, *_slots, _random, limits)) {
            if (onGhostAccepted) {
                onGhostAccepted(std::move(ghost));
            }
        }
        return;
    }
    if (onOtherAnswer) {
        onOtherAnswer(highscores);
    }
}

// The saver takes the entry first, because the next call checks its count of pending responses.
void RaceHighscores::OnStored(const nlohmann::json& entry) {
    _saver.OnHighScoreStored(entry);
    SendBoardRequestIfReady();
}

// The track and ids are copied into the closure, so the arguments need not outlive the call. Only
// one request is held: a newer one replaces it.
void RaceHighscores::RequestBoards(const MapDataConfig& map, const std::vector<std::string>& uids,
                                   OnlineBoards::Enabled enabled) {
    _pendingBoardRequest = [this, track = HighscoreTrack::Of(map), uids, enabled] {
        OnlineBoards::Request(_airCon, track, uids, enabled);
    };
    SendBoardRequestIfReady();
}

// The held request is cleared before it is called, so a request that leads back here is not sent
// twice. While PendingResponses() is 1 or more it stays held.
void RaceHighscores::SendBoardRequestIfReady() {
    if (_pendingBoardRequest && _saver.PendingResponses() == 0) {
        auto request = std::move(_pendingBoardRequest);
        _pendingBoardRequest = nullptr;
        request();
    }
}

}  // namespace game
