/*
 * Checks the interface's layout and the draw lists made from it against rectangles worked out by
 * hand for a 1280x720 screen. The tests with an object tree build it under a canvas, then take one
 * of two paths. Some run Canvas::Layout and read a RectTransform's Rect in canvas units; others
 * hand the canvas to UiOverlays and read the elements and vertices of the resulting UiDrawList.
 * Element rectangles are in screen pixels, while vertex positions still need the batch transform
 * to reach clip space. In both, y grows upwards, so a larger y is nearer the top. The slider and
 * fill tests also check clamping and input that is not a number.
 */
#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "UiTestSupport.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/ui/FillGeometry.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Slider.h"
#include "engine/ui/StackLayout.h"
#include "engine/ui/UiOverlays.h"

namespace engine {
namespace {

using testing::UiFixture;
// The same size at which the scaler gives a factor of 1, so on a full-screen canvas one canvas
// unit is one pixel and the numbers of both spaces can be compared directly.
constexpr glm::ivec2 kScreen{1280, 720};

// Compares component by component, so the caller decides what the four numbers mean: x, y, width
// and height in most tests, but the low and high corners where vertices or fill boxes are
// measured. Both arguments must use the same meaning.
void ExpectRect(const glm::vec4& actual, glm::vec4 expected, const std::string& what) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(actual[i], expected[i], 0.01f) << what << " component " << i;
    }
}

// Gives the low corner and the size, not two corners: the right edge is x + z and the top edge is
// y + w.
glm::vec4 AsVec(const UiRect& r) {
    return {r.min.x, r.min.y, r.size.x, r.size.y};
}

// Returns the first element with that name, which is the object's own name without its path
// ("Box", not "Panel/Box"). Null means nothing was recorded for it, which the mask test uses to
// prove that an element was left out. The pointer refers into the list and must not outlive it.
const UiDrawnElement* Find(const UiDrawList& list, const std::string& name) {
    for (const auto& e : list.elements) {
        if (e.name == name) {
            return &e;
        }
    }
    return nullptr;
}

TEST(CanvasScalerTest, MatchModes) {
    struct Case {
        CanvasScaler::Match match;
        float weight;
        glm::vec2 pixels;
        float expected;
    };
    // The two ratios are width / 1280 and height / 720. For 640x720 they are 0.5 and 1: weight 0
    // takes the first and weight 1 the second. Weight 0.5 gives their geometric mean, sqrt(0.5 *
    // 1) = 0.707, not the average 0.75. Expand takes the smaller ratio and Shrink the larger. A
    // viewport without width must give 0.
    const Case cases[] = {
        {CanvasScaler::Match::WidthOrHeight, 0.0f, {1280, 720}, 1.0f},
        {CanvasScaler::Match::WidthOrHeight, 0.0f, {640, 720}, 0.5f},  // two players side by side
        {CanvasScaler::Match::WidthOrHeight, 1.0f, {640, 720}, 1.0f},
        {CanvasScaler::Match::WidthOrHeight, 0.5f, {640, 720}, std::sqrt(0.5f)},
        {CanvasScaler::Match::WidthOrHeight, 0.5f, {640, 360}, 0.5f},  // a quarter
        {CanvasScaler::Match::Expand, 0.0f, {640, 720}, 0.5f},
        {CanvasScaler::Match::Shrink, 0.0f, {640, 720}, 1.0f},
        {CanvasScaler::Match::WidthOrHeight, 0.0f, {0, 720}, 0.0f},
    };
    for (const Case& c : cases) {
        CanvasScaler scaler;
        scaler.match = c.match;
        scaler.matchWidthOrHeight = c.weight;
        EXPECT_NEAR(scaler.ScaleFactor(c.pixels), c.expected, 1e-5f)
            << static_cast<int>(c.match) << " " << c.weight << " " << c.pixels.x << "x" << c.pixels.y;
    }
}

