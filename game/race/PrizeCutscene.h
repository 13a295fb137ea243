#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "game/race/PrizePodiumPlace.h"

namespace game {

class AirPlayer;
class IModeWithPrizes;

// The prize ceremony on the prizes scene's "PrizeCutscene" anchor. When the scene
// starts under a mode that hands out prizes, every joined player with prizes pending
// gets a stage (PrizePodiumPlace) in a split-screen region of its own; the sequence
// starts the stages a little apart, hands each player's prizes over when that
// player's stage ends and calls its end once every stage has ended. A player's
// continue steps through that player's stage; a player who leaves ends it.
class PrizeCutscene : public engine::Component {
  public:
    float inidvidualPodiumDelay = 0.3f;
    // Makes one stage under the given parent (the scene's stage template).
    std::function<PrizePodiumPlace*(engine::GameObject& parent)> podiumPlacePrefab;
    // How the stages show riders (the running mode's riders); given before the sequence.
    PrizePodiumPlace::ShowRider showRider;

    // Runs the ceremony; `onFinished` runs once when it is over (at once without winners).
    void StartPrizesSequence(std::function<void()> onFinished);
    // Sequences started so far (tests).
    int SequencesStarted() const { return _sequencesStarted; }
    // The stages in creation order, with their players.
    std::vector<PrizePodiumPlace*> Podiums() const;
    PrizePodiumPlace* PodiumOf(const AirPlayer& player) const;

    void Start() override;
    void OnDestroy() override;

  private:
    // The winners' stages and the subscriptions (once, when the scene starts).
    void Setup();
    bool OnContinue(AirPlayer& player);
    engine::Routine PrizesSequence(std::function<void()> onFinished);

    IModeWithPrizes* _modeWithPrizes = nullptr;
    std::vector<std::pair<AirPlayer*, engine::Ref<PrizePodiumPlace>>> _podiumsTable;
    std::vector<engine::Subscription> _subs;
    int _remaining = 0;
    int _sequencesStarted = 0;
    bool _setUp = false;
};

}  // namespace game
