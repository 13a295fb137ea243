#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/UiImage.h"
#include "game/core/GameStates.h"
#include "game/rider/RiderView.h"
#include "game/rider/tricks/CircleOfTricks.h"

namespace game {

// The ring drawn around a rider, on the rider's own player's interface layer: the
// trick progress ring in the trick's colour, the held pose's ring and its time
// gauge, and a red outline after a failed landing; it fades out when nothing
// happens and is shown only while racing. The logic is CircleOfTricks; this
// puts it on a world canvas (data/UI/Hud/CircleOfTricks.json) that follows the
// rider on its player's screen.
class PlayerCircleOfTricks : public engine::Component {
  public:
    explicit PlayerCircleOfTricks(CircleOfTricksSettings settings = {}) : _logic(std::move(settings)) {}

    engine::Ref<RiderView> pc;  // the rider the ring belongs to
    engine::Ref<engine::OpacityGroup> cvsGroup;
    engine::Ref<engine::UiImage> circleOfTricks, circleOfTricksBg, circleOfGrabs, poseDurationFillImage;
    engine::Ref<engine::GameObject> poseDurationFillObject;
    // The held trick's icon in the middle of the ring ("TrickIcon"), shown with the trick ring.
    engine::Ref<engine::UiImage> trickIcon;

    // Only that player's cameras draw the ring.
    void SetWorldLayers(int playerId);
    void ApplyGameState(GameStates state);

    const CircleOfTricks& Logic() const { return _logic; }

    void Awake() override;
    void LateUpdate(float dt) override;

  private:
    void SetUp(RiderView& rider);
    void Draw();
    void ShowTrickIcon(const std::string& iconPath, bool shown);

    std::string _iconPath;

    CircleOfTricks _logic;
    bool _init = false;
    bool _racing = true;
    std::vector<engine::Subscription> _subs;
};

}  // namespace game
