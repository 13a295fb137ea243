// Texts keep their glyph quads between frames and canvases are found without
// searching the scene: what is drawn must still follow every change.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiOverlays.h"

namespace engine {
namespace {

using testing::UiFixture;

// The triangles of a frame's first list, corner by corner.
std::vector<UiVertex> Triangles(Scene& scene) {
    // Each index is resolved to its vertex, so two frames compare equal by what they draw even if
    // their vertices are numbered differently. The corners of all lists are joined in list order.
    // at() throws on an index past the vertices, where operator[] would read out of bounds.
    RenderFrame frame;
    UiOverlays::AddScene(scene, frame, {1280, 720});
    std::vector<UiVertex> corners;
    for (const UiDrawList& list : frame.overlays) {
        for (uint32_t index : list.indices) {
            corners.push_back(list.vertices.at(index));
        }
    }
    return corners;
}

// Compares exactly, with no tolerance: both sides are meant to run the same arithmetic on the same
// settings. Order counts too, so the same triangles drawn in another order are different. The size
// check also keeps b[i] in range.
bool Same(const std::vector<UiVertex>& a, const std::vector<UiVertex>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].position != b[i].position || a[i].uv != b[i].uv || a[i].color != b[i].color ||
            a[i].textured != b[i].textured) {
            return false;
        }
    }
    return true;
}

// A label under a panel (which may fade or cut it), outlined and shadowed.
struct Label {
    // Declared first because members are initialised in order of declaration and panel is created
    // from ui.canvasObject.
    UiFixture ui;
    GameObject& panel = ui.canvasObject.CreateChild("Panel");
    UiText* text = nullptr;

    Label() {
        UiFixture::Rect(panel, glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.5f), glm::vec2(0.0f),
                        glm::vec2(0.0f));
        text = &ui.Text(panel, "Time", {400, 80}, "00:04.85");
        text->SetColor(Color::Yellow());
        text->SetOutline(Color::Black(), 3.0f);
        text->SetShadow(Color::Black().WithAlpha(0.5f), {2.0f, -2.0f});
    }
};

