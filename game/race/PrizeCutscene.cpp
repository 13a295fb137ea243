/*
 * Runs the prize stages of several players side by side and waits until the last one is done.
 * Setup creates one stage per winner and connects the continue command and the players' leaving to
 * it. The sequence then starts the stages one after another and counts those still showing in
 * _remaining. Each stage lowers that count through its end callback, and the closing callback runs
 * once it is back at zero.
 */
#include "game/race/PrizeCutscene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/AirPlayer.h"
#include "game/core/GameManager.h"
#include "game/core/GameMode.h"
#include "game/core/ModeCapabilities.h"

namespace game {

void PrizeCutscene::Start() {
    Setup();
}

void PrizeCutscene::Setup() {
    // Both Start and StartPrizesSequence come through here, and whichever is first does the work.
    // The flag is set before the checks below, so a setup that found no suitable mode is not tried
    // again.
    if (_setUp) {
        return;
    }
    _setUp = true;
    GameManager* game = GameManager::Of(*this);
    _modeWithPrizes = dynamic_cast<IModeWithPrizes*>(GameManager::ModeOf(*this));
    if (game == nullptr || _modeWithPrizes == nullptr) {
        return;
    }
    // This is a single assigned handler and not a subscription, so clearing _subs does not remove
    // it; OnDestroy has to reset it because it captures this.
    _modeWithPrizes->OnPrizeScreenPlayerContinueCommand = [this](AirPlayer& player) {
        return OnContinue(player);
    };
    _subs.push_back(game->OnJoinedChange.Subscribe([this](AirPlayer& player) {
        // The event fires for joining as well as leaving; a player who is joined gives null here,
        // so only a leaver's stage is ended.
        if (PrizePodiumPlace* podium = player.IsJoined() ? nullptr : PodiumOf(player)) {
            podium->Terminate();
        }
    }));
    IModeWithPrizes* mode = _modeWithPrizes;
    // The winners are settled at this moment: a player who joins later gets no stage.
    const std::vector<AirPlayer*> winners = game->FindAirPlayers(
        [mode](const AirPlayer& p) { return p.IsJoined() && mode->HasPrizesPending(p); });
    const int count = static_cast<int>(winners.size());
    for (int k = 0; k < count && podiumPlacePrefab; ++k) {
        PrizePodiumPlace* podium = podiumPlacePrefab(GetGameObject());
        if (podium == nullptr) {
            continue;
        }
        engine::Transform& place = podium->GetTransform();
        place.SetLocalPosition(engine::Vec3(0.0f));
        place.SetLocalRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
        podium->GetGameObject().SetActive(true);
        podium->showRider = showRider;
        podium->colorsConfig = game->Services().colors;
        AirPlayer& player = *winners[static_cast<size_t>(k)];
        // Asked with false here, just to show the prizes; the call with true follows when the
        // stage has ended. The index and count choose the stage's part of the screen, so player 0
        // of 2 gets the first of two regions.
        podium->Initialize(player, mode->GetPrizes(player, false), k, count);
        _podiumsTable.emplace_back(&player, podium);
    }
}

void PrizeCutscene::OnDestroy() {
    _subs.clear();
    // The mode may have gone first (its end selected the next one); only the running
    // mode that still points here is told.
    if (_modeWithPrizes != nullptr &&
        dynamic_cast<IModeWithPrizes*>(GameManager::ModeOf(*this)) == _modeWithPrizes) {
        _modeWithPrizes->OnPrizeScreenPlayerContinueCommand = nullptr;
    }
}

std::vector<PrizePodiumPlace*> PrizeCutscene::Podiums() const {
    std::vector<PrizePodiumPlace*> podiums;
    for (const auto& [player, podium] : _podiumsTable) {
        if (PrizePodiumPlace* p = podium.Get()) {
            podiums.push_back(p);
        }
    }
    return podiums;
}

PrizePodiumPlace* PrizeCutscene::PodiumOf(const AirPlayer& player) const {
    for (const auto& [owner, podium] : _podiumsTable) {
        if (owner == &player) {
            return podium.Get();
        }
    }
    return nullptr;
}

bool PrizeCutscene::OnContinue(AirPlayer& player) {
    PrizePodiumPlace* podium = PodiumOf(player);
    return podium != nullptr && podium->Next();
}

void PrizeCutscene::StartPrizesSequence(std::function<void()> onFinished) {
    ++_sequencesStarted;
    Setup();
    for (auto& [player, podium] : _podiumsTable) {
        if (PrizePodiumPlace* p = podium.Get()) {
            p->showRider = showRider;
        }
    }
    StartRoutine(PrizesSequence(std::move(onFinished)));
}

engine::Routine PrizeCutscene::PrizesSequence(std::function<void()> onFinished) {
    _remaining = 0;
    for (auto& [player, podium] : _podiumsTable) {
        // The wait comes before each stage, the skipped ones included. With 0.3 s, three stages
        // start at about 0.3, 0.6 and 0.9 s, in real time even when the game's time is scaled.
        co_await engine::WaitForSecondsRealtime(inidvidualPodiumDelay);
        PrizePodiumPlace* stage = podium.Get();
        if (stage == nullptr || !player->IsJoined()) {
            continue;  // a winner who left before the stage began: nobody to step through it
        }
        AirPlayer* winner = player;
        const bool showing = stage->StartSequence([this, winner] {
            if (_modeWithPrizes != nullptr) {
                _modeWithPrizes->GetPrizes(*winner, true);
            }
            --_remaining;
            winner->RefreshControllerView();
        });
        // A stage without prizes returns false and is not counted. Counting after the call is in
        // order, because a stage's end callback runs at least one frame later.
        if (showing) {
            ++_remaining;
        }
    }
    // Without any running stage this is already true, and just the closing delay below remains.
    co_await engine::WaitUntil([this] { return _remaining <= 0; });
    co_await engine::WaitForSecondsRealtime(inidvidualPodiumDelay);
    if (onFinished) {
        onFinished();
    }
}

}  // namespace game
