#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiText.h"
#include "game/core/GameStates.h"
#include "game/race/PodiumPlate.h"

namespace game {

struct CameramanProfile;
class IModeWithRanking;
class RiderView;

// A rider as it stands on the podium (the run report lists them).
struct PodiumStand {
    int rank = 0;
    std::string name;  // as the plate shows it (recorded name for a ghost)
    std::string time;  // "m:ss.ss", as the step shows it
    engine::Color color;
    bool ghost = false;
};

// The podium at the end of every track (the "EndPodium" anchor; the track builder
// makes it). A finisher is sent to the place of its rank: warped there, its time on
// the step, the cup shown for the first places, its name over it in its colour, its
// board put away, cheering and frozen; a player's camera comes round to look at it.
// When the game reaches END the closing camera takes over, the plates turn to it and
// the riders on the podium cheer once more in turn.
class EndPodium : public engine::Component {
  public:
    struct PodiumPlace {
        int rank = 0;  // the placement this place is for, 1-based
        engine::Ref<engine::Transform> spawnPoint;
        engine::Ref<engine::GameObject> cup;  // optional
        engine::Ref<engine::UiText> timeText;
        engine::Ref<PodiumPlate> nameText;  // optional
        engine::Ref<engine::Transform> cameraPov;
    };

    engine::Ref<engine::GameObject> endCameraCutscene;  // hidden until END
    engine::Ref<engine::Camera> endGameCamera;
    engine::Ref<engine::Transform> cameraPov;  // where the riders' cameras look
    std::shared_ptr<const CameramanProfile> overrideProfile;
    std::vector<PodiumPlace> podiumPlaces;
    float teleportDration = 0.75f;
    float lastCheerDelay = 0.75f;  // real seconds between the cheers at the end

    // The podium of the loaded track (its "EndPodium" anchor), or none.
    static EndPodium* Find();

    // Sends a finished rider (a player's or a ghost's) to the place of its rank; -1:
    // the running mode's placement of it. onWarp (may be empty) runs once it stands
    // there. False, and the rider stays where it is, without a mode that ranks, without
    // a place for the rank, or when the rider is already on the podium or on its way.
    // The colour is not used: the podium takes the player's seat colour, or for a ghost
    // the colour of the seat it was recorded in.
    bool PlaceControllerOnPodium(RiderView& pc, const engine::Color& color, int rank,
                                 std::function<void()> onWarp);
    // Whether a place waits for that rank.
    bool HasPlaceFor(int rank) const;
    const PodiumPlace* PlaceFor(int rank) const;

    // The riders placed so far, in arrival order (those still alive).
    std::vector<RiderView*> PodiumControllers() const;
    // Raised as each rider arrives on its place.
    engine::Event<const PodiumStand&> OnRiderPlaced;

    void Start() override;
    void OnDestroy() override;

  private:
    IModeWithRanking* RankingMode() const;
    bool OnPodiumOrOnItsWay(const RiderView& pc) const;
    void Arrive(RiderView& pc, const PodiumPlace& place, const std::function<void()>& onWarp);
    void TakeOverCamera(RiderView& pc, const PodiumPlace& place);
    void OnGameStateChange(GameStates state);
    engine::Routine LastCheersRoutine();

    std::vector<engine::Ref<RiderView>> _podiumControllers;
    std::vector<engine::Ref<RiderView>> _arriving;
    engine::Subscription _stateSub;
};

}  // namespace game
