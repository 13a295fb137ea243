#include <gtest/gtest.h>

#include <numeric>

#include "UiTestSupport.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphOutline.h"

namespace engine {
namespace {

TEST(GlyphOutlineTest, ADotBecomesEightDotsAroundIt) {
    const int pad = GlyphOutline::Pad(2.0f);
    ASSERT_EQ(pad, 3);
    const std::vector<uint8_t> ring = GlyphOutline::Coverage({255}, 1, 1, 2.0f, pad);
    ASSERT_EQ(ring.size(), 49u);
    auto at = [&](int x, int y) { return static_cast<int>(ring[static_cast<size_t>(y * 7 + x)]); };
    // Straight copies land on texels; the dot itself is left to the face.
    for (auto [x, y] : {std::pair{5, 3}, {1, 3}, {3, 5}, {3, 1}}) {
        EXPECT_EQ(at(x, y), 255) << x << "," << y;
    }
    EXPECT_EQ(at(3, 3), 0);
    EXPECT_EQ(at(0, 0), 0);
    EXPECT_EQ(at(6, 6), 0);
    // Diagonal copies fall between texels and spread; nothing of the dot is lost.
    EXPECT_GT(at(4, 4), 0);
    EXPECT_GT(at(2, 2), 0);
    const int mass = std::accumulate(ring.begin(), ring.end(), 0);
    EXPECT_NEAR(mass, 8 * 255, 8);
}

TEST(GlyphOutlineTest, TheFontBakesAnOutlineOnceAroundTheGlyph) {
    Font& font = testing::DefaultFont();
    const Glyph face = font.GetGlyph(U'O', 40);
    const Glyph& outline = font.GetOutlineGlyph(U'O', 40, 3.0f);
    const int pad = GlyphOutline::Pad(3.0f);
    EXPECT_EQ(outline.size, face.size + glm::vec2(2.0f * pad));
    EXPECT_EQ(outline.bearing, face.bearing + glm::vec2(-pad, pad));
    EXPECT_EQ(outline.advance, face.advance);
    EXPECT_EQ(&font.GetOutlineGlyph(U'O', 40, 3.0f), &outline);
    // The ring reaches out of the glyph's own box: its second row from the top has coverage.
    const Image& pixels = font.Atlas().Pixels();
    const int x0 = static_cast<int>(outline.uv.x * pixels.width);
    const int y0 = static_cast<int>(outline.uv.y * pixels.height);
    int covered = 0;
    for (int x = 0; x < static_cast<int>(outline.size.x); ++x) {
        covered += pixels.pixels[(static_cast<size_t>(y0 + pad - 2) * pixels.width + x0 + x) * 4 + 3] > 0;
    }
    EXPECT_GT(covered, 0);
    EXPECT_EQ(font.GetOutlineGlyph(U' ', 40, 3.0f).size, glm::vec2(0.0f));  // nothing to outline
}

}  // namespace
}  // namespace engine
