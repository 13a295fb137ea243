#include "engine/render/GlShaders.h"

namespace engine {

// Kinds: 0 lit, 1 unlit, 2 blob shadow, 3 particles (matches ShaderKind).
const char* const GlShaders::Vertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProjection;
uniform int uKind;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out float vDistance;
void main() {
    vec4 viewPos = uView * (uModel * vec4(aPosition, 1.0));
    if (uKind == 3) {
        // Particle corner: normal.xy is the corner offset, normal.z the size.
        viewPos.xy += aNormal.xy * aNormal.z;
        vNormal = vec3(0.0, 1.0, 0.0);
    } else {
        vNormal = mat3(uModel) * aNormal;
    }
    vColor = aColor;
    vUv = aUv;
    vDistance = length(viewPos.xyz);
    gl_Position = uProjection * viewPos;
}
)";

const char* const GlShaders::Fragment = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in float vDistance;
uniform int uKind;
uniform vec4 uTint;
uniform float uAlpha;
uniform bool uDither;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uGroundAmbient;
uniform bool uFog;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
out vec4 fragColor;
const float bayer[16] = float[16](0.0, 8.0, 2.0, 10.0, 12.0, 4.0, 14.0, 6.0,
                                  3.0, 11.0, 1.0, 9.0, 15.0, 7.0, 13.0, 5.0);
void main() {
    vec4 color = vColor * uTint;
    float alpha = color.a * uAlpha;
    if (uKind == 2 || uKind == 3) {
        float r = length(vUv - vec2(0.5)) * 2.0;
        alpha *= clamp(1.0 - r * r, 0.0, 1.0);
    }
    if (uDither) {
        ivec2 p = ivec2(gl_FragCoord.xy) & 3;
        if (alpha * 16.0 <= bayer[p.y * 4 + p.x]) {
            discard;
        }
        alpha = 1.0;
    }
    vec3 rgb = color.rgb;
    if (uKind == 0) {
        vec3 n = normalize(vNormal);
        float diffuse = max(dot(n, -uSunDirection), 0.0);
        vec3 ambient = mix(uGroundAmbient, uAmbient, n.y * 0.5 + 0.5);
        rgb *= ambient + uSunColor * diffuse;
    }
    if (uFog) {
        float keep = clamp((uFogEnd - vDistance) / max(uFogEnd - uFogStart, 1e-3), 0.0, 1.0);
        rgb = mix(uFogColor, rgb, keep);
    }
    fragColor = vec4(rgb, alpha);
}
)";

}  // namespace engine
