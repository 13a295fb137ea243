#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class PlayerController;
class ResetPoint;

// A lesson volume of a tutorial track: a trigger across the run where a lesson
// begins. A rider entering it is handed to SetPlayerObjective, which the lessons
// override (the base does nothing with it). The volume object's name is the
// lesson's text key.
class TutorialObjectiveHolderBase : public engine::Component {
  public:
    // The reset surface that ends a failed try (the floor of a gap), if the lesson has one.
    engine::Ref<ResetPoint> endResetPoint;
    // Where a rider trying the lesson again starts: a few metres before the volume.
    engine::Ref<engine::Transform> retryResetPosition;
    // The lesson's sign in the world, if it has one.
    engine::Ref<engine::GameObject> worldDisplay;

    // The text key the HUD shows for this lesson: the volume object's name.
    std::string GetObjectiveUIText() const;

    void OnTriggerEnter(engine::Collider& other) override;

  protected:
    virtual void SetPlayerObjective(PlayerController& rider);
};

}  // namespace game