// A corner badge, a stretched panel with an inset and a box centred in it.
struct AnchoredTree : UiFixture {
    // Rect takes the low anchor, high anchor, pivot, position and size. Where the anchors differ
    // on an axis, the size is added to the distance between them: the bar's -40 makes it 40
    // narrower than the panel.
    AnchoredTree() {
        GameObject& badge = canvasObject.CreateChild("Badge");
        Rect(badge, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 50});
        badge.AddComponent<UiImage>();
        GameObject& panel = canvasObject.CreateChild("Panel");
        panel.AddComponent<RectTransform>()->Stretch(20.0f);
        panel.AddComponent<UiImage>();
        GameObject& box = panel.CreateChild("Box");
        Rect(box, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
        box.AddComponent<UiImage>();
        GameObject& bar = panel.CreateChild("Bar");
        Rect(bar, {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {-40, 30});  // bottom edge, stretched in x
        bar.AddComponent<UiImage>();
    }
    // The path starts below the canvas object. Both lookups are dereferenced unchecked, so the
    // object must exist and have a RectTransform.
    RectTransform& Of(const char* path) { return *canvasObject.Find(path)->GetComponent<RectTransform>(); }
};

TEST(RectLayoutTest, AnchorsResolveAtTheReferenceResolution) {
    AnchoredTree ui;
    ui.canvas.Layout(kScreen);
    // The badge hangs by its upper right corner, 10 in from the canvas corner: 1280 - 10 - 200 =
    // 1070 and 720 - 10 - 50 = 660.
    ExpectRect(AsVec(ui.Of("Badge").Rect()), {1070, 660, 200, 50}, "badge");
    ExpectRect(AsVec(ui.Of("Panel").Rect()), {20, 20, 1240, 680}, "panel");
    ExpectRect(AsVec(ui.Of("Panel/Box").Rect()), {590, 310, 100, 100}, "box");
    // Measured from the panel, which starts at (20, 20) and is 1240 wide: the width is 1240 - 40 =
    // 1200, centred at x = 20 + 20 = 40, and the bottom is 20 + 5 = 25.
    ExpectRect(AsVec(ui.Of("Panel/Bar").Rect()), {40, 25, 1200, 30}, "bar");
    // Offsets round-trip.
    RectTransform& bar = ui.Of("Panel/Bar");
    // Both offsets are read before the pivot changes. Setting them again must then find a position
    // and size that suit the new pivot, so the rectangle has to come out where it was.
    const glm::vec2 low = bar.OffsetMin();
    const glm::vec2 high = bar.OffsetMax();
    bar.SetPivot({0.2f, 0.9f});
    bar.SetOffsets(low, high);
    ui.canvas.Layout(kScreen);
    ExpectRect(AsVec(bar.Rect()), {40, 25, 1200, 30}, "bar after new pivot");
}

TEST(RectLayoutTest, AQuarterSplitCanvasLaysOutTheSameAndScalesIntoItsRectangle) {
    AnchoredTree ui;
    ui.canvas.SetViewport({0.5f, 0.5f, 0.5f, 0.5f});  // the upper right player
    ui.canvas.Layout(kScreen);
    // The viewport is 640x360 pixels, half the reference on both axes. The canvas therefore still
    // measures 1280x720 units, and the badge keeps its full-screen layout rectangle.
    EXPECT_FLOAT_EQ(ui.canvas.ScaleFactor(kScreen), 0.5f);
    ExpectRect(AsVec(ui.Of("Badge").Rect()), {1070, 660, 200, 50}, "badge in canvas units");

    RenderFrame frame;
    std::vector<Canvas*> canvases{&ui.canvas};
    UiOverlays::Add(canvases, frame, kScreen);
    ASSERT_EQ(frame.overlays.size(), 1u);
    const UiDrawList& list = frame.overlays[0];
    // No single camera owns this list: -1 stands where a world canvas carries the index of its
    // camera.
    EXPECT_EQ(list.cameraIndex, -1);
    // Records are in screen pixels: the quarter starts at (640, 360) and is half size.
    ExpectRect(Find(list, "Badge")->rect, {640 + 535, 360 + 330, 100, 25}, "badge pixels");
    // The box lies at (590, 310) in canvas units. Halved, that is (295, 155), to which the
    // quarter's own corner is added.
    ExpectRect(Find(list, "Box")->rect, {640 + 295, 360 + 155, 50, 50}, "box pixels");
    // Every vertex lands inside the quarter's clip space.
    for (const UiVertex& v : list.vertices) {
        // Clip space here is that of the list's viewport, so -1 to 1 spans the player's quarter
        // and not the whole screen.
        const glm::vec4 clip = list.batches[0].transform * glm::vec4(v.position, 1.0f);
        EXPECT_LE(std::abs(clip.x), 1.0001f);
        EXPECT_LE(std::abs(clip.y), 1.0001f);
    }
}

TEST(RectLayoutTest, AStackPlacesActiveChildrenOneAfterAnother) {
    UiFixture ui;
    GameObject& board = ui.canvasObject.CreateChild("Board");
    UiFixture::Rect(board, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {300, 400});  // 100..400 × 100..500
    auto* stack = board.AddComponent<StackLayout>();
    stack->spacing = 10;
    stack->padding = 5;
    // Rows take the board's inner width, 300 - 2 * 5 = 290, in place of their own 50.
    stack->stretchAcross = true;
    const float heights[] = {40, 60, 30, 40};
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 4; ++i) {
        GameObject& row = board.CreateChild("Row" + std::to_string(i));
        rows.push_back(
            &UiFixture::Rect(row, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, heights[i]}));
    }
    // The third row is hidden before the layout runs, so it must take up neither its height nor a
    // gap.
    rows[2]->GetGameObject().SetActive(false);  // hidden rows close up
    ui.canvas.Layout(kScreen);
    // Rows are stacked from the top, at 100 + 400 = 500. The first starts 5 below that and is 40
    // high, so its low edge is 455. The second ends at 455 - 10 - 60 = 385, and the last at 385 -
    // 10 - 40 = 335, directly after the second.
    ExpectRect(AsVec(rows[0]->Rect()), {105, 455, 290, 40}, "first row");
    ExpectRect(AsVec(rows[1]->Rect()), {105, 385, 290, 60}, "second row");
    ExpectRect(AsVec(rows[3]->Rect()), {105, 335, 290, 40}, "last row after the hidden one");

    stack->direction = StackLayout::Direction::LeftToRight;
    stack->stretchAcross = false;
    for (RectTransform* row : rows) {
        row->SetSizeDelta({50, 20});
    }
    ui.canvas.Layout(kScreen);
    // One column of 50 and one gap of 10 come before this one. Without stretching, the row keeps
    // its height of 20 and sits against the padded top: 500 - 5 - 20 = 475.
    ExpectRect(AsVec(rows[1]->Rect()), {100 + 5 + 60, 475, 50, 20}, "second column");
}

