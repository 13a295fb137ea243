/*
 * Checks fonts, text layout and the finished pixels, from the inside out. The layout tests parse
 * markup, lay it out with the default font and look at glyph boxes, line counts and visible text.
 * Real font metrics are used, so most sizes are compared with a tolerance or an inequality. The
 * offscreen tests send a whole canvas through UiOverlays and a real renderer and count bright
 * pixels in the captured image; they are skipped where no offscreen OpenGL is available.
 */
#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "UiTestSupport.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderDevices.h"
#include "engine/render/Renderer.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiOverlays.h"

namespace engine {
namespace {

using testing::DefaultFont;
using testing::UiFixture;

// The settings are copied, so a test can go on changing its own between calls. The size is the
// base that size tags override.
TextLayoutResult Lay(const std::string& markup, TextLayoutSettings settings, float size = 20.0f) {
    return LayoutText(ParseRichText(markup, TextStyle{Color::White(), size, false}), DefaultFont(), settings);
}

// Measured on the glyph boxes rather than the reported extent, so it can differ slightly from the
// sum of the advances. No glyphs give 0.
float RightmostEdge(const TextLayoutResult& r) {
    float x = 0.0f;
    for (const auto& g : r.glyphs) {
        x = std::max(x, g.max.x);
    }
    return x;
}

TEST(FontTest, AMissingFontNamesItselfTheFoldersAndThePackage) {
    FontLibrary library({"/nonexistent/one", "/nonexistent/two"});
    std::string error;
    EXPECT_EQ(library.Get("DejaVuSans-Bold.ttf", &error), nullptr);
    EXPECT_NE(error.find("DejaVuSans-Bold.ttf"), std::string::npos) << error;
    // Folders are listed in the order they were given, joined by a comma.
    EXPECT_NE(error.find("/nonexistent/one, /nonexistent/two"), std::string::npos) << error;
    EXPECT_NE(error.find("fonts-dejavu-core"), std::string::npos) << error;
    // A name with folder parts is refused with a message of its own instead of being reported as
    // missing.
    EXPECT_EQ(library.Get("../../etc/passwd", &error), nullptr);
    EXPECT_NE(error.find("not a plain file name"), std::string::npos) << error;

    // The file exists but holds plain text, so this reaches the font check and not the
    // missing-file path.
    const auto notAFont = Font::Load(SPLITSLOPE_SOURCE_DIR "/CMakeLists.txt", &error);
    EXPECT_EQ(notAFont, nullptr);
    EXPECT_NE(error.find("not a font"), std::string::npos) << error;
}

TEST(FontTest, AFullAtlasStartsOverOnceLargerThenInPlace) {
    FontLibrary library({std::filesystem::path(FontLibrary::kSystemFolder)});
    Font* font = library.Get("DejaVuSans.ttf");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->Atlas().Width(), Font::kAtlasSize);
    // The generation goes up when the atlas starts over. Glyph positions taken under an older
    // generation no longer match the texture.
    const int first = font->AtlasGeneration();
    // 52 large glyphs are more than the first atlas holds, so it starts over and ends up at the
    // largest size.
    for (char32_t c = U'A'; c <= U'Z'; ++c) {
        for (int size : {200, 256}) {
            font->GetGlyph(c, size);
        }
    }
    EXPECT_GT(font->AtlasGeneration(), first);
    EXPECT_EQ(font->Atlas().Width(), Font::kMaxAtlasSize);
    for (int round = 0; round < 3; ++round) {
        for (char32_t c = U'a'; c <= U'z'; ++c) {
            // Each round uses another size (250, 249, 248), so the glyphs need new rasters instead
            // of being found again. That keeps filling an atlas that can no longer grow.
            font->GetGlyph(c, 250 - round);
        }
    }
    EXPECT_EQ(font->Atlas().Width(), Font::kMaxAtlasSize);  // never beyond
    const Glyph& w = font->GetGlyph(U'W', 240);
    EXPECT_GT(w.size.x, 100.0f);
    // uv holds the minimum corner in x and y and the maximum in z and w. After all the restarts it
    // must still be a proper box inside the texture.
    EXPECT_GT(w.uv.z, w.uv.x);
    EXPECT_LE(w.uv.z, 1.0f);
    EXPECT_LE(w.uv.w, 1.0f);
}

TEST(TextLayoutTest, WrapsAtSpacesAndBreaksWordsOnlyWhenTheyAloneAreTooWide) {
    TextLayoutSettings s;
    s.size = {120, 200};
    s.wrap = true;
    const auto words = Lay("one two three four", s);
    EXPECT_GE(words.lineCount, 2);
    EXPECT_LE(words.extent.x, 120.0f + 1e-3f);
    // The space at which a line wraps is dropped, so none is left in front of the break.
    EXPECT_EQ(words.visibleText.find(" \n"), std::string::npos) << words.visibleText;
    EXPECT_NE(words.visibleText.find("one two"), std::string::npos) << words.visibleText;

    const auto longWord = Lay("Supercalifragilistic", s);
    EXPECT_GE(longWord.lineCount, 2);
    // A unit of slack, because a glyph's box may reach a little past its advance.
    EXPECT_LE(RightmostEdge(longWord), 121.0f);

    const auto explicitBreak = Lay("a\nb", s);
    EXPECT_EQ(explicitBreak.lineCount, 2);
    EXPECT_EQ(explicitBreak.visibleText, "a\nb");
}

TEST(TextLayoutTest, OverflowCutsOrEndsInAnEllipsis) {
    TextLayoutSettings s;
    s.size = {100, 40};
    const std::string text = "AVeryLongNicknameIndeed";
    s.overflow = TextOverflow::Overflow;
    EXPECT_GT(Lay(text, s).extent.x, 100.0f);

    s.overflow = TextOverflow::Truncate;
    const auto cut = Lay(text, s);
    EXPECT_LE(cut.extent.x, 100.0f);
    // rfind from position 0 can match only at the very start, which makes it a prefix test.
    EXPECT_EQ(text.rfind(cut.visibleText, 0), 0u) << cut.visibleText;  // a prefix
    EXPECT_LT(cut.visibleText.size(), text.size());

    s.overflow = TextOverflow::Ellipsis;
    const auto dots = Lay(text, s);
    EXPECT_LE(dots.extent.x, 100.0f);
    // The ellipsis is a single character but three bytes in UTF-8, hence the last three bytes.
    EXPECT_EQ(dots.visibleText.substr(dots.visibleText.size() - 3), "…");
    EXPECT_EQ(Lay("Ann", s).visibleText, "Ann");  // fits: untouched

    // Lines beyond the height are left out, the last kept one ends in "…".
    s.wrap = true;
    // 30 units hold one line at size 20 but not two.
    s.size = {300, 30};
    const auto lines = Lay("first line\nsecond line\nthird", s);
    EXPECT_EQ(lines.lineCount, 1);
    EXPECT_EQ(lines.visibleText, "first line…");
}

TEST(TextLayoutTest, AlignmentSizeTagsAndItalic) {
    TextLayoutSettings s;
    s.size = {400, 100};
    s.horizontal = HorizontalAlign::Right;
    s.vertical = VerticalAlign::Bottom;
    const auto right = Lay("1st", s);
    // The slack is for the blank margin a font leaves beside a glyph.
    EXPECT_NEAR(RightmostEdge(right), 400.0f, 4.0f);
    // y points up, so text at the bottom has its lowest edge near 0.
    EXPECT_LT(right.glyphs.front().min.y, 10.0f);
    s.horizontal = HorizontalAlign::Center;
    s.vertical = VerticalAlign::Middle;
    const auto centre = Lay("II", s);
    // Two equal, symmetric letters, so the middle of their outer edges is the middle of the text.
    EXPECT_NEAR((centre.glyphs.front().min.x + centre.glyphs.back().max.x) * 0.5f, 200.0f, 3.0f);

    // The numeral at full size, the suffix at half: "<size=N>" from the placement text.
    const auto rank = Lay("<size=80>1</size>st", s, 40.0f);
    ASSERT_EQ(rank.glyphs.size(), 3u);
    // Heights are taken from the glyph boxes. The tag sets 80 against a base of 40, but a digit
    // and a 't' differ in shape, so the check asks for 1.5 times and not 2.
    const float numeral = rank.glyphs[0].max.y - rank.glyphs[0].min.y;
    const float suffix = rank.glyphs[2].max.y - rank.glyphs[2].min.y;  // 't'
    EXPECT_GT(numeral, suffix * 1.5f);
    EXPECT_NEAR(rank.glyphs[0].baseline, rank.glyphs[2].baseline, 1e-3f);  // one line
    EXPECT_TRUE(Lay("<i>x</i>", s).glyphs[0].style.italic);
    // Beyond the largest raster size text still grows (drawn from a scaled-up raster).
    const auto height = [&](float size) {
        const auto g = Lay("H", s, size).glyphs.at(0);
        return g.max.y - g.min.y;
    };
    // 600 / 100 = 6; the tolerance takes up the rounding of the rasters to whole pixels.
    EXPECT_NEAR(height(600.0f) / height(100.0f), 6.0f, 0.3f);

    // Rasterising at the canvas scale keeps canvas-unit sizes about the same.
    s.pixelsPerUnit = 0.5f;
    const auto half = Lay("II", s);
    EXPECT_NEAR(half.extent.x, centre.extent.x, centre.extent.x * 0.15f);
}

TEST(TextLayoutTest, EscapedNicknamesTakeNoExtraRoom) {
    TextLayoutSettings s;
    s.size = {1000, 100};
    const auto escaped = Lay(EscapeRichText("<b>x"), s);
    EXPECT_EQ(escaped.visibleText, "<b>x");
    const auto typed =
        LayoutText({TextRun{U"<b>x", TextStyle{Color::White(), 20.0f, false}}}, DefaultFont(), s);
    EXPECT_FLOAT_EQ(escaped.extent.x, typed.extent.x);
}

// Draws real pixels without a display and checks the text is where it should be.
class UiOffscreenTest : public ::testing::Test {
  protected:
    // A fifth of 1280×720 on both axes, so canvas units divide by 5 to give pixels.
    static constexpr glm::ivec2 kSize{256, 144};

