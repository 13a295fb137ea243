#pragma once

#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"

namespace engine {
class UiText;
class UiImage;
}  // namespace engine

namespace game {

// The named parts of a screen built from a template. A part the template lacks is
// none, and every setter below does nothing for none, so a trimmed layout file
// shows less but never breaks a screen.
template <class T>
T* FindPart(const engine::GameObject& root, std::string_view path) {
    engine::GameObject* object = path.empty() ? const_cast<engine::GameObject*>(&root) : root.Find(path);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}
inline engine::GameObject* FindObject(const engine::GameObject& root, std::string_view path) {
    return root.Find(path);
}

void SetPartText(engine::UiText* text, const std::string& value);
void SetPartActive(engine::GameObject* object, bool active);
void SetPartFill(engine::UiImage* image, float amount);
// Shows a PNG of the main data folder on the image (loaded once, shared); false,
// leaving the image as it was, when there is no such picture.
bool SetPartPicture(engine::UiImage* image, const std::string& path);
// A picture that stands in for a placeholder drawing (the image's colour and its
// children): with the picture the image is white and the drawing hidden; without
// it the image takes `placeholderColor` and the drawing shows. Answers whether
// the picture shows.
bool ShowPictureOrPlaceholder(engine::UiImage* image, const std::string& path,
                              const engine::Color& placeholderColor);

}  // namespace game
