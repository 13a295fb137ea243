/*
 * Keeps named floats and colours in two separate lists, both searched from the front by the same
 * templates, so one name can hold a float and a colour at once.
 */
#include "engine/render/MaterialValues.h"

namespace engine {

namespace {
// Overwrites in place when the name exists, so a name occurs at most once per list.
template <typename List, typename Value>
void Put(List& list, std::string_view name, const Value& value) {
    for (auto& [key, existing] : list) {
        if (key == name) {
            existing = value;
            return;
        }
    }
    list.emplace_back(std::string(name), value);
}

// Returns a copy, and nullopt rather than a default, so a stored zero differs from a missing name.
template <typename List>
auto Find(const List& list, std::string_view name) -> std::optional<typename List::value_type::second_type> {
    for (const auto& [key, value] : list) {
        if (key == name) {
            return value;
        }
    }
    return std::nullopt;
}
}  // namespace

void MaterialValues::SetFloat(std::string_view name, float value) {
    Put(_floats, name, value);
}
void MaterialValues::SetColor(std::string_view name, const glm::vec4& value) {
    Put(_colors, name, value);
}
std::optional<float> MaterialValues::FindFloat(std::string_view name) const {
    return Find(_floats, name);
}
std::optional<glm::vec4> MaterialValues::FindColor(std::string_view name) const {
    return Find(_colors, name);
}

void MaterialValues::Clear() {
    _floats.clear();
    _colors.clear();
}

}  // namespace engine
