/*
 * Registers the rigid body and the box, sphere and capsule colliders, tying JSON field names to
 * setters. Plain values go straight to a setter, while motion locks and the capsule axis are
 * written as names, so small wrapper structs select a ConfigValue specialisation that parses them
 * and a lambda unwraps the result. Bad names are reported through the reader and leave the target
 * value as it was.
 */
#include "engine/physics/PhysicsComponents.h"

#include <cstdint>
#include <string>
#include <utility>

#include "engine/assets/ComponentTypeBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

// The motion locks of a body as a list of names.
struct ConstraintList {
    std::uint8_t flags = kConstraintsNone;
};

template <>
struct ConfigValue<ConstraintList> {
    static void Read(ConfigReader& reader, ConstraintList& value) {
        static const std::pair<const char*, std::uint8_t> c_names[] = {{"FreezePositionX", kFreezePositionX},
                                                                       {"FreezePositionY", kFreezePositionY},
                                                                       {"FreezePositionZ", kFreezePositionZ},
                                                                       {"FreezeRotationX", kFreezeRotationX},
                                                                       {"FreezeRotationY", kFreezeRotationY},
                                                                       {"FreezeRotationZ", kFreezeRotationZ},
                                                                       {"FreezePosition", kFreezePosition},
                                                                       {"FreezeRotation", kFreezeRotation},
                                                                       {"FreezeAll", kFreezeAll}};
        if (!reader.Json().is_array()) {
            reader.Fail("expected a list of constraint names");
            return;
        }
        // The names are gathered in a local list and copied to value after the last one passes, so
        // a bad third name does not leave the first two locks applied.
        ConstraintList list;
        for (std::size_t i = 0; i < reader.Json().size(); ++i) {
            ConfigReader element = reader.Element(i);
            bool known = false;
            if (element.Json().is_string()) {
                for (const auto& [name, flag] : c_names) {
                    if (element.Json().get_ref<const std::string&>() == name) {
                        // Flags are OR-ed, so order and repeats make no difference, and a group
                        // name may stand beside one of its single axes.
                        list.flags |= flag;
                        known = true;
                    }
                }
            }
            // A number or null in the list lands here too. The error goes to the element's reader,
            // not the list's, so it belongs to the entry that caused it.
            if (!known) {
                element.Fail(
                    "expected one of FreezePositionX/Y/Z, FreezeRotationX/Y/Z, FreezePosition, "
                    "FreezeRotation, FreezeAll");
                return;
            }
        }
        value = list;
    }
};

// A capsule's axis by name.
struct CapsuleAxis {
    // X, Y and Z count as 0, 1 and 2, so the starting value 1 means Y.
    int axis = 1;
};

template <>
struct ConfigValue<CapsuleAxis> {
    static void Read(ConfigReader& reader, CapsuleAxis& value) {
        const std::string* name =
            reader.Json().is_string() ? &reader.Json().get_ref<const std::string&>() : nullptr;
        // The whole string must be one capital letter: "y" and "XY" both fail.
        if (name != nullptr && (*name == "X" || *name == "Y" || *name == "Z")) {
            // The three letters are consecutive character codes, so 'X' gives 0, 'Y' gives 1 and
            // 'Z' gives 2.
            value.axis = (*name)[0] - 'X';
        } else {
            reader.Fail("expected one of \"X\", \"Y\", \"Z\"");
        }
    }
};

namespace {
// The fields every collider has.
template <class C>
void SharedColliderFields(ComponentTypeBuilder<C>& type) {
    // The builder's type depends on C, so the word template is needed before Field; without it the
    // compiler reads the angle bracket as a less-than sign.
    type.template Field<Vec3>("center", [](C& collider, const Vec3& center) { collider.SetCenter(center); })
        .template Field<bool>("isTrigger", [](C& collider, bool trigger) { collider.SetIsTrigger(trigger); });
}
}  // namespace

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Register<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::SetMass)
        .Field("isKinematic", &Rigidbody::SetIsKinematic)
        .Field("useGravity", &Rigidbody::SetUseGravity)
        .Field("drag", &Rigidbody::SetDrag)
        .Field("angularDrag", &Rigidbody::SetAngularDrag)
        .Field<ConstraintList>("constraints", [](Rigidbody& body, const ConstraintList& list) {
            body.SetConstraints(list.flags);
        });
    // The helper takes the builder by non-const reference, so the chain passed in must end in a
    // call that returns an lvalue, not a temporary.
    SharedColliderFields(registry.Register<BoxCollider>("BoxCollider").Field("size", &BoxCollider::SetSize));
    SharedColliderFields(
        registry.Register<SphereCollider>("SphereCollider").Field("radius", &SphereCollider::SetRadius));
    SharedColliderFields(
        registry.Register<CapsuleCollider>("CapsuleCollider")
            .Field("radius", &CapsuleCollider::SetRadius)
            .Field("height", &CapsuleCollider::SetHeight)
            .Field<CapsuleAxis>("direction", [](CapsuleCollider& capsule, const CapsuleAxis& axis) {
                capsule.SetDirection(axis.axis);
            }));
}

}  // namespace engine