TEST(RectLayoutTest, LocalScaleAndPositionMoveTheDrawnElement) {
    UiFixture ui;
    UiImage& image = ui.Image(ui.canvasObject, "Pop", {100, 40}, Color::White());
    image.GetTransform().SetLocalScale({2, 2, 1});
    RenderFrame frame;
    std::vector<Canvas*> canvases{&ui.canvas};
    UiOverlays::Add(canvases, frame, kScreen);
    // The image is laid out at 590..690 by 340..380. Doubling it about its centre (640, 360) gives
    // 540..740 by 320..400.
    ExpectRect(Find(frame.overlays[0], "Pop")->rect, {540, 320, 200, 80}, "scaled");
    // The local position slides it (and would slide its children) on top of its layout place.
    image.GetTransform().SetLocalPosition({30, -10, 5});
    // Emptied so that index 0 below is the list of the new pass and not the one checked above.
    frame.overlays.clear();
    UiOverlays::Add(canvases, frame, kScreen);
    ExpectRect(Find(frame.overlays[0], "Pop")->rect, {570, 310, 200, 80}, "moved");
    // Local scale and position act on what is drawn and leave the layout rectangle unscaled and
    // unmoved.
    ExpectRect(AsVec(image.GetGameObject().GetComponent<RectTransform>()->Rect()), {590, 340, 100, 40},
               "layout");
}

