#pragma once

#include <string>

#include "engine/render/Material.h"

namespace engine {

// Sources of the world's shader programs, one per material kind and dither
// setting, so each pixel runs only the code its kind needs. Lighting and the
// fog factor are worked out per vertex (the world is low-poly with flat
// faces, so the picture is the same), lamps included; the pixel blends in the
// fog and, where a kind needs it, the disc falloff, the fade's alpha and the
// snow's grain and sparkle (one look-up of the noise texture on unit 1). `farSnow` (the snow kind only):
// the snow's look worked out per vertex, for snow drawn beyond `kFarSnowFrom`, where no crystal sparkles
// and the grain is finer than a pixel; the pixel then costs what a lit one does.
struct GlShaders {
    static constexpr float kFarSnowFrom = 28.0f;
    static std::string Vertex(ShaderKind kind, bool dither, bool farSnow = false);
    static std::string Fragment(ShaderKind kind, bool dither, bool farSnow = false);
};

}  // namespace engine
