/*
 * Turns member pointers, setters and callables of a type T into FieldDescriptors that no longer
 * mention T. Each descriptor works in two steps: its parse function checks the JSON at a
 * ConfigReader and captures what it read, then the FieldSetter it returns writes the result into
 * the component given by a FieldScope. An empty setter means that parse has reported a problem.
 * The setters cast scope.component to T without a check, so a descriptor must be used only with
 * components of the type it was built for.
 */
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/assets/ComponentType.h"
#include "engine/assets/TemplatePath.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace engine {

// Adds the fields of one registered component type T, one line each:
//
//   registry.Register<Spinner>("Spinner")
//       .Field("speed", &Spinner::speed)                // public data member
//       .Field("axis", &Spinner::SetAxis)               // setter taking the value
//       .Field<float>("rpm", [](Spinner& s, float rpm) { s.speed = rpm * 6.0f; })
//       .Field("tint", &Spinner::tint)                 // engine::Color; ColorVector for a Vec4
//       .Enum("mode", &Spinner::mode, {{"Slow", Mode::Slow}, {"Fast", Mode::Fast}})
//       .Child("wheel", &Spinner::wheel);               // Ref<GameObject>, Transform*, Ref<C>...
//
// Values are checked when a template is loaded and applied to each instance.
template <class T>
class ComponentTypeBuilder {
  public:
    // Holds a plain pointer and owns nothing, so the chain of calls has to end before the type is
    // replaced or destroyed.
    explicit ComponentTypeBuilder(ComponentType& type) : _type(&type) {}

    template <class V>
    ComponentTypeBuilder& Field(std::string name, V T::*member) {
        return Add<V>(std::move(name), FieldKindOf<V>(), [member](T& t, const V& v) { t.*member = v; });
    }
    template <class V>
    ComponentTypeBuilder& Field(std::string name, void (T::*setter)(V)) {
        using Plain = std::remove_cvref_t<V>;
        // The value is stored between parsing and applying, so it needs a plain type: a setter
        // taking const glm::vec3& is parsed into a glm::vec3.
        return Add<Plain>(std::move(name), FieldKindOf<Plain>(),
                          [setter](T& t, const Plain& v) { (t.*setter)(v); });
    }
    // Any callable taking (T&, V).
    template <class V, class F>
    requires std::is_invocable_v<F, T&, const V&> ComponentTypeBuilder& Field(std::string name, F set) {
        // V cannot be deduced from a callable, so the caller spells it out. With the rpm example
        // above, a file value of 10 is passed as 10.0f and sets speed to 60.
        return Add<V>(std::move(name), FieldKindOf<V>(),
                      [set = std::move(set)](T& t, const V& v) { set(t, v); });
    }

    // A colour kept in a glm::vec4 (or any type with [0..3]); engine::Color
    // members take Field().
    template <class V>
    ComponentTypeBuilder& ColorVector(std::string name, V T::*member) {
        FieldDescriptor field{std::move(name), FieldKind::Color, {}, {}};
        field.parse = [member](ConfigReader& reader) -> FieldSetter {
            V value{};
            // Alpha starts opaque instead of at the value V{} gives it.
            value[3] = 1.0f;
            size_t before = reader.Errors().Messages().size();
            reader.ReadColorValue(value);
            // The error list is shared with the fields read earlier, so only growth during this
            // read means that this colour failed.
            if (reader.Errors().Messages().size() != before) {
                return {};
            }
            return [member, value](const FieldScope& scope) {
                static_cast<T&>(scope.component).*member = value;
            };
        };
        _type->AddField(std::move(field));
        return *this;
    }

    template <class E>
    ComponentTypeBuilder& Enum(std::string name, E T::*member,
                               std::initializer_list<std::pair<std::string_view, E>> names) {
        // The names are copied into owned strings because the initializer list lasts only for this
        // call, while parse runs later.
        std::vector<std::pair<std::string, E>> options;
        FieldDescriptor field{std::move(name), FieldKind::Enum, {}, {}};
        for (const auto& [text, option] : names) {
            options.emplace_back(std::string(text), option);
            field.enumNames.emplace_back(text);
        }
        field.parse = [member, options = std::move(options)](ConfigReader& reader) -> FieldSetter {
            if (reader.Json().is_string()) {
                for (const auto& [text, option] : options) {
                    // The match is exact, including case, and the first of two equal names wins.
                    // The setter captures just the chosen value, not the option list.
                    if (text == reader.Json().template get_ref<const std::string&>()) {
                        return [member, value = option](const FieldScope& scope) {
                            static_cast<T&>(scope.component).*member = value;
                        };
                    }
                }
            }
            // Both a value that is not text and an unknown name end up here. For the options Slow
            // and Fast the message reads: expected one of "Slow", "Fast".
            std::string list;
            for (const auto& entry : options) {
                list += (list.empty() ? "\"" : ", \"") + entry.first + "\"";
            }
            reader.Fail("expected one of " + list);
            return {};
        };
        _type->AddField(std::move(field));
        return *this;
    }