    void SetUp() override {
        std::string error;
        auto device = RenderDevices::CreateOffscreen(kSize, &error);
        if (!device) {
            // Skipping in SetUp keeps the test body from running, so the bodies can use renderer
            // without a null check.
            GTEST_SKIP() << "No offscreen OpenGL 3.3 on this machine (" << error << ")";
        }
        renderer = std::make_unique<Renderer>(std::move(device));
    }

    // Renders the fixture's scene with one camera 5 m in front of the origin, on black and without
    // fog. The items point to meshes and materials they do not own, so the caller keeps those
    // alive during the call. A failed capture gives a default image, which is why callers check
    // the width first.
    Image Draw(UiFixture& ui, const std::vector<DrawItem>& items = {}) {
        RenderFrame frame;
        CameraView camera;
        camera.view = glm::lookAt(glm::vec3(0, 0, 5), glm::vec3(0, 0, 0), glm::vec3(0, 1, 0));
        camera.background = {0, 0, 0, 1};
        frame.cameras.push_back(camera);
        frame.items = items;
        frame.fog.enabled = false;
        // Comes after the camera is in the frame, because world-space canvases are matched with
        // the frame's cameras.
        UiOverlays::AddScene(ui.scene, frame, kSize);
        renderer->Render(frame);
        return renderer->Capture().value_or(Image{});
    }

