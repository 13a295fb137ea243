/*
 * Runs one feed message from appearance to removal. Setup applies the look of its importance,
 * places it and starts the routine that moves, fades and finally destroys it. Append ties an older
 * entry to the newer one below it, and from then on PropagateDeactivate on the newer entry takes
 * the older ones along.
 */
#include "game/ui/hud/TextFeedEntry.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/MathOps.h"
#include "engine/core/Transform.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/UiText.h"
#include "game/ui/anim/ScaleCurveAnimation.h"

namespace game {

void TextFeedEntry::Setup(const std::string& message, engine::Transform* hover, int importance) {
    _hoverTransform = hover;
    ImportanceSetup look;
    if (!importanceSetups.empty()) {
        // Out-of-range importances take the nearest row: with three rows, 5 reads row 2 and -1
        // reads row 0. Without rows the defaults of ImportanceSetup apply.
        look = importanceSetups[static_cast<size_t>(
            std::clamp(importance, 0, static_cast<int>(importanceSetups.size()) - 1))];
    }
    if (engine::UiText* label = text.Get()) {
        label->SetText(message);
        // Multiplies the size the label has now, so a second Setup on the same entry would scale
        // it again.
        label->SetFontSize(label->FontSize() * look.textSizeScale);
        label->SetColor(look.color);
    }
    _selfDestructTime = look.selfDestructTime;
    if (hover != nullptr) {
        GetTransform().SetLocalPosition(HoverTarget());
    }
    if (autoSelfDestruct) {
        _selfDestructRoutine = StartRoutine(SelfDestruct());
    }
    _bubbleHeight = look.bubbleHeight;
    if (look.popScale != 1.0f && look.popTime > 0.0f) {
        auto* pop = GetComponent<ScaleCurveAnimation>();
        if (pop == nullptr) {
            pop = GetGameObject().AddComponent<ScaleCurveAnimation>();
            pop->playWhenEnabled = false;
        }
        // Starts at popScale and settles at the normal size, 1.
        pop->scaleCurve = engine::Curve::EaseInOut(0.0f, look.popScale, 1.0f, 1.0f);
        pop->time = look.popTime;
        pop->Play();
    }
}

void TextFeedEntry::Append(TextFeedEntry* bubble) {
    if (bubble == nullptr) {
        return;
    }
    _appendedBubble = bubble;
    _appendedSub = bubble->OnDeactivate.Subscribe([this] { PropagateDeactivate(); });
    _hoverTransform = &bubble->GetTransform();
    // Reads the height that the newer entry's Setup stored, so that Setup has to run before
    // Append.
    floatingHeight = bubble->_bubbleHeight;
}

void TextFeedEntry::PropagateDeactivate() {
    if (IsDestroyPending() || GetGameObject().IsDestroyPending()) {
        return;  // already going (a chain reached twice)
    }
    // Raised before the destruction so that the older entry's handler runs this same method, and
    // so on up the chain.
    OnDeactivate.Raise();
    engine::Destroy(&GetGameObject());
}

void TextFeedEntry::OnDestroy() {
    // Leaving the newer entry's event: the Subscription removes the handler as long
    // as that entry lives.
    _appendedSub.Reset();
}

engine::Vec3 TextFeedEntry::HoverTarget() const {
    return _hoverTransform->LocalPosition() + engine::Vec3(0.0f, floatingHeight, 0.0f);
}

engine::Routine TextFeedEntry::SelfDestruct() {
    // The first pass only counts time: Setup has already placed the entry, and movement and fading
    // begin with the next frame.
    bool first = true;
    while (true) {
        if (!first) {
            const float dt = static_cast<float>(GetClock().DeltaTime());
            if (_hoverTransform) {
                GetTransform().SetLocalPosition(engine::MathOps::SmoothDamp(
                    GetTransform().LocalPosition(), HoverTarget(), _refVel, smoothTime, dt));
            }
            if (engine::OpacityGroup* group = fadeGroup.Get()) {
                // With a life time of 2 s, 0.5 s alive gives age 0.25, which the default curve
                // turns into opacity 0.75. A life time of zero counts as fully aged, which avoids
                // dividing by it.
                const float age = _selfDestructTime > 0.0f ? _timeAlive / _selfDestructTime : 1.0f;
                group->SetAlpha(std::clamp(fadeCurve.Evaluate(age), 0.0f, 1.0f));
            }
        }
        first = false;
        if (_timeAlive > _selfDestructTime) {
            // Older entries are not told and run out their own life times.
            engine::Destroy(&GetGameObject());  // timed out: no OnDeactivate
            co_return;
        }
        _timeAlive += static_cast<float>(GetClock().DeltaTime());
        co_await engine::EndOfFrame{};
    }
}

}  // namespace game
