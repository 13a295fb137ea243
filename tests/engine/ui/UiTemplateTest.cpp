/*
 * Parses small JSON templates into UI components and checks what they turn into: the overlay
 * elements, vertices and indices drawn for a whole HUD, the font and texture objects that
 * components hold, and the error texts for values that can't be used. Each test fills its own
 * ComponentRegistry through RegisterUiComponents before it calls Template::Parse, which is handed
 * that registry. The fallback font, the shared FontLibrary and the main DataFolder are
 * process-wide, so a test sets them before the step that needs them and puts them back afterwards.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/assets/Template.h"
#include "engine/render/PngFile.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteCache.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiOverlays.h"
#include "tests/engine/assets/TempDataFolder.h"

namespace engine {
namespace {

// A template "data/Templates/One.json" of one component with one text field.
AssetResult<Template> OneField(const ComponentRegistry& registry, const std::string& type,
                               const std::string& field, const std::string& value) {
    // The parts are joined as plain text with no escaping, so type, field and value must not hold
    // quotes or backslashes. The value is put in quotes, which limits this helper to fields
    // written as JSON strings: Image, sprite and Icons/juno.png give {"type": "Image", "sprite":
    // "Icons/juno.png"}.
    return Template::Parse(R"({"name": "One", "components": [{"type": ")" + type + R"(", ")" + field +
                               R"(": ")" + value + R"("}]})",
                           "data/Templates/One.json", {registry});
}

TEST(UiTemplateTest, AHudLaidOutInDataDrawsAsAuthored) {
    ComponentRegistry registry;
    RegisterUiComponents(registry);
    auto hud = Template::Parse(R"({"name": "Hud", "components": [
        {"type": "Canvas", "referenceResolution": [1280, 720], "match": "WidthOrHeight", "matchWidthOrHeight": 0}],
      "children": [
        {"name": "Wipe", "components": [
          {"type": "RectTransform", "stretch": 0},
          {"type": "Image", "color": "#00000080", "fillMethod": "Radial360", "fillAmount": 0.25,
           "fillClockwise": false}]},
        {"name": "Rank", "components": [
          {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
           "anchoredPosition": [-20, -20], "sizeDelta": [300, 120]},
          {"type": "Text", "text": "<size=96>1</size>st", "fontSize": 48, "color": "#ff00ff",
           "horizontalAlign": "Right", "verticalAlign": "Top", "overflow": "Ellipsis",
           "outlineColor": "#000000", "outlineWidth": 3}]},
        {"name": "Balance", "components": [
          {"type": "RectTransform", "sizeDelta": [400, 20]},
          {"type": "Slider", "direction": "LeftToRight", "value": 0.5, "fill": "Fill"}],
         "children": [{"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]})",
                               "data/Templates/Hud.json", {registry});
    ASSERT_TRUE(hud) << hud.Error();

    // The fallback stays set through both Instantiate and AddScene and is cleared right after
    // them, so other tests don't inherit it.
    UiText::SetFallbackFont(&testing::DefaultFont());  // the template names no font
    Runtime runtime;
    GameObject& root = hud->Instantiate(runtime.Scenes().ActiveScene());
    RenderFrame frame;
    // The target is half of the 1280 x 720 reference on both axes, so the canvas scale is 0.5 and
    // the authored sizes and offsets arrive halved in the expected rects below.
    UiOverlays::AddScene(runtime.Scenes().ActiveScene(), frame, {640, 360});
    UiText::SetFallbackFont(nullptr);

    ASSERT_EQ(frame.overlays.size(), 1u);
    const auto& elements = frame.overlays[0].elements;
    // The canvas root and Balance draw nothing themselves: the three elements are the Wipe image,
    // the Rank text and the slider's Fill image, in hierarchy order.
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements[0].name, "Wipe");
    EXPECT_FLOAT_EQ(elements[0].fill, 0.25f);
    // The last two hex digits of #00000080 are the alpha: 0x80 is 128 of 255.
    EXPECT_FLOAT_EQ(elements[0].color.a, 128.0f / 255.0f);
    // The size tags are taken out of the element's text, which leaves three glyphs to count below.
    EXPECT_EQ(elements[1].text, "1st");
    // The outline: one black quad of every glyph's outline raster (two triangles
    // each), drawn under the magenta ones.
    size_t black = 0;
    size_t magenta = 0;
    // Going through the indices counts a quad six times, once for each corner of its two
    // triangles, so three glyphs give 18 in either colour.
    for (uint32_t index : frame.overlays[0].indices) {
        const UiVertex& v = frame.overlays[0].vertices.at(index);
        if (v.textured > 0.5f) {
            black += v.color == glm::vec4(0, 0, 0, 1) ? 1 : 0;
            magenta += v.color == glm::vec4(1, 0, 1, 1) ? 1 : 0;
            // Tested after every textured index: while no magenta has appeared any black count
            // passes, but from the first magenta index on all 18 black ones must already have gone
            // by.
            EXPECT_TRUE(magenta == 0 || black == 6 * 3) << "outline drawn first";
        }
    }
    EXPECT_EQ(magenta, 6u * 3u);
    EXPECT_EQ(black, magenta);
    // Anchor and pivot are both the top right corner. The offset of -20 becomes 10 pixels and the
    // size 150 x 60, so the rect starts at x = 480 and y = 290. It is given by its lower left
    // corner, with y growing upwards.
    EXPECT_EQ(elements[1].rect, glm::vec4(640 - 10 - 150, 360 - 10 - 60, 150, 60));
    EXPECT_EQ(elements[2].name, "Fill");
    EXPECT_FLOAT_EQ(elements[2].rect.z, 100.0f);  // half of 400 units at half scale
    EXPECT_FLOAT_EQ(root.Find("Balance")->GetComponent<Slider>()->Value(), 0.5f);
}

TEST(UiTemplateTest, BadValuesNameTheFileAndField) {
    ComponentRegistry registry;
    RegisterUiComponents(registry);
    auto bad =
        Template::Parse(R"({"name": "Hud", "components": [{"type": "Image", "fillMethod": "Diagonal"}]})",
                        "data/Templates/Hud.json", {registry});
    // Only the start of the list of accepted names is matched, so more fill methods can be added
    // after these two without breaking the test.
    EXPECT_THAT(bad.Error(),
                ::testing::HasSubstr("data/Templates/Hud.json: field 'components[0].fillMethod': "
                                     "expected one of \"None\", \"Horizontal\""));

    // Fonts are named by file and found through the shared library.
    FontLibrary fonts({std::filesystem::path(FontLibrary::kSystemFolder)});
    // The library is handed over by pointer and is local to this test, hence the reset to nullptr
    // at the end. It has to be set before the first template that names a font is parsed.
    FontLibrary::SetShared(&fonts);
    auto text = [&](const std::string& font) { return OneField(registry, "Text", "font", font); };
    auto good = text("DejaVuSans.ttf");
    ASSERT_TRUE(good) << good.Error();
    Runtime runtime;
    // The component must hold what the library returns for the same file name. This needs
    // DejaVuSans.ttf to be present in the system font folder.
    EXPECT_EQ(good->Instantiate(runtime.Scenes().ActiveScene()).GetComponent<UiText>()->GetFont(),
              fonts.Get("DejaVuSans.ttf"));
    EXPECT_THAT(text("Comic.ttf").Error(),
                ::testing::HasSubstr("field 'components[0].font': Font \"Comic.ttf\" not found"));
    FontLibrary::SetShared(nullptr);
}

TEST(UiTemplateTest, SpritesComeFromPngFilesOfTheDataFolder) {
    testing::TempDataFolder folder;
    folder.Write("Icons/readme.txt", "not a picture");
    Image red(4, 2);
    // Each step of four bytes is one pixel; the first and fourth byte are set, for opaque red. The
    // 4 x 2 image has eight such pixels.
    for (size_t i = 0; i < red.pixels.size(); i += 4) {
        red.pixels[i] = red.pixels[i + 3] = 255;
    }
    ASSERT_TRUE(PngFile::Write((folder.Root() / "Icons/juno.png").string(), red));
    DataFolder data = folder.Open();
    // Sprite paths are looked up in the main data folder, so the temporary one takes its place for
    // this test and the previous pointer is kept to be restored.
    const DataFolder* previous = DataFolder::Main();
    DataFolder::SetMain(&data);
    ComponentRegistry registry;
    RegisterUiComponents(registry);
    auto icon = [&](const std::string& path) { return OneField(registry, "Image", "sprite", path); };
    auto good = icon("Icons/juno.png");
    ASSERT_TRUE(good) << good.Error();
    Runtime runtime;
    GameObject& a = good->Instantiate(runtime.Scenes().ActiveScene());
    GameObject& b = good->Instantiate(runtime.Scenes().ActiveScene());
    const TexturePtr& texture = a.GetComponent<UiImage>()->GetTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 4);
    EXPECT_EQ(texture->Height(), 2);
    EXPECT_EQ(texture, b.GetComponent<UiImage>()->GetTexture());  // loaded once
    // The pixels are decoded when first read (a headless run never reads them).
    EXPECT_EQ(texture->Pixels().pixels, red.pixels);
    EXPECT_EQ(texture->Pixels().width, 4);

    // These errors come from parsing alone, with nothing instantiated: a missing file or one that
    // is no PNG is found then, even though pixels are decoded later.
    EXPECT_THAT(icon("Icons/missing.png").Error(),
                ::testing::HasSubstr("data/Icons/missing.png: no such file"));
    EXPECT_THAT(icon("Icons/readme.txt").Error(), ::testing::HasSubstr("not a PNG image"));
    EXPECT_THAT(icon("../outside.png").Error(), ::testing::HasSubstr("field 'components[0].sprite'"));
    DataFolder::SetMain(previous);
    // The shared cache outlives the test, so it is emptied to keep textures of the temporary
    // folder from being found under the same paths later.
    SpriteCache::Shared().Clear();
}

}  // namespace
}  // namespace engine