    // A reference to an object of the same template instance, written as a path:
    // "Board" or "Body/Board" below the component's object, "." for the object
    // itself, "/Camera" from the instance root. The member may be Ref<GameObject>,
    // Ref<Transform>, GameObject*, Transform*, or Ref<C> / C* for a component C on
    // that object.
    template <class R>
    ComponentTypeBuilder& Child(std::string name, R T::*member) {
        // The name is copied, not moved, because the parse function below captures it too for its
        // messages.
        FieldDescriptor field{name, FieldKind::Child, {}, {}};
        field.parse = [member, name](ConfigReader& reader) -> FieldSetter {
            if (!reader.Json().is_string()) {
                reader.Fail("expected text naming an object of the template");
                return {};
            }
            // Only the path is captured here. It is looked up when the setter runs, because each
            // instance has its own objects; parsing checks no more than that the value is text.
            return [member, name, path = reader.Json().template get<std::string>()](const FieldScope& scope) {
                GameObject* target = FindTemplateObject(scope.object, scope.root, path);
                AssignReference(static_cast<T&>(scope.component).*member, target, name, path);
            };
        };
        _type->AddField(std::move(field));
        return *this;
    }
    // A list of such references, written as an array of paths: a std::vector of
    // any member type Child takes (["Seat0", "Seat1"]).
    template <class R>
    ComponentTypeBuilder& Children(std::string name, std::vector<R> T::*member) {
        // Lists carry the same kind as single references, so the kind alone does not tell the two
        // apart.
        FieldDescriptor field{name, FieldKind::Child, {}, {}};
        field.parse = [member, name](ConfigReader& reader) -> FieldSetter {
            // An empty array passes this test and produces an empty list.
            const bool paths = reader.Json().is_array() &&
                               std::all_of(reader.Json().begin(), reader.Json().end(),
                                           [](const nlohmann::json& item) { return item.is_string(); });
            if (!paths) {
                reader.Fail("expected an array of texts naming objects of the template");
                return {};
            }
            return [member, name,
                    list = reader.Json().template get<std::vector<std::string>>()](const FieldScope& scope) {
                std::vector<R>& out = static_cast<T&>(scope.component).*member;
                // Discards whatever the component had in the list and makes one null entry per
                // path. Entry i therefore belongs to path i even when an earlier path finds
                // nothing: if "Seat0" is not found, "Seat1" still lands in out[1].
                out.assign(list.size(), R{});
                for (size_t i = 0; i < list.size(); ++i) {
                    GameObject* target = FindTemplateObject(scope.object, scope.root, list[i]);
                    AssignReference(out[i], target, name, list[i]);
                }
            };
        };
        _type->AddField(std::move(field));
        return *this;
    }

  private:
    // Common path of the Field overloads, which differ only in how apply stores the value.
    template <class V, class Apply>
    ComponentTypeBuilder& Add(std::string name, FieldKind kind, Apply apply) {
        FieldDescriptor field{std::move(name), kind, {}, {}};
        field.parse = [apply = std::move(apply)](ConfigReader& reader) -> FieldSetter {
            // Reading starts from V{}, not from the component's own default, since no instance is
            // at hand while parsing.
            V value{};
            size_t before = reader.Errors().Messages().size();
            reader.ReadValue(value);
            if (reader.Errors().Messages().size() != before) {
                return {};
            }
            // apply is copied because parse may run again for another use of the field; the value
            // is local to this run and can be moved.
            return [apply, value = std::move(value)](const FieldScope& scope) {
                apply(static_cast<T&>(scope.component), value);
            };
        };
        _type->AddField(std::move(field));
        return *this;
    }

    template <class C>
    static C* PointerFor(GameObject* target) {
        if (!target) {
            return nullptr;
        }
        // The branches not taken are not instantiated, so GetComponent is never asked for a
        // GameObject or a Transform, which are reached in their own ways.
        if constexpr (std::is_same_v<C, GameObject>) {
            return target;
        } else if constexpr (std::is_same_v<C, Transform>) {
            return &target->GetTransform();
        } else {
            return target->GetComponent<C>();
        }
    }
    // This overload and the next deduce C from the member's type, so Child and Children need not
    // distinguish Ref members from raw pointers.
    template <class C>
    static void AssignReference(Ref<C>& out, GameObject* target, const std::string& field,
                                const std::string& path) {
        out = Checked(PointerFor<C>(target), target, field, path);
    }
    template <class C>
    static void AssignReference(C*& out, GameObject* target, const std::string& field,
                                const std::string& path) {
        out = Checked(PointerFor<C>(target), target, field, path);
    }
    template <class C>
    static C* Checked(C* found, GameObject* target, const std::string& field, const std::string& path) {
        // Only an object that was found but lacks the component is logged here; a null target adds
        // no message. In both cases null is returned and assigned, replacing any earlier
        // reference.
        if (target && !found) {
            Log::Error("template field '" + field + "': object '" + path +
                       "' has no component of the field's type");
        }
        return found;
    }

    ComponentType* _type;
};

}  // namespace engine
