#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/ConfigReader.h"
#include "engine/assets/FieldKind.h"

namespace engine {

class Component;
class GameObject;

// Where a field value is being applied: the new component, the object that
// carries it and the root object of the template instance.
struct FieldScope {
    Component& component;
    GameObject& object;
    GameObject& root;
};

// A field value checked when the template was loaded, ready to be applied to
// every instance.
using FieldSetter = std::function<void(const FieldScope&)>;

// One field of a registered component type: its name, its kind and how its JSON
// value becomes a setter. Parse records problems on the reader (naming the file
// and the field) and then answers an empty setter.
struct FieldDescriptor {
    std::string name;
    FieldKind kind = FieldKind::Value;
    std::vector<std::string> enumNames;  // for FieldKind::Enum
    std::function<FieldSetter(ConfigReader&)> parse;
};

}  // namespace engine
