#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ComponentType.h"
#include "engine/assets/ComponentTypeBuilder.h"

namespace engine {

// Maps the component type names used in data files to component types and their
// fields. Every system registers its components once at start-up, before
// templates are loaded:
//
//   ComponentRegistry::Global().Register<Spinner>("Spinner").Field("speed", &Spinner::speed);
//
// A registered type must be default-constructible. Registering a name again
// replaces the earlier type (with a warning).
class ComponentRegistry {
  public:
    static ComponentRegistry& Global();

    template <class T>
    ComponentTypeBuilder<T> Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        static_assert(std::is_default_constructible_v<T>, "registered components need a default constructor");
        ComponentType& type = Add(std::make_unique<ComponentType>(
            std::move(name), [] { return std::make_unique<T>(); }, Component::TickFlagsOf<T>()));
        return ComponentTypeBuilder<T>(type);
    }

    // Null for an unknown name. Templates keep the type alive, so registering a
    // name again does not disturb templates already loaded.
    std::shared_ptr<const ComponentType> Find(std::string_view name) const;
    // Registered names, sorted.
    std::vector<std::string> Names() const;

  private:
    ComponentType& Add(std::unique_ptr<ComponentType> type);

    std::map<std::string, std::shared_ptr<ComponentType>, std::less<>> _types;
};

}  // namespace engine
