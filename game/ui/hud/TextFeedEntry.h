#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/UiText.h"

namespace game {

class ScaleCurveAnimation;

// One message bubble of a HUD's feed. Newer entries push older ones upwards: each
// older entry hovers above the next newer one, at the height the newer one's
// importance asks for, and fades out over its life time.
class TextFeedEntry : public engine::Component {
  public:
    // How one importance looks: 0 normal, 1 highlighted (spin, checkpoint), 2 the
    // strongest (a failed landing). An entry needs at least three rows.
    struct ImportanceSetup {
        engine::Color color = engine::Color::White();
        float popScale = 1.2f;       // peak of the scale pop played on appearance (1: none)
        float popTime = 0.25f;       // length of that pop, seconds
        float bubbleHeight = 40.0f;  // how high the next older entry hovers above this one
        float textSizeScale = 1.0f;
        float selfDestructTime = 2.0f;  // life time, seconds
    };
    static constexpr size_t c_importanceRows = 3;

    engine::Event<> OnDeactivate;
    engine::Ref<engine::UiText> text;
    engine::Ref<engine::OpacityGroup> fadeGroup;
    float floatingHeight = 16.0f;
    float smoothTime = 0.3f;
    engine::Curve fadeCurve = engine::Curve::Linear(0.0f, 1.0f, 1.0f, 0.0f);  // opacity over age 0..1
    bool autoSelfDestruct = true;
    std::vector<ImportanceSetup> importanceSetups;

    // Shows the text with the look of that importance (clamped to the rows there
    // are), hovering floatingHeight above `hover` when given.
    void Setup(const std::string& message, engine::Transform* hover, int importance);
    // Called on the older entry with the newer one: this entry now hovers above it
    // and goes when it goes.
    void Append(TextFeedEntry* bubble);
    // Takes every older entry of the chain down with this one.
    void PropagateDeactivate();

    float TimeAlive() const { return _timeAlive; }
    float BubbleHeight() const { return _bubbleHeight; }
    TextFeedEntry* AppendedBubble() const { return _appendedBubble.Get(); }

    void OnDestroy() override;

  private:
    engine::Routine SelfDestruct();
    engine::Vec3 HoverTarget() const;

    engine::Ref<engine::Transform> _hoverTransform;
    float _timeAlive = 0.0f;
    engine::Vec3 _refVel{0.0f};
    float _bubbleHeight = 0.0f;
    float _selfDestructTime = 0.0f;
    engine::RoutineHandle _selfDestructRoutine;
    engine::Ref<TextFeedEntry> _appendedBubble;
    engine::Subscription _appendedSub;  // our PropagateDeactivate on the newer entry
};

}  // namespace game
