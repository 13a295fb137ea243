/*
 * Builds the GLSL source of the world shaders as text. One vertex and one fragment body serve all
 * kinds: Prelude puts the defines KIND, DITHER and FAR_SNOW in front, and the preprocessor keeps
 * the parts that apply. Lighting and the fog factor are worked out per vertex, while the fragment
 * stage adds near snow's detail, soft discs and the fog mix. The two stages of a program must be
 * built with the same arguments, since the defines also decide which variables pass between them.
 */
#include "engine/render/GlShaders.h"

namespace engine {

namespace {

// Kinds: 0 lit, 1 unlit, 2 blob shadow, 3 particles, 4 snow (matches ShaderKind). FAR_SNOW: snow whose
// nearest point is past the crystals' reach, shaded per vertex with no look-up per pixel.
const char* const kVertexBody = R"(
#define LIT (KIND == 0 || KIND == 4)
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
#if LIT
uniform vec3 uEye;  // the snow's glint
uniform int uLampCount;
uniform vec4 uLamps[8];  // position, radius
uniform vec3 uLampColors[8];
#endif
#if KIND == 2 || KIND == 3
out vec4 vColor;
out float vFog;
out vec2 vUv;
#else
out vec4 vShade;  // opaque kinds: the lit colour, and in alpha the fog factor
#if DITHER
out float vAlpha;
#endif
#endif
#if KIND == 4 && FAR_SNOW
uniform sampler2D uNoise;
#elif KIND == 4
out vec4 vGround;  // world position across the snow in noise tiles; specular, sparkle strength
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec4 viewPos = uView * world;
    vec4 color = aColor * uTint;
#if KIND == 3
    // Particle corner: normal.xy is the corner offset, normal.z the size.
    viewPos.xy += aNormal.xy * aNormal.z;
#elif LIT
    vec3 n = normalize(mat3(uModel) * aNormal);
    float diffuse = max(dot(n, -uSunDirection), 0.0);
    vec3 ambient = mix(uGroundAmbient, uAmbient, n.y * 0.5 + 0.5);
    vec3 light = ambient + uSunColor * diffuse;
    for (int i = 0; i < uLampCount; ++i) {
        vec3 toLamp = uLamps[i].xyz - world.xyz;
        float reach = max(1.0 - dot(toLamp, toLamp) / (uLamps[i].w * uLamps[i].w), 0.0);
        float facing = 0.35 + 0.65 * max(dot(n, normalize(toLamp)), 0.0);
        light += uLampColors[i] * (reach * reach * facing);
    }
#if KIND == 4
    // Packed snow (alpha 1) is a little darker and shines where the sun glances off it.
    float packing = aColor.a;
    color.rgb *= 1.0 - 0.07 * packing;
    vec3 toEye = normalize(uEye - world.xyz);
    vec3 halfway = normalize(toEye - uSunDirection);
    float shine = pow(max(dot(n, halfway), 0.0), mix(12.0, 48.0, packing));
    float sparkle = diffuse * clamp(1.0 - length(viewPos.xyz) / 28.0, 0.0, 1.0);
#if FAR_SNOW
    // The same swells, drifts and grain as near, at the vertices (seen from afar the grain is finer
    // than a pixel), and no crystals: they sparkle only within 28 m.
    vec4 snow = textureLod(uNoise, world.xz * (1.0 / 24.0), 0.0);
    color.rgb *= (0.90 + 0.16 * snow.r + 0.08 * snow.g + 0.05 * snow.b) * light;
    color.rgb += vec3(shine * mix(0.10, 0.35, packing) * (0.6 + 0.8 * snow.b));
    light = vec3(1.0);
#else
    vGround = vec4(world.xz * (1.0 / 24.0), shine * mix(0.10, 0.35, packing), sparkle);
#endif
    color.a = 1.0;
#endif
    color.rgb *= light;
#endif
    // How much of the surface's own colour shows: 1 up to the fog's start,
    // 0 from its end (clamped per pixel, so the fog line stays exact).
    float fog = (uFogEnd - length(viewPos.xyz)) / max(uFogEnd - uFogStart, 1e-3);
#if KIND == 2 || KIND == 3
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

// Blob shadows and particles fade by r, the distance from the centre of their uv square: 0 in the
// middle, 1 at the rim and about 1.41 in the corners, where the clamp gives alpha 0. Halfway out,
// a shadow keeps 0.25 * 2 = 0.5 of its alpha and a particle 1 - 0.25 = 0.75. The fog factor
// arrives unclamped: with fog from 100 to 300, a point at 150 has (300 - 150) / 200 = 0.75 and
// shows three quarters of its own colour. Inputs here must match the vertex body's outputs under
// the same conditions.
const char* const kFragmentBody = R"(
#if KIND == 2 || KIND == 3
in vec4 vColor;
in float vFog;
in vec2 vUv;
#else
in vec4 vShade;
#if DITHER
in float vAlpha;
#endif
#endif
#if KIND == 4 && !FAR_SNOW
in vec4 vGround;
uniform sampler2D uNoise;
#endif
uniform float uAlpha;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
#if KIND == 2 || KIND == 3
    vec3 colour = vColor.rgb;
    float fog = vFog;
    float alpha = vColor.a * uAlpha;
    float r = length(vUv - vec2(0.5)) * 2.0;
#if KIND == 2
    // A contact shadow: dense under the rider, fading softly to nothing at the rim.
    float edge = clamp(1.0 - r, 0.0, 1.0);
    alpha *= edge * edge * (3.0 - 2.0 * edge);
#else
    alpha *= clamp(1.0 - r * r, 0.0, 1.0);
#endif
#else
    vec3 colour = vShade.rgb;
    float fog = vShade.a;
#if DITHER
    float alpha = vAlpha * uAlpha;
#endif
#endif
#if KIND == 4 && !FAR_SNOW
    // r: swells of a few metres, g: drifts, b: grain, a: scattered crystals (one look-up).
    vec4 snow = texture(uNoise, vGround.xy);
    colour *= 0.90 + 0.16 * snow.r + 0.08 * snow.g + 0.05 * snow.b;
    colour += vec3(vGround.z * (0.6 + 0.8 * snow.b));
    // Only the peak of each filtered crystal: a pin-point, not a blob.
    colour += vec3(0.9, 0.95, 1.0) * (vGround.w * smoothstep(0.7, 1.0, snow.a) * 1.4);
#endif
    vec3 rgb = mix(uFogColor, colour, clamp(fog, 0.0, 1.0));
#if KIND == 2 || KIND == 3 || DITHER
    fragColor = vec4(rgb, alpha);
#else
    fragColor = vec4(rgb, 1.0);
#endif
}
)";

// GLSL wants #version ahead of everything else, so this text must come first. KIND is the enum's
// number, which ties the order of ShaderKind to the #if tests in both bodies. Far opaque snow, for
// example, gets KIND 4, DITHER 0 and FAR_SNOW 1.
std::string Prelude(ShaderKind kind, bool dither, bool farSnow) {
    return "#version 330 core\n#define KIND " + std::to_string(static_cast<int>(kind)) + "\n#define DITHER " +
           (dither ? "1" : "0") + "\n#define FAR_SNOW " + (farSnow ? "1" : "0") + "\n";
}

}  // namespace

// The flags are always defined, as 0 or 1, because the bodies test them with #if. farSnow only has
// an effect together with the snow kind.
std::string GlShaders::Vertex(ShaderKind kind, bool dither, bool farSnow) {
    return Prelude(kind, dither, farSnow) + kVertexBody;
}

// Takes the same flags as Vertex; with FAR_SNOW set, it expects the noise already applied and
// declares neither vGround nor uNoise.
std::string GlShaders::Fragment(ShaderKind kind, bool dither, bool farSnow) {
    return Prelude(kind, dither, farSnow) + kFragmentBody;
}

}  // namespace engine
