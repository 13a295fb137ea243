#pragma once

#include <string_view>

#include "engine/core/MathTypes.h"

namespace game {

// How a track looks: its sky and sun, the fog, the colours of its snow and how thick
// the trees stand around it. The description names one ("look"): "winter", the
// high mountains in a clear cold light (the default), or "sunny", a nursery slope
// under a warm high sun with a deep blue sky, bright snow and a few scattered pines.
struct TrackLook {
    engine::Vec3 horizon;  // also the fog
    engine::Vec3 zenith;
    engine::Vec3 sunTravel;  // the way sunlight travels
    engine::Vec3 sunColor;
    engine::Vec3 skyAmbient;
    engine::Vec3 groundAmbient;
    float fogStart = 35.0f;
    // The snow of the run: the running surface, the dye lines at its edges, the banks,
    // the bank tops and the skirt below them.
    engine::Vec4 snow;
    engine::Vec4 dyeLine;
    engine::Vec4 bank;
    engine::Vec4 bankTop;
    engine::Vec4 skirt;
    engine::Vec4 slopeSnow;    // the mountain beyond the banks
    float treeSpacing = 7.0f;  // metres along the line between scenery spots, per side
    float treeChance = 1.0f;   // share of the spots that get a pine or a rock

    static const TrackLook& Winter();
    static const TrackLook& Sunny();
    // The look of that name, or null.
    static const TrackLook* Named(std::string_view name);
    // The named look, the winter one for an unknown name.
    static const TrackLook& Of(std::string_view name);
};

}  // namespace game
