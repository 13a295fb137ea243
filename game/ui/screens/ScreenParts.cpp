#include "game/ui/screens/ScreenParts.h"

#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace game {

void SetPartText(engine::UiText* text, const std::string& value) {
    if (text != nullptr && text->Text() != value) {
        text->SetText(value);
    }
}

void SetPartActive(engine::GameObject* object, bool active) {
    if (object != nullptr && object->ActiveSelf() != active) {
        object->SetActive(active);
    }
}

void SetPartFill(engine::UiImage* image, float amount) {
    if (image != nullptr) {
        image->SetFillAmount(amount);
    }
}

}  // namespace game
