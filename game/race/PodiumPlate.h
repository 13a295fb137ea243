#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
class UiImage;
class UiText;
}  // namespace engine

namespace game {

// The name plate over a podium place: a world canvas with the rider's name in its
// colour over a bar of that colour, on the shared world layer so every camera sees
// it. It stands upright and turns towards the camera it is meant for (the rider's
// own camera on arrival, the closing camera at the end).
class PodiumPlate : public engine::Component {
  public:
    engine::Ref<engine::UiText> text;
    engine::Ref<engine::UiImage> bar;

    // Builds an empty, hidden plate as a child "NamePlate" of `parent`, `height` metres above it.
    static PodiumPlate& Create(engine::GameObject& parent, float height);

    // The text is shown as given (callers escape player text).
    void Show(const std::string& shownText, const engine::Color& color);
    void Hide();
    bool Shown() const;
    const std::string& ShownText() const;

    // Turns to face that object from now on (none: keeps its heading).
    void TurnTowards(engine::Transform* target);
    engine::Transform* Target() const { return _target.Get(); }

    void LateUpdate(float dt) override;

  private:
    void Face();

    engine::Ref<engine::Transform> _target;
};

}  // namespace game
