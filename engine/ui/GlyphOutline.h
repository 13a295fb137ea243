#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// The coverage of a glyph's outline as the text draws it: the glyph's own
// coverage moved by the outline width in eight directions (left, right, up,
// down and the four diagonals) and laid over itself, so one quad in the outline
// colour covers what eight blended copies did. `coverage` is `width` × `height`
// bytes, rows top down; the result is (width + 2 pad) × (height + 2 pad), the
// glyph `pad` texels in from every edge. Offsets between texels are sampled
// bilinearly, as the copies were.
struct GlyphOutline {
    // Texels the outline needs around its glyph for that width (in pixels).
    static int Pad(float widthPixels);
    static std::vector<uint8_t> Coverage(const std::vector<uint8_t>& coverage, int width, int height,
                                         float widthPixels, int pad);
};

}  // namespace engine