TEST(RectMaskTest, DescendantsAreCutToTheMaskAndThoseOutsideAreLeftOut) {
    UiFixture ui;
    UiImage& window = ui.Image(ui.canvasObject, "Window", {100, 100}, Color::Black());  // 590..690 × 310..410
    window.GetGameObject().AddComponent<RectMask>();
    UiImage& wide = ui.Image(window.GetGameObject(), "Wide", {300, 50}, Color::White());
    // The texture makes this image's vertices count as textured. That is how the loop below tells
    // them from the window's, which has no texture.
    wide.SetTexture(std::make_shared<Texture>(engine::Image(2, 2)));
    UiImage& away = ui.Image(window.GetGameObject(), "Away", {10, 10}, Color::White());
    // Its centre moves to x = 640 + 400 = 1040, far beyond the window's right edge at 690, so no
    // part of it remains.
    away.GetGameObject().GetComponent<RectTransform>()->SetAnchoredPosition({400, 0});
    RenderFrame frame;
    std::vector<Canvas*> canvases{&ui.canvas};
    UiOverlays::Add(canvases, frame, kScreen);
    const UiDrawList& list = frame.overlays.at(0);
    ASSERT_NE(Find(list, "Wide"), nullptr);
    EXPECT_EQ(Find(list, "Away"), nullptr);
    // The bounds start inverted, so the first matching vertex replaces them. If there is none they
    // stay that way and the checks fail.
    glm::vec2 low{1e9f};
    glm::vec2 high{-1e9f};
    glm::vec2 uvLow{1e9f};
    glm::vec2 uvHigh{-1e9f};
    for (const UiVertex& v : list.vertices) {
        if (v.textured > 0.5f) {
            low = glm::min(low, glm::vec2(v.position));
            high = glm::max(high, glm::vec2(v.position));
            uvLow = glm::min(uvLow, v.uv);
            uvHigh = glm::max(uvHigh, v.uv);
        }
    }
    ExpectRect({low, high}, {590, 335, 690, 385}, "cut to the window");
    // Uncut, the image spans x from 490 to 790. The window keeps 590 to 690, which is (590 - 490)
    // / 300 = 1/3 to 200 / 300 = 2/3 of the picture. Its height of 50 fits inside the window, so v
    // stays whole.
    ExpectRect({uvLow, uvHigh}, {1.0f / 3.0f, 0, 2.0f / 3.0f, 1}, "uvs cut with it");
}

TEST(OpacityTest, GroupsMultiplyDownTheTreeAndInactiveObjectsDrawNothing) {
    UiFixture ui;
    GameObject& outer = ui.canvasObject.CreateChild("Outer");
    outer.AddComponent<RectTransform>()->Stretch();
    outer.AddComponent<OpacityGroup>()->SetAlpha(0.5f);
    GameObject& inner = outer.CreateChild("Inner");
    inner.AddComponent<RectTransform>()->Stretch();
    inner.AddComponent<OpacityGroup>()->SetAlpha(0.5f);
    auto* off = inner.AddComponent<OpacityGroup>();
    // Zero makes a mistake visible: if the disabled group counted, the image below would vanish
    // instead of being faded.
    off->SetAlpha(0.0f);
    off->SetEnabled(false);  // a disabled group has no effect
    ui.Image(inner, "Faded", {10, 10}, Color{1, 0, 0, 0.8f});
    ui.Image(outer, "Hidden", {10, 10}, Color::White()).GetGameObject().SetActive(false);
    ui.Image(outer, "Disabled", {10, 10}, Color::White()).SetEnabled(false);

    RenderFrame frame;
    std::vector<Canvas*> canvases{&ui.canvas};
    UiOverlays::Add(canvases, frame, kScreen);
    const UiDrawList& list = frame.overlays.at(0);
    ASSERT_EQ(list.elements.size(), 1u);
    EXPECT_EQ(list.elements[0].name, "Faded");
    // The image's own alpha times both enabled groups: 0.8 * 0.5 * 0.5 = 0.2. The vertices must
    // carry the same product, not just the record.
    EXPECT_NEAR(list.elements[0].color.a, 0.2f, 1e-6f);
    ASSERT_FALSE(list.vertices.empty());
    for (const UiVertex& v : list.vertices) {
        EXPECT_NEAR(v.color.a, 0.2f, 1e-6f);
    }

    // A group at zero hides its subtree without drawing a triangle.
    outer.GetComponent<OpacityGroup>()->SetAlpha(0.0f);
    frame.overlays.clear();
    UiOverlays::Add(canvases, frame, kScreen);
    // The canvas still gets its list, which at(0) relies on; it is the list's geometry that must
    // be empty.
    EXPECT_TRUE(frame.overlays.at(0).vertices.empty());
}