    // Bright pixels inside [x0,x1)×[y0,y1) (top-left origin).
    static int BrightPixels(const Image& image, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const auto p = image.At(x, y);
                // All three channels must be high, so white counts while the red marker, the red
                // post and the black background do not.
                n += (p.r > 128 && p.g > 128 && p.b > 128) ? 1 : 0;
            }
        }
        return n;
    }

    std::unique_ptr<Renderer> renderer;
};

TEST_F(UiOffscreenTest, TextPutsPixelsInItsRectangleOnly) {
    UiFixture ui;
    // 1280×720 reference on 256×144: a fifth. A text box on the left half.
    UiText& label = ui.Text(ui.canvasObject, "Label", {600, 300}, "HH");
    label.SetFontSize(200.0f);
    label.SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
    auto* rt = label.GetGameObject().GetComponent<RectTransform>();
    // Anchors over the left half with zero offsets replace the size given above: 640 × 720 units,
    // or 128 × 144 pixels.
    rt->SetAnchors({0, 0}, {0.5f, 1});
    rt->SetOffsets({0, 0}, {0, 0});
    UiImage& marker = ui.Image(ui.canvasObject, "Marker", {100, 100}, Color::Red());
    auto* mrt = marker.GetGameObject().GetComponent<RectTransform>();
    // The marker's centre lands at 0.75 × 256 = 192 and 0.5 × 144 = 72.
    mrt->SetAnchors({0.75f, 0.5f}, {0.75f, 0.5f});

    const Image image = Draw(ui);
    ASSERT_EQ(image.width, kSize.x);
    // A window around the middle of the left half, (64, 72).
    EXPECT_GT(BrightPixels(image, 20, 50, 108, 94), 200);  // the two H in the left half
    EXPECT_EQ(BrightPixels(image, 130, 0, 256, 144), 0);   // nothing white on the right
    const auto red = image.At(192, 72);                    // the marker's centre
    EXPECT_GT(red.r, 200);
    EXPECT_LT(red.g, 50);
    EXPECT_EQ(BrightPixels(image, 0, 0, 256, 20), 0);  // above the text
}

