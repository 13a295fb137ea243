#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/FieldDescriptor.h"
#include "engine/core/Component.h"

namespace engine {

class Component;

// A component type that data files can name: how to make one and its fields.
class ComponentType {
  public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    ComponentType(std::string name, Factory factory, uint8_t ticks)
        : _name(std::move(name)), _factory(std::move(factory)), _ticks(ticks) {}

    const std::string& Name() const { return _name; }
    // Which per-frame calls the type takes (Component::TickFlagsOf<T>()).
    uint8_t Ticks() const { return _ticks; }
    std::unique_ptr<Component> Create() const { return _factory(); }

    const std::vector<FieldDescriptor>& Fields() const { return _fields; }
    const FieldDescriptor* FindField(std::string_view name) const;
    // Adds a field; a second field of the same name replaces the first.
    void AddField(FieldDescriptor field);

  private:
    std::string _name;
    Factory _factory;
    uint8_t _ticks;
    std::vector<FieldDescriptor> _fields;
};

}  // namespace engine
