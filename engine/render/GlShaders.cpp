/*
 * Builds GLSL source as a generated prelude followed by one shared body per stage, whose #if
 * branches pick the code for the kind. Both stages of a program need the same kind and dither
 * values, because those decide which varyings each side declares.
 */
#include "engine/render/GlShaders.h"

namespace engine {

namespace {

// Kinds: 0 lit, 1 unlit, 2 blob shadow, 3 particles (matches ShaderKind).
const char* const kVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec4 uTint;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uGroundAmbient;
uniform float uFogStart;
uniform float uFogEnd;
#if KIND >= 2
out vec4 vColor;
out float vFog;
out vec2 vUv;
#else
out vec4 vShade;  // opaque kinds: the lit colour, and in alpha the fog factor
#if DITHER
out float vAlpha;
#endif
#endif
void main() {
    vec4 viewPos = uView * (uModel * vec4(aPosition, 1.0));
    vec4 color = aColor * uTint;
#if KIND == 3
    // Particle corner: normal.xy is the corner offset, normal.z the size.
    viewPos.xy += aNormal.xy * aNormal.z;
#elif KIND == 0
    vec3 n = normalize(mat3(uModel) * aNormal);
    float diffuse = max(dot(n, -uSunDirection), 0.0);
    vec3 ambient = mix(uGroundAmbient, uAmbient, n.y * 0.5 + 0.5);
    color.rgb *= ambient + uSunColor * diffuse;
#endif
    // How much of the surface's own colour shows: 1 up to the fog's start,
    // 0 from its end (clamped per pixel, so the fog line stays exact).
    float fog = (uFogEnd - length(viewPos.xyz)) / max(uFogEnd - uFogStart, 1e-3);
#if KIND >= 2
    vUv = aUv;
    vColor = color;
    vFog = fog;
#else
    vShade = vec4(color.rgb, fog);
#if DITHER
    vAlpha = color.a;
#endif
#endif
    gl_Position = uProjection * viewPos;
}
)";

// The disc kinds fade with r, which is 0 at the quad's centre and 1 at the middle of an edge: at
// uv (0.75, 0.5) r is 0.5 and 0.75 of the alpha is left. The dither thresholds run from 0 to 15,
// so alpha 0 discards every pixel and alpha 1 none; at 0.5 the pixels with fine 0 or 1 stay, a
// checkerboard.
const char* const kFragmentBody = R"(
#if KIND >= 2
in vec4 vColor;
in float vFog;
in vec2 vUv;
#else
in vec4 vShade;
#if DITHER
in float vAlpha;
#endif
#endif
uniform float uAlpha;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
#if KIND >= 2
    vec3 colour = vColor.rgb;
    float fog = vFog;
    float alpha = vColor.a * uAlpha;
    float r = length(vUv - vec2(0.5)) * 2.0;
    alpha *= clamp(1.0 - r * r, 0.0, 1.0);
#else
    vec3 colour = vShade.rgb;
    float fog = vShade.a;
#if DITHER
    float alpha = vAlpha * uAlpha;
#endif
#endif
#if DITHER
    // The 4x4 ordered pattern, built from the 2x2 one (0 2 / 3 1).
    ivec2 p = ivec2(gl_FragCoord.xy) & 3;
    int fine = (((p.x ^ p.y) & 1) << 1) | (p.y & 1);
    int coarse = ((((p.x ^ p.y) >> 1) & 1) << 1) | (p.y >> 1);
    if (alpha * 16.0 <= float(fine * 4 + coarse)) {
        discard;
    }
    alpha = 1.0;
#endif
    vec3 rgb = mix(uFogColor, colour, clamp(fog, 0.0, 1.0));
#if KIND >= 2
    fragColor = vec4(rgb, alpha);
#else
    fragColor = vec4(rgb, 1.0);
#endif
}
)";

// GLSL wants #version ahead of any other code, so this text goes first. The kind is written as its
// enum number, so reordering ShaderKind would change what the bodies' KIND tests select.
std::string Prelude(ShaderKind kind, bool dither) {
    return "#version 330 core\n#define KIND " + std::to_string(static_cast<int>(kind)) + "\n#define DITHER " +
           (dither ? "1" : "0") + "\n";
}

}  // namespace

std::string GlShaders::Vertex(ShaderKind kind, bool dither) {
    return Prelude(kind, dither) + kVertexBody;
}

std::string GlShaders::Fragment(ShaderKind kind, bool dither) {
    return Prelude(kind, dither) + kFragmentBody;
}

}  // namespace engine
