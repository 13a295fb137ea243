/*
 * Describes the rider's components to the template registry and turns asset names in template
 * fields into the loaded assets. Registration first stores the assets in one shared holder, then
 * lists each component's fields and children. When a field names a trick, pose or camera profile,
 * its ConfigValue reader looks the name up in that holder through ReadNamed, and the field's
 * setter copies the result into the component. Registration therefore has to come before any
 * template using such names is read.
 */
#include "game/rider/config/RiderComponents.h"

#include <string>

#include "game/rider/camera/CameraProfileOverride.h"
#include "game/rider/camera/Cameraman.h"
#include "game/rider/powerups/PosePowerup.h"
#include "game/rider/powerups/PowerupBoxLook.h"
#include "game/rider/powerups/PowerupSpawner.h"
#include "game/rider/powerups/TrickPowerup.h"

namespace game {

namespace {

// The assets templates name; set by RegisterRiderDataComponents.
std::shared_ptr<const RiderAssets>& TemplateAssets() {
    // Created on first use and handed out by reference, so registration can replace it and the
    // readers see the replacement. TrickRef and PoseRef carry raw pointers, which keep nothing
    // alive themselves.
    static std::shared_ptr<const RiderAssets> assets;
    return assets;
}

// Reads a name and looks it up; null (and a recorded problem) when unknown.
template <class Find>
auto ReadNamed(engine::ConfigReader& reader, const char* kind, Find find)
    -> decltype(find(std::string_view{})) {
    std::string name;
    engine::ConfigValue<std::string>::Read(reader, name);
    // A value such as 5 stops here, so no "unknown" problem is added for a name that was never
    // read.
    if (!reader.Json().is_string()) {
        return {};
    }
    const RiderAssets* assets = TemplateAssets().get();
    // The find callbacks dereference the holder without a test of their own, so this check must
    // stay ahead of the call.
    if (assets == nullptr) {
        reader.Fail(std::string("no rider assets loaded to find the ") + kind + " \"" + name + "\"");
        return {};
    }
    auto found = find(name);
    // Works for raw and shared pointers alike. An unknown name is recorded and still returned as
    // null.
    if (!found) {
        reader.Fail(std::string("unknown ") + kind + " \"" + name + "\"");
    }
    return found;
}

// A member of a base class as a member of Box (the builder takes Box's own members).
template <class Box, class V, class Base>
V Box::*Own(V Base::*member) {
    // The language converts a base member pointer to a derived one implicitly, but not during
    // template deduction. Naming Box explicitly forces the conversion here.
    return member;
}

// Adds what both powerup boxes have in common and returns the builder, so the caller can chain its
// own field.
template <class Box>
engine::ComponentTypeBuilder<Box>& AddBoxFields(engine::ComponentTypeBuilder<Box>& box) {
    return box.Field("selfDestructTime", Own<Box>(&Box::selfDestructTime))
        .Field("attatchTime", Own<Box>(&Box::attatchTime))
        .Field("attatchPositionCurve", Own<Box>(&Box::attatchPositionCurve))
        .Child("trigger", Own<Box>(&Box::trigger))
        .Child("destructableObject", Own<Box>(&Box::destructableObject))
        .Child("fx", Own<Box>(&Box::fx));
}

}  // namespace

void RegisterRiderDataComponents(engine::ComponentRegistry& registry,
                                 std::shared_ptr<const RiderAssets> assets) {
    TemplateAssets() = std::move(assets);

    registry.Register<Cameraman>("Cameraman")
        .Child("heightPivot", &Cameraman::heightPivot)
        .Child("myCam", &Cameraman::myCam)
        .Child("myUICam", &Cameraman::myUICam)
        .Field<CameraProfileRef>("defaultProfile", [](Cameraman& c, const CameraProfileRef& ref) {
            c.defaultProfile = ref.profile;
        });
    registry.Register<CameraProfileOverride>("CameraProfileOverride")
        .Field("weight", &CameraProfileOverride::weight)
        .Child("lookRotationOverride", &CameraProfileOverride::lookRotationOverride)
        .Field<CameraProfileRef>(
            "cameramanProfile",
            [](CameraProfileOverride& o, const CameraProfileRef& ref) { o.cameramanProfile = ref.profile; });

    // AddBoxFields takes a non-const reference, which cannot bind to a temporary, hence the named
    // builder.
    auto trickBox = registry.Register<TrickPowerup>("TrickPowerup");
    AddBoxFields(trickBox).Field<TrickRef>("trick",
                                           [](TrickPowerup& b, const TrickRef& ref) { b.trick = ref.trick; });
    auto poseBox = registry.Register<PosePowerup>("PosePowerup");
    AddBoxFields(poseBox).Field<PoseRef>("pose",
                                         [](PosePowerup& b, const PoseRef& ref) { b.pose = ref.pose; });

    registry.Register<PowerupSpawner>("PowerupSpawner").Field("respawnTime", &PowerupSpawner::respawnTime);
    // Size and colour go through setter methods instead of being written to data members.
    registry.Register<PowerupBoxLook>("PowerupBoxLook")
        .Field("size", &PowerupBoxLook::SetSize)
        .Field("color", &PowerupBoxLook::SetColor);
}

}  // namespace game

// Overwrites the reference in every case: a failed lookup leaves null, not an earlier trick.
void engine::ConfigValue<game::TrickRef>::Read(engine::ConfigReader& reader, game::TrickRef& value) {
    value.trick = game::ReadNamed(
        reader, "trick", [](std::string_view name) { return game::TemplateAssets()->tricks.Find(name); });
}

void engine::ConfigValue<game::PoseRef>::Read(engine::ConfigReader& reader, game::PoseRef& value) {
    value.pose = game::ReadNamed(
        reader, "pose", [](std::string_view name) { return game::TemplateAssets()->poses.Find(name); });
}

void engine::ConfigValue<game::CameraProfileRef>::Read(engine::ConfigReader& reader,
                                                       game::CameraProfileRef& value) {
    // This lookup yields a shared pointer, so the reference holds a share in the profile, unlike
    // the trick and pose references.
    value.profile = game::ReadNamed(reader, "camera profile", [](std::string_view name) {
        return game::TemplateAssets()->FindCameraProfile(name);
    });
}