TEST(SliderTest, ValueSetsTheFillRectangle) {
    UiFixture ui;
    GameObject& slider = ui.canvasObject.CreateChild("Balance");
    UiFixture::Rect(slider, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 20});
    GameObject& fill = slider.CreateChild("Fill");
    auto* fillRect = fill.AddComponent<RectTransform>();
    auto* s = slider.AddComponent<Slider>();
    s->SetFillRect(fillRect);
    int raised = 0;
    auto sub = s->OnValueChanged.Subscribe([&](float) { ++raised; });

    struct Case {
        Slider::Direction direction;
        float value;
        glm::vec4 rect;
    };
    // The track covers 440..840 by 350..370. A quarter from the right starts at 840 - 100 = 740,
    // and half from the top starts at 370 - 10 = 360. The direction picks the axis that shrinks;
    // the other keeps the full track.
    const Case cases[] = {
        {Slider::Direction::LeftToRight, 0.25f, {440, 350, 100, 20}},
        {Slider::Direction::LeftToRight, 7.0f, {440, 350, 400, 20}},  // clamped to 1
        {Slider::Direction::RightToLeft, 0.25f, {740, 350, 100, 20}},
        {Slider::Direction::BottomToTop, 0.5f, {440, 350, 400, 10}},
        {Slider::Direction::TopToBottom, 0.5f, {440, 360, 400, 10}},
        {Slider::Direction::LeftToRight, -1.0f, {440, 350, 0, 20}},
        {Slider::Direction::LeftToRight, std::nanf(""), {440, 350, 0, 20}},  // not a number: 0
    };
    for (const Case& c : cases) {
        s->SetDirection(c.direction);
        s->SetValue(c.value);
        ui.canvas.Layout(kScreen);
        ExpectRect(AsVec(fillRect->Rect()), c.rect, "value " + std::to_string(c.value));
    }
    // Seven calls give five events. The second 0.5 repeats the value before it, and the value that
    // is not a number becomes 0, which -1 had already been clamped to. Changing the direction
    // raises nothing.
    EXPECT_EQ(raised, 5);  // every change but the repeated 0.5
    s->SetValue(0.0f);
    EXPECT_EQ(raised, 5);  // unchanged value: no event
}

// Takes a plain triangle list, three points each, and adds up absolute areas, so winding does not
// matter. Overlapping triangles count twice, which means a sum of 1 over the unit square also
// speaks against overlap. Writing i + 2 < size() keeps an empty list from wrapping round below
// zero.
double Area(const std::vector<glm::vec2>& triangles) {
    double area = 0.0;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const glm::vec2 a = triangles[i + 1] - triangles[i];
        const glm::vec2 b = triangles[i + 2] - triangles[i];
        area += std::abs(a.x * b.y - a.y * b.x) * 0.5;
    }
    return area;
}

TEST(FillGeometryTest, RadialFillSweepsFromTheTop) {
    EXPECT_TRUE(RadialFill(0.0f, true).empty());
    EXPECT_NEAR(Area(RadialFill(1.0f, true)), 1.0, 1e-5);
    // An eighth of a turn from the top reaches the square's corner, leaving the triangle (0.5,
    // 0.5), (0.5, 1), (1, 1) with area 0.125. The sweep goes by angle, so area equals the amount
    // at multiples of an eighth but not in general: 0.1 covers about 0.091.
    EXPECT_NEAR(Area(RadialFill(0.125f, true)), 0.125, 1e-5);
    EXPECT_NEAR(Area(RadialFill(0.5f, false)), 0.5, 1e-5);
    EXPECT_NEAR(Area(RadialFill(2.0f, true)), 1.0, 1e-5);  // clamped
    UiImage nan;
    // A value that is not a number is stored as 0, so the image counts as empty and the value does
    // not reach the geometry.
    nan.SetFillAmount(std::nanf(""));
    EXPECT_EQ(nan.FillAmount(), 0.0f);
    // A quarter clockwise is the upper right quadrant; counter-clockwise the upper left.
    const auto cw = RadialFill(0.25f, true);
    EXPECT_NEAR(Area(cw), 0.25, 1e-5);
    for (const glm::vec2& p : cw) {
        EXPECT_GE(p.x, 0.5f - 1e-5f);
        EXPECT_GE(p.y, 0.5f - 1e-5f);
    }
    const auto ccw = RadialFill(0.25f, false);
    for (const glm::vec2& p : ccw) {
        EXPECT_LE(p.x, 0.5f + 1e-5f);
        EXPECT_GE(p.y, 0.5f - 1e-5f);
    }
    // A half clockwise is the right half.
    for (const glm::vec2& p : RadialFill(0.5f, true)) {
        EXPECT_GE(p.x, 0.5f - 1e-5f);
    }
}

