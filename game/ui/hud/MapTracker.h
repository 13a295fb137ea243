#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

namespace engine {
class Template;
}  // namespace engine
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/core/GameStates.h"
#include "game/rider/RiderView.h"

namespace game {

class GameManager;
class IModeWithRanking;

// The race's progress strip: a line from the start to the finish with a marker for
// every rider in its seat colour and, once the race runs, one for every ghost,
// fainter, in the colour of the seat it was recorded from. Each frame after all
// movement every marker that can move stands at the running mode's progress of its
// rider along the line, and better-placed markers are drawn under worse-placed
// ones. The strip shows while the race runs.
//
// Its layout is a template (data/UI/Hud/MapTracker.json): "Strip" with the ends
// "Strip/Start" and "Strip/Finish" (their anchors are the line's ends) and
// "Strip/Markers", where a copy of the marker template (MapMarker.json) goes per rider.
class MapTracker : public engine::Component {
  public:
    static constexpr float c_ghostIconAlpha = 0.78f;

    engine::Ref<engine::RectTransform> startPoint, finishPoint;
    engine::Ref<engine::GameObject> markersParent;
    const engine::Template* iconPrefab = nullptr;  // must outlive the strip

    struct Marker {
        engine::Ref<RiderView> rider;
        engine::Ref<engine::UiImage> icon;
        bool ghost = false;
        float along = 0.0f;  // 0 at the start, 1 at the finish
    };

    // One marker at the start for every player with a rider; the strip stays hidden
    // until the race runs, when the ghosts get theirs.
    void Presetup(GameManager& game);
    const std::vector<Marker>& Markers() const { return _markers; }
    bool StripShown() const;

    void Awake() override;
    void LateUpdate(float dt) override;
    void OnDestroy() override { _stateSub.Reset(); }

  private:
    Marker& AddMarker(RiderView& rider, const engine::Color& color, bool ghost);
    void AddGhosts(GameManager& game);
    void OnGameStateChange(GameStates state);
    void Place(Marker& marker, float along);
    const IModeWithRanking* Ranking() const;

    std::vector<Marker> _markers;
    engine::Subscription _stateSub;
    bool _ghostsAdded = false;
};

}  // namespace game
