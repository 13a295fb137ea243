/*
 * Opens a scalable face with FreeType, renders its glyphs on demand and returns their measures and
 * places in the atlas. A glyph request looks in a cache first; on a miss the bitmap is rendered,
 * Pack finds it room and Store copies it in. Outlines take the same path, but start from the plain
 * glyph's coverage read back out of the atlas. Storing can start the atlas over and empty both
 * glyph caches, so results are inserted into a cache only after Store has returned.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <cstring>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/Log.h"
#include "engine/ui/GlyphOutline.h"

namespace engine {

namespace {
constexpr int kPadding = 1;  // empty texels around each glyph, so filtering never bleeds
}

struct Font::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The face goes first because FT_Done_FreeType also destroys the faces still open in its
    // library. Either handle may be null, as when Load gives up halfway.
    ~Impl() {
        if (face != nullptr) {
            FT_Done_Face(face);
        }
        if (library != nullptr) {
            FT_Done_FreeType(library);
        }
    }
};

std::unique_ptr<Font> Font::Load(const std::filesystem::path& file, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<Font> {
        if (error != nullptr) {
            *error = "Font " + file.string() + ": " + why;
        }
        return nullptr;
    };
    // With an error code the check does not throw, so a path that cannot be queried is reported as
    // a missing file.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        return fail("no such file");
    }
    auto impl = std::make_unique<Impl>();
    if (FT_Init_FreeType(&impl->library) != 0) {
        return fail("FreeType did not start");
    }
    if (FT_New_Face(impl->library, file.c_str(), 0, &impl->face) != 0) {
        return fail("not a font FreeType can read");
    }
    if ((impl->face->face_flags & FT_FACE_FLAG_SCALABLE) == 0) {
        return fail("not a scalable font");
    }
    return std::unique_ptr<Font>(new Font(std::move(impl)));
}

Font::Font(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {
    const FT_Face face = _impl->face;
    _family = face->family_name != nullptr ? face->family_name : "";
    if (face->style_name != nullptr) {
        _family += std::string(" ") + face->style_name;
    }
    _atlas = std::make_unique<Texture>();
    ResetAtlas(kAtlasSize);
}

Font::~Font() = default;

// Pixels, both glyph caches and the shelf are reset together, since cached uvs point into the old
// pixels. The line metrics stay, as they do not depend on the atlas.
void Font::ResetAtlas(int size) {
    if (_atlas->Width() != size) {
        _atlas->MutablePixels() = Image(size, size);
    }
    Image& pixels = _atlas->MutablePixels();
    // White everywhere; the glyph coverage lives in alpha.
    for (size_t i = 0; i < pixels.pixels.size(); i += 4) {
        pixels.pixels[i] = pixels.pixels[i + 1] = pixels.pixels[i + 2] = 255;
        pixels.pixels[i + 3] = 0;
    }
    _atlas->Touch();
    _glyphs.clear();
    _outlines.clear();
    _shelf = {kPadding, kPadding};
    _shelfHeight = 0;
    ++_generation;
}

void Font::SetSize(int pixelSize) {
    // The face has one active size at a time, shared by Metrics and GetGlyph, so both call this
    // before reading from it. The initial -1 makes the first call set a size.
    if (pixelSize != _currentSize) {
        FT_Set_Pixel_Sizes(_impl->face, 0, static_cast<FT_UInt>(pixelSize));
        _currentSize = pixelSize;
    }
}

FontMetrics Font::Metrics(int pixelSize) {
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    auto it = _metrics.find(pixelSize);
    if (it != _metrics.end()) {
        return it->second;
    }
    SetSize(pixelSize);
    const FT_Size_Metrics& m = _impl->face->size->metrics;
    FontMetrics metrics;
    // FreeType counts these in 64ths of a pixel, so 1216 becomes 19. Its descender is negative
    // below the baseline, hence the flipped sign.
    metrics.ascender = static_cast<float>(m.ascender) / 64.0f;
    metrics.descender = static_cast<float>(-m.descender) / 64.0f;
    metrics.lineHeight = static_cast<float>(m.height) / 64.0f;
    _metrics[pixelSize] = metrics;
    return metrics;
}

// Fills shelves from left to right and opens the next one below the tallest bitmap so far. In an
// empty atlas a 10 × 12 bitmap lands at (1, 1) and moves the shelf to x = 12; the next shelf
// starts at y = 1 + 12 + 1 = 14.
bool Font::Pack(int width, int height, glm::ivec2& at) {
    const int atlas = _atlas->Width();
    if (width + 2 * kPadding > atlas || height + 2 * kPadding > atlas) {
        return false;
    }
    if (_shelf.x + width + kPadding > atlas) {
        _shelf = {kPadding, _shelf.y + _shelfHeight + kPadding};
        _shelfHeight = 0;
    }
    if (_shelf.y + height + kPadding > atlas) {
        return false;
    }
    at = _shelf;
    _shelf.x += width + kPadding;
    _shelfHeight = std::max(_shelfHeight, height);
    return true;
}

bool Font::Store(const unsigned char* coverage, int pitch, int w, int h, Glyph& glyph) {
    glm::ivec2 at;
    if (!Pack(w, h, at)) {
        // The first overflow doubles 1024 to 2048; later ones clear the atlas at 2048.
        const int grown = std::min(_atlas->Width() * 2, kMaxAtlasSize);
        Log::Info("Font " + _family + ": glyph atlas full, starting it over at " + std::to_string(grown) +
                  " pixels");
        ResetAtlas(grown);
        // The shelves are empty now, so this fails only when the bitmap and its padding exceed the
        // atlas side.
        if (!Pack(w, h, at)) {
            return false;
        }
    }
    Image& pixels = _atlas->MutablePixels();
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by pitch, not by w, because a bitmap's rows may carry extra bytes at
        // the end.
        const unsigned char* row = coverage + static_cast<ptrdiff_t>(y) * pitch;
        for (int x = 0; x < w; ++x) {
            const size_t i = (static_cast<size_t>(at.y + y) * static_cast<size_t>(pixels.width) +
                              static_cast<size_t>(at.x + x)) *
                             4;
            pixels.pixels[i + 3] = row[x];
        }
    }
    _atlas->Touch();
    const float size = static_cast<float>(pixels.width);
    glyph.size = {static_cast<float>(w), static_cast<float>(h)};
    glyph.uv = {static_cast<float>(at.x) / size, static_cast<float>(at.y) / size,
                static_cast<float>(at.x + w) / size, static_cast<float>(at.y + h) / size};
    return true;
}

// The returned reference survives later insertions, as unordered_map does not move its elements,
// but not a ResetAtlas, which any later miss can cause.
const Glyph& Font::GetGlyph(char32_t codePoint, int pixelSize) {
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    const uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | codePoint;
    if (auto it = _glyphs.find(key); it != _glyphs.end()) {
        return it->second;
    }
    SetSize(pixelSize);
    Glyph glyph;
    const FT_Face face = _impl->face;
    if (FT_Load_Char(face, codePoint, FT_LOAD_RENDER) != 0) {
        return _glyphs[key] = glyph;  // nothing to draw, no advance
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
    glyph.bearing = {static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top)};
    const int w = static_cast<int>(bitmap.width);
    const int h = static_cast<int>(bitmap.rows);
    // A space has an empty bitmap: it keeps its advance and a zero size, and takes no atlas room.
    if (w > 0 && h > 0 && bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
        Store(bitmap.buffer, bitmap.pitch, w, h, glyph);
    }
    return _glyphs[key] = glyph;
}

const Glyph& Font::GetOutlineGlyph(char32_t codePoint, int pixelSize, float widthPixels) {
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    // Widths in eighths of a pixel, up to a quarter of the size: one raster serves them all.
    const long eighths = std::lround(std::clamp(widthPixels, 0.0f, pixelSize * 0.25f + 1.0f) * 8.0f);
    const uint64_t key =
        (static_cast<uint64_t>(eighths) << 40) | (static_cast<uint64_t>(pixelSize) << 32) | codePoint;
    if (auto it = _outlines.find(key); it != _outlines.end()) {
        return it->second;
    }
    // A copy, because the Store below may clear the cache that holds the original.
    const Glyph face = GetGlyph(codePoint, pixelSize);
    Glyph outline;
    outline.advance = face.advance;
    const int w = static_cast<int>(face.size.x);
    const int h = static_cast<int>(face.size.y);
    if (w <= 0 || h <= 0) {
        return _outlines[key] = outline;
    }
    const Image& pixels = _atlas->MutablePixels();
    // The uvs are texel positions divided by the atlas side; rounding the product recovers the
    // whole texel despite float error.
    const int x0 = static_cast<int>(std::lround(face.uv.x * static_cast<float>(pixels.width)));
    const int y0 = static_cast<int>(std::lround(face.uv.y * static_cast<float>(pixels.height)));
    // The coverage is copied out before Store, which may wipe the pixels it comes from.
    std::vector<uint8_t> coverage(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            coverage[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                pixels.pixels[(static_cast<size_t>(y0 + y) * static_cast<size_t>(pixels.width) +
                               static_cast<size_t>(x0 + x)) *
                                  4 +
                              3];
        }
    }
    // The rounded width is drawn, not the requested one: 1.3 pixels become 10 eighths, so 1.25.
    const float width = static_cast<float>(eighths) / 8.0f;
    const int pad = GlyphOutline::Pad(width);
    const std::vector<uint8_t> ring = GlyphOutline::Coverage(coverage, w, h, width, pad);
    if (Store(ring.data(), w + 2 * pad, w + 2 * pad, h + 2 * pad, outline)) {
        // The larger bitmap starts pad pixels further left and higher, which keeps the ring
        // centred on its glyph. With a pad of 3, a bearing of (2, 14) becomes (-1, 17).
        outline.bearing = face.bearing + glm::vec2(static_cast<float>(-pad), static_cast<float>(pad));
    }
    return _outlines[key] = outline;
}

}  // namespace engine