TEST(FillGeometryTest, LinearFillGrowsFromItsEdge) {
    struct Case {
        float amount;
        FillAxis axis;
        bool fromEnd;
        glm::vec4 box;  // min x, min y, max x, max y
    };
    // The box lies in the unit square. Filling from the end moves the low edge and keeps the high
    // one at 1: 1 - 0.3 = 0.7. A negative amount is clamped to 0, which gives a box without width
    // but with its full height.
    const Case cases[] = {
        {0.3f, FillAxis::Horizontal, false, {0, 0, 0.3f, 1}},
        {0.3f, FillAxis::Horizontal, true, {0.7f, 0, 1, 1}},
        {0.6f, FillAxis::Vertical, false, {0, 0, 1, 0.6f}},
        {0.6f, FillAxis::Vertical, true, {0, 0.4f, 1, 1}},
        {-1.0f, FillAxis::Horizontal, false, {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        const FillBox box = LinearFill(c.amount, c.axis, c.fromEnd);
        ExpectRect({box.min, box.max}, c.box, "linear " + std::to_string(c.amount));
    }
}

TEST(FillGeometryTest, ImageFillMapsOntoItsRectangle) {
    UiFixture ui;
    UiImage& wipe = ui.Image(ui.canvasObject, "Wipe", {200, 100}, Color::White());
    wipe.SetFillMethod(UiImage::FillMethod::Horizontal);
    wipe.SetFillAmount(0.5f);
    RenderFrame frame;
    std::vector<Canvas*> canvases{&ui.canvas};
    UiOverlays::Add(canvases, frame, kScreen);
    const UiDrawList& list = frame.overlays.at(0);
    EXPECT_FLOAT_EQ(list.elements.at(0).fill, 0.5f);
    glm::vec2 low{1e9f};
    glm::vec2 high{-1e9f};
    for (const UiVertex& v : list.vertices) {
        low = glm::min(low, glm::vec2(v.position));
        high = glm::max(high, glm::vec2(v.position));
    }
    // The image covers 540..740 by 310..410. Half of its 200 is kept from the left edge, so x ends
    // at 640 and the height is untouched.
    ExpectRect({low, high}, {540, 310, 640, 410}, "left half of the image");
}

TEST(UiDrawingTest, ScreenCanvasesOfEveryLiveSceneDrawInOneSortOrder) {
    // An overlay that survives scene loads (sort order 100) over the loaded scene's
    // canvas (10), though the persistent scene's canvases are gathered first.
    UiFixture ui;
    ui.canvas.SetSortOrder(10);
    ui.Image(ui.canvasObject, "LoadedScenes", {10, 10}, Color::White());
    GameObject& kept = ui.runtime.Scenes().PersistentScene().CreateObject("KeptCanvas");
    kept.AddComponent<Canvas>()->SetSortOrder(100);
    ui.Image(kept, "Kept", {10, 10}, Color::White());
    RenderFrame frame;
    frame.cameras.emplace_back();
    UiOverlays::AddScenes(ui.runtime.Scenes(), frame, kScreen);
    std::vector<std::string> order;
    for (const UiDrawList& list : frame.overlays) {
        for (const UiDrawnElement& element : list.elements) {
            order.push_back(element.name);
        }
    }
    // Later entries draw over earlier ones, so the canvas with the higher sort order must come
    // last, whichever scene it belongs to.
    EXPECT_EQ(order, (std::vector<std::string>{"LoadedScenes", "Kept"}));
}

TEST(UiDrawingTest, ACanvasOfImagesAndTextIsOneBatchAndTheNullBackendRecordsIt) {
    UiFixture ui;
    ui.Image(ui.canvasObject, "Back", {300, 100}, Color::Black());
    ui.Text(ui.canvasObject, "Name", {300, 100}, "<color=#ff00ff>Ann</color>a");
    ui.Image(ui.canvasObject, "Front", {10, 10}, Color::White());

    auto device = std::make_unique<NullRenderDevice>(kScreen);
    // Taken before the device is moved into the renderer, which owns it from then on. The pointer
    // is good for as long as the renderer lives.
    NullRenderDevice* null = device.get();
    Renderer renderer(std::move(device));
    RenderFrame frame;
    CameraView camera;
    frame.cameras.push_back(camera);
    UiOverlays::AddScene(ui.scene, frame, renderer.Size());
    renderer.Render(frame);

    ASSERT_EQ(null->UiThisFrame().size(), 1u);
    const UiDrawList& list = null->UiThisFrame()[0];
    // Image, text and image alternate and still share a batch, because each vertex says for itself
    // whether it is textured. Nothing has to be split or reordered to keep the drawing order.
    EXPECT_EQ(list.batches.size(), 1u);
    EXPECT_EQ(renderer.LastStats().uiDrawCalls, 1);
    ASSERT_EQ(list.elements.size(), 3u);
    EXPECT_EQ(list.elements[1].kind, UiDrawnElement::Kind::Text);
    // The record holds the visible text: the colour tags are gone and the two runs, "Ann" and "a",
    // are joined.
    EXPECT_EQ(list.elements[1].text, "Anna");
    EXPECT_EQ(list.elements[0].color, glm::vec4(0, 0, 0, 1));
    // The magenta of the tag reaches the first glyphs' vertices.
    bool magenta = false;
    for (const UiVertex& v : list.vertices) {
        // Counting textured vertices alone restricts the search to glyphs, as neither image here
        // has a texture.
        magenta = magenta || (v.textured > 0.5f && v.color == glm::vec4(1, 0, 1, 1));
    }
    EXPECT_TRUE(magenta);
}

TEST(UiDrawingTest, ACameraBoundCanvasDrawsInTheRectangleOfEachCameraThatSeesItsLayer) {
    UiFixture ui;
    ui.canvas.SetCameraBound(true);
    ui.canvasObject.SetLayer(9);  // one player's private UI layer
    ui.Image(ui.canvasObject, "Badge", {1280, 720}, Color::White());
    RenderFrame frame;
    frame.cameras.resize(2);
    frame.cameras[0].viewport = {0, 0, 0.5f, 1};
    // All layers except the canvas's own, so the left camera must produce no list and the single
    // one expected belongs to the right camera.
    frame.cameras[0].cullingMask = ~(1u << 9);
    frame.cameras[1].viewport = {0.5f, 0, 0.5f, 1};
    std::vector<Canvas*> canvases{&ui.canvas};
    UiOverlays::Add(canvases, frame, kScreen);
    ASSERT_EQ(frame.overlays.size(), 1u);
    EXPECT_EQ(frame.overlays[0].viewport.x, 0.5f);
    // Half the width, matched on width: the full-canvas image fills the right half.
    ExpectRect(frame.overlays[0].elements.at(0).rect, {640, 180, 640, 360}, "badge");
}

TEST(UiDrawingTest, WorldCanvasesFollowTheCamerasThatDrawTheirLayer) {
    UiFixture ui;
    ui.canvas.SetMode(Canvas::RenderMode::WorldSpace);
    ui.canvas.SetWorldSize({200, 100});
    ui.canvasObject.SetLayer(5);
    ui.canvasObject.GetTransform().SetPosition({0, 2, 0});
    ui.Image(ui.canvasObject, "Plate", {200, 100}, Color::White());

    CameraView sees;
    sees.view = glm::lookAt(glm::vec3(0, 2, 10), glm::vec3(0, 2, 0), glm::vec3(0, 1, 0));
    sees.viewport = {0, 0, 0.5f, 1};
    CameraView blind = sees;
    blind.cullingMask = ~(1u << 5);
    RenderFrame frame;
    // The camera that skips the layer comes first, so the expected index 1 proves that cameraIndex
    // is a position in this list and not a count of the cameras that matched.
    frame.cameras = {blind, sees};
    std::vector<Canvas*> canvases{&ui.canvas};
    UiOverlays::Add(canvases, frame, kScreen);
    ASSERT_EQ(frame.overlays.size(), 1u);
    const UiDrawList& list = frame.overlays[0];
    EXPECT_EQ(list.cameraIndex, 1);
    // A world canvas stands among the scene's objects, so its batch asks for the depth test and
    // nearer geometry can cover it.
    EXPECT_TRUE(list.batches.at(0).depthTest);
    // The canvas centre is the object's position, straight ahead of the camera.
    const glm::vec4 centre = list.batches[0].transform * glm::vec4(100, 50, 0, 1);
    EXPECT_NEAR(centre.x / centre.w, 0.0f, 1e-4f);
    EXPECT_NEAR(centre.y / centre.w, 0.0f, 1e-4f);
    // Canvas x runs to the screen's right: 2 m wide at 10 m.
    const glm::vec4 right = list.batches[0].transform * glm::vec4(200, 50, 0, 1);
    EXPECT_GT(right.x / right.w, 0.0f);
}

}  // namespace
}  // namespace engine