TEST(UiCacheTest, ACachedTextDrawsWhatAFreshOneWithTheSameSettingsDraws) {
    struct Case {
        const char* change;
        std::function<void(Label&)> apply;
    };
    const std::vector<Case> cases = {
        {"text", [](Label& l) { l.text->SetText("00:05.12"); }},
        {"colour", [](Label& l) { l.text->SetColor(Color::Cyan()); }},
        {"font size", [](Label& l) { l.text->SetFontSize(48.0f); }},
        {"outline", [](Label& l) { l.text->SetOutline(Color::Blue(), 5.0f); }},
        {"alignment", [](Label& l) { l.text->SetAlignment(HorizontalAlign::Right, VerticalAlign::Bottom); }},
        {"line spacing and wrap",
         [](Label& l) {
             // The space gives wrapping a place to break and the width of 90 a reason to. Line
             // spacing shows only between lines, so with a single line that setting could go
             // unnoticed.
             l.text->SetText("00:04 85");
             l.text->SetWrap(true);
             l.text->SetLineSpacing(1.6f);
             l.text->GetGameObject().GetComponent<RectTransform>()->SetSizeDelta({90, 80});
         }},
        {"shadow",
         [](Label& l) {
             l.text->SetShadow(Color::Red(), {4.0f, -1.0f});
         }},
        {"rectangle moved",
         [](Label& l) {
             l.text->GetGameObject().GetComponent<RectTransform>()->SetAnchoredPosition({-120, 40});
         }},
        {"rectangle resized",
         [](Label& l) {
             l.text->GetGameObject().GetComponent<RectTransform>()->SetSizeDelta({90, 80});
         }},
        {"element slid",
         [](Label& l) {
             // Goes through the Transform, not through a setter of the text or its RectTransform.
             // Such a change has to reach the drawing as well.
             l.text->GetTransform().SetLocalPosition({30.0f, -12.0f, 0.0f});
         }},
        {"element scaled", [](Label& l) { l.text->GetTransform().SetLocalScale(glm::vec3(1.5f)); }},
        {"faded", [](Label& l) { l.panel.AddComponent<OpacityGroup>()->SetAlpha(0.4f); }},
        {"cut by a mask",
         [](Label& l) {
             // On a canvas of 1280 by 720 these offsets leave the panel 80 wide (600 to 680) and
             // 370 high. The label is 400 wide, so the mask has something to cut.
             l.panel.GetComponent<RectTransform>()->SetOffsets({600, 0}, {-600, -350});
             l.panel.AddComponent<RectMask>();
         }},
        {"same values set again",
         [](Label& l) {
             // These are the values the label already has, some from its constructor and some by
             // default. Setting them again must leave the picture as it was, whether or not cached
             // quads are dropped.
             l.text->SetText("00:04.85");
             l.text->SetColor(Color::Yellow());
             l.text->SetOutline(Color::Black(), 3.0f);
             l.text->SetAlignment(HorizontalAlign::Left, VerticalAlign::Top);
             l.text->SetWrap(false);
             l.text->SetFont(&testing::DefaultFont());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Label cached;
        // Drawing before the change lets the text store its quads. Without this frame the change
        // would meet an empty cache, and the comparison below would prove nothing about stale
        // quads.
        const std::vector<UiVertex> before = Triangles(cached.ui.scene);
        ASSERT_FALSE(before.empty());
        c.apply(cached);
        const std::vector<UiVertex> after = Triangles(cached.ui.scene);
        // Gets the same change before its first frame, so nothing drawn earlier can influence it.
        Label fresh;
        c.apply(fresh);
        EXPECT_TRUE(Same(after, Triangles(fresh.ui.scene)));
        // Guards the table itself: a change that alters nothing visible would pass the check above
        // even with a stale cache. The std::string makes this a comparison of text, since c.change
        // is a bare pointer.
        EXPECT_EQ(Same(after, before), std::string(c.change) == "same values set again");
    }
}

TEST(UiCacheTest, CanvasesOfOneSortOrderDrawInHierarchyOrderAndLeaveWhenOff) {
    Runtime runtime;
    Scene& scene = runtime.Scenes().ActiveScene();
    GameObject& holder = scene.CreateObject("Screens");
    auto make = [&](const std::string& name) -> Canvas& {
        GameObject& object = holder.CreateChild(name);
        auto* canvas = object.AddComponent<Canvas>();
        GameObject& child = object.CreateChild(name + "Fill");
        UiFixture::Rect(child, glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.5f), glm::vec2(0.0f),
                        glm::vec2(0.0f));
        child.AddComponent<UiImage>();
        return *canvas;
    };
    Canvas& first = make("First");
    Canvas& second = make("Second");
    // Enabled last but first in the hierarchy: still drawn first.
    first.SetEnabled(false);
    first.SetEnabled(true);
    // Builds a new frame at each call, so every check sees the scene as it is then. Names come out
    // in drawing order, and each canvas shows up through its one image child.
    auto drawn = [&] {
        RenderFrame frame;
        UiOverlays::AddScene(scene, frame, {640, 360});
        std::vector<std::string> names;
        for (const UiDrawList& list : frame.overlays) {
            for (const UiDrawnElement& element : list.elements) {
                names.push_back(element.name);
            }
        }
        return names;
    };
    EXPECT_EQ(drawn(), (std::vector<std::string>{"FirstFill", "SecondFill"}));
    // The sort orders are still equal here, so only the place among the siblings can swap the two.
    second.GetTransform().SetSiblingIndex(0);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"SecondFill", "FirstFill"}));
    // Second is still the first sibling, but its higher sort order now outweighs that and puts it
    // on top.
    second.SetSortOrder(1);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"FirstFill", "SecondFill"}));
    first.GetGameObject().SetActive(false);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"SecondFill"}));
    first.GetGameObject().SetActive(true);
    Destroy(second.GetGameObject());
    runtime.Tick(1.0f / 60.0f);
    EXPECT_EQ(drawn(), (std::vector<std::string>{"FirstFill"}));
}

}  // namespace
}  // namespace engine
