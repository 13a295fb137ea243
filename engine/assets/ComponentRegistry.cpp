/*
 * Keeps the map from names to component types. Add inserts a type or replaces the one of the same
 * name, and Find hands out shared ownership, so a replaced type lives on for as long as somebody
 * still holds it.
 */
#include "engine/assets/ComponentRegistry.h"

#include "engine/core/Log.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Global() {
    static ComponentRegistry registry;
    return registry;
}

ComponentType& ComponentRegistry::Add(std::unique_ptr<ComponentType> type) {
    auto found = _types.find(type->Name());
    if (found != _types.end()) {
        Log::Warning("component type '" + type->Name() + "' registered twice; the later one is used");
        found->second = std::move(type);
        return *found->second;
    }
    // Copied beforehand so that the key does not depend on type, which is given away in the same
    // call.
    std::string name = type->Name();
    return *_types.emplace(std::move(name), std::move(type)).first->second;
}

std::shared_ptr<const ComponentType> ComponentRegistry::Find(std::string_view name) const {
    auto found = _types.find(name);
    return found == _types.end() ? nullptr : found->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : _types) {
        names.push_back(entry.first);
    }
    return names;
}

}  // namespace engine
