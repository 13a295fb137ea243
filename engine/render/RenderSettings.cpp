/*
 * Holds the settings as globals and hands out references, so a change made through one is seen by
 * later readers until Reset assigns the defaults in place.
 */
#include "engine/render/RenderSettings.h"

namespace engine {

namespace {
FogSettings g_fog;
SceneLighting g_lighting;
SkySettings g_sky;
}  // namespace

FogSettings& RenderSettings::Fog() {
    return g_fog;
}

SkySettings& RenderSettings::Sky() {
    return g_sky;
}

SceneLighting& RenderSettings::Lighting() {
    return g_lighting;
}

void RenderSettings::Reset() {
    g_fog = FogSettings{};
    g_lighting = SceneLighting{};
    g_sky = SkySettings{};
}

}  // namespace engine
