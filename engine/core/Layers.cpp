/*
 * Keeps one process-wide table of layer names and translates between names, indices and bit masks.
 * Lookups scan the table, and Mask builds on NameToLayer, so its result reflects the names at the
 * time of the call.
 */
#include "engine/core/Layers.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
std::array<std::string, Layers::kCount> BuiltInNames() {
    std::array<std::string, Layers::kCount> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}
}  // namespace

std::array<std::string, Layers::kCount>& Layers::Table() {
    static std::array<std::string, kCount> table = BuiltInNames();
    return table;
}

const std::string& Layers::Name(int layer) {
    // Gives the returned reference something that outlives the call when the layer is invalid.
    static const std::string none;
    return IsValid(layer) ? Table()[static_cast<size_t>(layer)] : none;
}

bool Layers::SetName(int layer, std::string name) {
    if (!IsValid(layer)) {
        Log::Error("Layer " + std::to_string(layer) + " is outside 0..31; name '" + name + "' not set.");
        return false;
    }
    Table()[static_cast<size_t>(layer)] = std::move(name);
    return true;
}

int Layers::NameToLayer(std::string_view name) {
    // Without this check an empty name would match the first unnamed slot, index 3 in the built-in
    // table.
    if (name.empty()) {
        return -1;
    }
    const auto& table = Table();
    // If two layers share a name, the lowest index wins.
    for (int i = 0; i < kCount; ++i) {
        if (table[static_cast<size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

// With the built-in names, "Default" and "UI" give bits 0 and 5, so the mask is 1 | 32 = 33.
uint32_t Layers::Mask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Warning("Unknown layer '" + std::string(name) + "' left out of a mask.");
            continue;
        }
        mask |= Bit(layer);
    }
    return mask;
}

void Layers::ResetNames() {
    Table() = BuiltInNames();
}

}  // namespace engine
