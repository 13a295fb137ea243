#pragma once

#include "engine/assets/ComponentRegistry.h"

namespace engine {

// Makes the UI components available to templates under the type names
// "Canvas", "RectTransform", "Image", "Text", "RectMask", "StackLayout", "OpacityGroup" and "Slider"
// (fields in docs/ui.md), so screens and HUDs are laid out in data files.
void RegisterUiComponents(ComponentRegistry& registry = ComponentRegistry::Global());

}  // namespace engine
