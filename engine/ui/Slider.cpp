/*
 * Keeps a value in 0..1 and shows it through a fill rectangle's anchors, so the fill follows its
 * parent's size without further calls. Changing the value, direction or fill rectangle refreshes
 * the anchors, and listeners hear of a new value after the fill has moved.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::SetValue(float value) {
    value = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    if (value == _value) {
        return;
    }
    _value = value;
    UpdateFill();
    OnValueChanged.Raise(_value);
}

void Slider::SetDirection(Direction direction) {
    _direction = direction;
    UpdateFill();
}

void Slider::SetFillRect(RectTransform* fill) {
    fillRect = Ref<RectTransform>(fill);
    UpdateFill();
}

void Slider::UpdateFill() {
    RectTransform* fill = fillRect.Get();
    if (fill == nullptr) {
        return;
    }
    glm::vec2 low{0.0f};
    glm::vec2 high{1.0f};
    // One edge moves and the other three stay: at 0.25, RightToLeft spans x from 0.75 to 1.
    switch (_direction) {
        case Direction::LeftToRight:
            high.x = _value;
            break;
        case Direction::RightToLeft:
            low.x = 1.0f - _value;
            break;
        case Direction::BottomToTop:
            high.y = _value;
            break;
        case Direction::TopToBottom:
            low.y = 1.0f - _value;
            break;
    }
    fill->SetAnchors(low, high);
    fill->SetOffsets(glm::vec2(0.0f), glm::vec2(0.0f));
}

}  // namespace engine
