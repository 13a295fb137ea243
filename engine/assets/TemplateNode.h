#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/ComponentType.h"
#include "engine/assets/FieldDescriptor.h"
#include "engine/core/MathTypes.h"

namespace engine {

// One component of a checked template: its type and its field values.
struct TemplateComponent {
    std::shared_ptr<const ComponentType> type;
    std::vector<FieldSetter> fields;  // in file order
};

// One object of a checked template and its children.
struct TemplateNode {
    std::string name;
    std::optional<std::string> tag;
    int layer = -1;  // -1: the object's default (or the parent's, for children)
    bool active = true;
    Vec3 position{0.0f};
    Quat rotation = kIdentityRotation;
    Vec3 scale{1.0f};
    std::vector<TemplateComponent> components;
    std::vector<TemplateNode> children;
};

}  // namespace engine