TEST_F(UiOffscreenTest, ASplitCanvasDrawsOnlyInsideItsRectangle) {
    UiFixture ui;
    // The viewport's y counts from the bottom and image rows from the top, so the lower half is
    // rows 72 to 143.
    ui.canvas.SetViewport({0.5f, 0.0f, 0.5f, 0.5f});  // lower right quarter
    GameObject& back = ui.canvasObject.CreateChild("Back");
    back.AddComponent<RectTransform>()->Stretch(-500.0f);  // far larger than the canvas
    back.AddComponent<UiImage>()->SetColor(Color::White());
    const Image image = Draw(ui);
    ASSERT_EQ(image.width, kSize.x);
    // Every pixel of the quarter, exactly; the other three quarters must stay empty although the
    // image reaches far past the canvas.
    EXPECT_EQ(BrightPixels(image, 128, 72, 256, 144), 128 * 72);
    EXPECT_EQ(BrightPixels(image, 0, 0, 256, 72), 0);
    EXPECT_EQ(BrightPixels(image, 0, 72, 128, 144), 0);
}

TEST_F(UiOffscreenTest, AWorldCanvasHidesBehindTheWorldUnlessItDrawsOnTop) {
    UiFixture ui;
    ui.canvas.SetMode(Canvas::RenderMode::WorldSpace);
    ui.canvas.SetWorldSize({200, 200});  // 2 m square at the origin
    ui.Image(ui.canvasObject, "Sign", {200, 200}, Color::White());
    MeshBuilder builder;
    // Spans x from -1 to 0 and z from 0.5 to 1.5. The camera looks from z = 5, so the post stands
    // between it and the sign at z = 0.
    builder.AddBox({-0.5f, 0, 1}, {1, 4, 1}, glm::vec4(1));  // a post in front of the left half
    MeshPtr post = builder.Build();
    Material red{ShaderKind::Unlit};
    red.SetColor({1, 0, 0, 1});
    DrawItem item;
    item.mesh = post.get();
    item.material = &red;
    const std::vector<DrawItem> items{item};

    const Image hidden = Draw(ui, items);
    ASSERT_EQ(hidden.width, kSize.x);
    // The window is 20 × 44 = 880 pixels just right of the centre column 128, where the post does
    // not reach.
    EXPECT_GT(BrightPixels(hidden, 130, 50, 150, 94), 800);  // the sign's right part
    // Where the post stands in front, the sign is not seen.
    const int postX = 115;
    EXPECT_GT(hidden.At(postX, 72).r, 200);
    EXPECT_LT(hidden.At(postX, 72).g, 50);

    // Without the depth test the sign is drawn over the post although it lies further away. Green
    // tells the two apart, as both are high in red.
    ui.canvas.SetDepthTest(false);
    const Image onTop = Draw(ui, items);
    EXPECT_GT(onTop.At(postX, 72).g, 200);  // now the white sign covers the post
}

}  // namespace
}  // namespace engine
