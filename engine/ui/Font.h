#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace engine {

// One rasterised glyph at one pixel size, in pixels.
struct Glyph {
    glm::vec2 size{0.0f};     // bitmap width and height
    glm::vec2 bearing{0.0f};  // left edge from the pen, top edge above the baseline
    float advance = 0.0f;     // pen move to the next glyph
    glm::vec4 uv{0.0f};       // u0, v0 (top), u1, v1 (bottom) in the atlas
};

// Line measures at one pixel size, in pixels.
struct FontMetrics {
    float ascender = 0.0f;   // above the baseline
    float descender = 0.0f;  // below the baseline (positive)
    float lineHeight = 0.0f;
};

// A TrueType font rasterised with FreeType into one glyph atlas, shared by
// every size in use (each size is cached on first use), so all the text of a
// canvas in one font draws in one batch. When the atlas fills up it starts
// over, at twice the size the first time; texts see the new generation and lay
// out again.
class Font {
  public:
    static constexpr int kAtlasSize = 1024;  // to begin with
    static constexpr int kMaxAtlasSize = 2048;
    static constexpr int kMinPixelSize = 1;
    static constexpr int kMaxPixelSize = 256;

    // None, with the reason in `error`, when the file is missing or not a font.
    static std::unique_ptr<Font> Load(const std::filesystem::path& file, std::string* error = nullptr);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& FamilyName() const { return _family; }
    // Pixel sizes are clamped to kMinPixelSize..kMaxPixelSize.
    const Glyph& GetGlyph(char32_t codePoint, int pixelSize);
    // The glyph's outline at that width (raster pixels), baked into the atlas
    // once: its coverage is that of the glyph moved the width in eight
    // directions (see GlyphOutline), its bitmap larger than the glyph's by the
    // outline's pad on every side, its bearing moved to match. It may start the
    // atlas over (AtlasGeneration), leaving earlier uvs stale.
    const Glyph& GetOutlineGlyph(char32_t codePoint, int pixelSize, float widthPixels);
    FontMetrics Metrics(int pixelSize);
    const Texture& Atlas() const { return *_atlas; }
    // Bumped each time the atlas starts over (cached uvs are stale then).
    int AtlasGeneration() const { return _generation; }

  private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    void SetSize(int pixelSize);
    void ResetAtlas(int size);
    bool Pack(int width, int height, glm::ivec2& at);
    // Copies `coverage` (rows `pitch` bytes apart) into the atlas, starting
    // it over when full; sets the glyph's size and uv. False when it cannot fit.
    bool Store(const unsigned char* coverage, int pitch, int w, int h, Glyph& glyph);

    std::unique_ptr<Impl> _impl;
    std::string _family;
    std::unique_ptr<Texture> _atlas;
    std::unordered_map<uint64_t, Glyph> _glyphs;
    std::unordered_map<uint64_t, Glyph> _outlines;
    std::unordered_map<int, FontMetrics> _metrics;
    int _currentSize = -1;
    int _generation = 0;
    glm::ivec2 _shelf{1, 1};  // where the next glyph goes
    int _shelfHeight = 0;
};

}  // namespace engine
