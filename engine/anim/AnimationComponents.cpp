/*
 * Makes the two animation components available to templates by type name, with their data read
 * through ConfigFile::ReadLinked.
 */
#include "engine/anim/AnimationComponents.h"

#include "engine/anim/AnimationController.h"
#include "engine/anim/Timeline.h"
#include "engine/assets/ConfigFile.h"

namespace engine {

// An explicit specialization must be declared before a use that would instantiate the template, so
// keep both above the registration.
template <>
struct ConfigValue<std::shared_ptr<const AnimationControllerData>> {
    static void Read(ConfigReader& reader, std::shared_ptr<const AnimationControllerData>& value) {
        ConfigFile::ReadLinked(reader, value);
    }
};

template <>
struct ConfigValue<std::shared_ptr<const TimelineData>> {
    static void Read(ConfigReader& reader, std::shared_ptr<const TimelineData>& value) {
        ConfigFile::ReadLinked(reader, value);
    }
};

void RegisterAnimationComponents(ComponentRegistry& registry) {
    // These strings are the keys templates use; renaming one breaks existing templates.
    registry.Register<AnimationController>("AnimationController")
        .Field("controller", &AnimationController::SetData);
    registry.Register<Timeline>("Timeline")
        .Field("timeline", &Timeline::SetData)
        .Field("playOnEnable", &Timeline::playOnEnable);
}

}  // namespace engine
