/*
 * Keeps the field list of a component type and gives the printable names of field kinds. Fields
 * are found by a linear search on the exact name, and AddField uses the same comparison to keep
 * names unique.
 */
#include "engine/assets/ComponentType.h"

namespace engine {

const FieldDescriptor* ComponentType::FindField(std::string_view name) const {
    for (const FieldDescriptor& field : _fields) {
        if (field.name == name) {
            return &field;
        }
    }
    return nullptr;
}

void ComponentType::AddField(FieldDescriptor field) {
    for (FieldDescriptor& existing : _fields) {
        if (existing.name == field.name) {
            // Overwriting in place keeps the field's position in the list.
            existing = std::move(field);
            return;
        }
    }
    // Growing the vector can move its elements, so a pointer obtained from FindField must not be
    // kept across this call.
    _fields.push_back(std::move(field));
}

const char* FieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool:
            return "bool";
        case FieldKind::Int:
            return "int";
        case FieldKind::Float:
            return "float";
        case FieldKind::String:
            return "string";
        case FieldKind::Vec2:
            return "vec2";
        case FieldKind::Vec3:
            return "vec3";
        case FieldKind::Vec4:
            return "vec4";
        case FieldKind::Rotation:
            return "rotation";
        case FieldKind::Color:
            return "colour";
        case FieldKind::Curve:
            return "curve";
        case FieldKind::Enum:
            return "enum";
        case FieldKind::Child:
            return "child";
        case FieldKind::Value:
            return "value";
    }
    // Reached only when kind holds a number that matches none of the cases above.
    return "value";
}

}  // namespace engine
