#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/MaterialValues.h"

namespace engine {

// Which of the built-in shading paths a material uses. Most of the world is
// `Lit`: per-vertex colours lit by the sun and ambient light, with fog.
enum class ShaderKind {
    Lit,         // vertex colour × tint, sun + ambient, fog
    Unlit,       // vertex colour × tint, fog (sky props, signs, UI in the world)
    BlobShadow,  // a soft dark disc laid on the ground under a rider (blended)
    Particles,   // camera-facing quads of a particle mesh (blended)
    // Lit, with the snow's grain, swells and sparkle worked out per pixel from a
    // noise texture in world space; the vertex colour's alpha is how packed the
    // snow is (0 powder .. 1 carved: darker and glossier).
    Snow,
};

// Keywords and value names the shaders understand.
struct MaterialNames {
    // Transparency driven by "_Alpha" and the vertex alpha: such a surface (a
    // ghost at 0.5) is drawn after the opaque world, back to front; it first
    // lays down its depth, then blends its nearest surface over the world.
    static constexpr std::string_view DitherOn = "dither_on";
    static constexpr std::string_view Alpha = "_Alpha";
    static constexpr std::string_view Color = "_Color";
};

// How a surface is drawn: a shader kind, keywords and named values. Shared by
// many renderers; per-renderer differences (a ghost's fade) go into the
// renderer's own MaterialValues, which take precedence over the material's.
class Material {
  public:
    explicit Material(ShaderKind kind = ShaderKind::Lit, std::string name = {});

    const std::string& Name() const { return _name; }
    ShaderKind Kind() const { return _kind; }
    void SetKind(ShaderKind kind) { _kind = kind; }

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    bool IsDithered() const { return _dither; }

    MaterialValues& Values() { return _values; }
    const MaterialValues& Values() const { return _values; }
    // Shorthands for the common values ("_Color" tint, "_Alpha").
    void SetColor(const glm::vec4& color) { _values.SetColor(MaterialNames::Color, color); }
    glm::vec4 Color() const { return _values.GetColor(MaterialNames::Color, glm::vec4(1.0f)); }
    void SetFloat(std::string_view name, float value) { _values.SetFloat(name, value); }
    float GetFloat(std::string_view name, float fallback = 0.0f) const {
        return _values.GetFloat(name, fallback);
    }

    // Blended materials draw after the opaque ones, back to front.
    bool IsBlended() const { return _kind == ShaderKind::BlobShadow || _kind == ShaderKind::Particles; }
    bool ReceivesFog() const { return _fog; }
    void SetReceivesFog(bool fog) { _fog = fog; }

  private:
    ShaderKind _kind;
    std::string _name;
    bool _fog = true;
    bool _dither = false;  // the one keyword the shaders read, cached
    std::vector<std::string> _keywords;
    MaterialValues _values;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
