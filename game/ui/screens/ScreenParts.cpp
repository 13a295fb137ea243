/*
 * Writes values into screen parts that may be none. The text and active setters compare with the
 * current value first, so repeating a value every frame changes nothing. ShowPictureOrPlaceholder
 * relies on the answer of SetPartPicture to choose between picture and drawing.
 */
#include "game/ui/screens/ScreenParts.h"

#include "engine/assets/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/ui/SpriteCache.h"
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

bool SetPartPicture(engine::UiImage* image, const std::string& path) {
    const engine::DataFolder* data = engine::DataFolder::Main();
    // A missing image, path or file is an ordinary no; only a picture that exists but fails to
    // load logs a warning.
    if (image == nullptr || path.empty() || data == nullptr || !data->Exists(path)) {
        return false;
    }
    auto texture = engine::SpriteCache::Shared().Load(*data, path);
    if (!texture) {
        engine::Log::Warning(texture.Error());
        return false;
    }
    image->SetTexture(*texture);
    return true;
}

bool ShowPictureOrPlaceholder(engine::UiImage* image, const std::string& path,
                              const engine::Color& placeholderColor) {
    if (image == nullptr) {
        return false;
    }
    const bool shown = SetPartPicture(image, path);
    if (!shown) {
        // A failed SetPartPicture leaves the old texture in place, so without this a previous
        // picture would stay, tinted with the placeholder colour.
        image->SetTexture(nullptr);
    }
    image->SetColor(shown ? engine::Color::White() : placeholderColor);
    const engine::Transform& transform = image->GetTransform();
    for (size_t i = 0; i < transform.ChildCount(); ++i) {
        SetPartActive(&transform.GetChild(i).GetGameObject(), !shown);
    }
    return shown;
}

}  // namespace game
