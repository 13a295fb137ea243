#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The 32 object layers and their names, shared by the whole run (like the
// project's layer table). Layer 0 is "Default"; the game names its own layers at
// start-up from its configuration. Masks have bit n set for layer n.
class Layers {
  public:
    static constexpr int kCount = 32;
    static constexpr uint32_t kEverything = 0xffffffffu;

    static bool IsValid(int layer) { return layer >= 0 && layer < kCount; }
    // The layer's name; empty for an unnamed or invalid layer.
    static const std::string& Name(int layer);
    // Names a layer (an empty name clears it). False (logged) for an invalid layer.
    static bool SetName(int layer, std::string name);
    // The layer with that name, or -1.
    static int NameToLayer(std::string_view name);
    static uint32_t Bit(int layer) { return IsValid(layer) ? (1u << layer) : 0u; }
    // The mask of the named layers; unknown names are logged and left out.
    static uint32_t Mask(std::initializer_list<std::string_view> names);
    // Back to the built-in names (tests).
    static void ResetNames();

  private:
    static std::array<std::string, kCount>& Table();
};

}  // namespace engine
