#pragma once

#include <string>
#include <string_view>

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

}  // namespace game
