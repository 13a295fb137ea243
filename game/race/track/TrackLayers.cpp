/*
 * Settles the numbers of the three ground layers: a name already in the layer table keeps its
 * number, otherwise the default slot is given the name.
 */
#include "game/race/track/TrackLayers.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"

namespace game {

namespace {
int Named(const char* name, int fallback) {
    const int layer = engine::Layers::NameToLayer(name);
    if (layer >= 0) {
        return layer;
    }
    // The slot already carries another name, which is kept; both uses then share one layer number.
    if (!engine::Layers::Name(fallback).empty()) {
        engine::Log::Warning(std::string("layer \"") + name + "\" is not named; layer " +
                             std::to_string(fallback) + " (\"" + engine::Layers::Name(fallback) +
                             "\") serves for it");
        return fallback;
    }
    engine::Layers::SetName(fallback, name);
    return fallback;
}
}  // namespace

TrackLayers TrackLayers::Ensure() {
    TrackLayers layers;
    layers.track = Named("Track", c_defaultTrack);
    layers.ramp = Named("Ramp", c_defaultRamp);
    layers.rail = Named("Rail", c_defaultRail);
    return layers;
}

}  // namespace game
