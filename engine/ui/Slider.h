#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// A value between 0 and 1 shown by a fill rectangle: the fill's anchors span
// that share of its parent in the slider's direction.
class Slider : public Component {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float Value() const { return _value; }
    // Clamped to 0..1; OnValueChanged is raised when the value changes.
    void SetValue(float value);
    Direction GetDirection() const { return _direction; }
    void SetDirection(Direction direction);
    // The rectangle that shows the value (usually a child image).
    void SetFillRect(RectTransform* fill);
    RectTransform* FillRect() const { return fillRect.Get(); }

    void OnEnable() override { UpdateFill(); }

    Event<float> OnValueChanged;
    // Set through SetFillRect, or by a template before the slider is enabled.
    Ref<RectTransform> fillRect;

  private:
    void UpdateFill();

    float _value = 0.0f;
    Direction _direction = Direction::LeftToRight;
};

}  // namespace engine
