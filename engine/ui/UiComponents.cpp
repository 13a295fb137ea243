/*
 * Connects component classes to the type and field names used in data files. RegisterUiComponents
 * lists each type's fields with the setter, member or small function that takes the value. The
 * ConfigValue specialisations turn JSON into the less simple value types: enums by name, textures
 * by path and fonts by file name. They report a bad value through ConfigReader::Fail and return
 * normally. The specialisations stand before the registrations because a specialisation must be
 * declared before its first use.
 */
#include "engine/ui/UiComponents.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/ComponentTypeBuilder.h"
#include "engine/assets/ConfigReader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteCache.h"
#include "engine/ui/StackLayout.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace engine {

namespace {

// A short list searched from front to back; its order is also the order of the names in the error
// message. The views point at string literals, so a list can be returned by value without its
// texts going out of scope.
template <class E>
using Names = std::vector<std::pair<std::string_view, E>>;

// The names data files use for each enum of the UI components.
Names<CanvasScaler::Match> NamesOf(CanvasScaler::Match) {
    // The unnamed parameter only selects the overload by type. Its value is not read.
    return {{"WidthOrHeight", CanvasScaler::Match::WidthOrHeight},
            {"Expand", CanvasScaler::Match::Expand},
            {"Shrink", CanvasScaler::Match::Shrink}};
}
Names<UiImage::FillMethod> NamesOf(UiImage::FillMethod) {
    return {{"None", UiImage::FillMethod::None},
            {"Horizontal", UiImage::FillMethod::Horizontal},
            {"Vertical", UiImage::FillMethod::Vertical},
            {"Radial360", UiImage::FillMethod::Radial360}};
}
Names<HorizontalAlign> NamesOf(HorizontalAlign) {
    return {{"Left", HorizontalAlign::Left},
            {"Center", HorizontalAlign::Center},
            {"Right", HorizontalAlign::Right}};
}
Names<VerticalAlign> NamesOf(VerticalAlign) {
    return {
        {"Top", VerticalAlign::Top}, {"Middle", VerticalAlign::Middle}, {"Bottom", VerticalAlign::Bottom}};
}
Names<TextOverflow> NamesOf(TextOverflow) {
    return {{"Overflow", TextOverflow::Overflow},
            {"Truncate", TextOverflow::Truncate},
            {"Ellipsis", TextOverflow::Ellipsis}};
}
Names<Slider::Direction> NamesOf(Slider::Direction) {
    return {{"LeftToRight", Slider::Direction::LeftToRight},
            {"RightToLeft", Slider::Direction::RightToLeft},
            {"BottomToTop", Slider::Direction::BottomToTop},
            {"TopToBottom", Slider::Direction::TopToBottom}};
}

// True for an enum that has a NamesOf overload declared above this point; one added further down
// would not be found by the lookup here. A new enum therefore needs just its list, placed with the
// others.
template <class E>
concept NamedUiEnum = requires(E e) {
    NamesOf(e);
};

}  // namespace

// One name of the enum's list, read as the value itself.
template <NamedUiEnum E>
struct ConfigValue<E> {
    // The match is exact, including case. For HorizontalAlign, "center" matches nothing and fails
    // with: expected one of "Left", "Center", "Right". A value that is not a string takes the same
    // path, and in both cases `value` keeps what it held before.
    static void Read(ConfigReader& reader, E& value) {
        const auto names = NamesOf(E{});
        if (reader.Json().is_string()) {
            for (const auto& [text, option] : names) {
                if (text == reader.Json().template get_ref<const std::string&>()) {
                    value = option;
                    return;
                }
            }
        }
        std::string list;
        for (const auto& entry : names) {
            // The separator goes in front of each entry but the first, so the list needs no
            // trimming at the end: "Left" comes first, then , "Center" is added.
            list += (list.empty() ? "\"" : ", \"") + std::string(entry.first) + "\"";
        }
        reader.Fail("expected one of " + list);
    }
};

// A PNG of the data folder, loaded (once) when the template is read.
template <>
struct ConfigValue<TexturePtr> {
    // Each failure returns before the assignment, so `value` changes only when a texture was
    // loaded.
    static void Read(ConfigReader& reader, TexturePtr& value) {
        if (!reader.Json().is_string()) {
            reader.Fail("expected the path of a PNG file");
            return;
        }
        const DataFolder* folder = DataFolder::Main();
        if (folder == nullptr) {
            reader.Fail("no data folder to load the image from");
            return;
        }
        auto texture = SpriteCache::Shared().Load(*folder, reader.Json().get_ref<const std::string&>());
        if (!texture) {
            // A failed load carries its own message, which is passed on as it is.
            reader.Fail(texture.Error());
            return;
        }
        value = *texture;
    }
};

// A font file name, found and loaded through the shared font library when the
// template is read.
template <>
struct ConfigValue<Font*> {
    // The two early exits leave `value` alone, but a failed lookup overwrites it with null.
    static void Read(ConfigReader& reader, Font*& value) {
        if (!reader.Json().is_string()) {
            reader.Fail("expected the file name of a font");
            return;
        }
        FontLibrary* fonts = FontLibrary::Shared();
        if (fonts == nullptr) {
            reader.Fail("no font library to load the font from");
            return;
        }
        // Filled in by the library when it finds no font, so the report can give the library's own
        // reason.
        std::string error;
        value = fonts->Get(reader.Json().get_ref<const std::string&>(), &error);
        if (value == nullptr) {
            reader.Fail(error);
        }
    }
};

// A field given as a member pointer takes its value type from that pointer. A lambda has its type
// spelled out in Field, and is used where a data field does not correspond to one plain setter,
// such as the scaler's settings inside Canvas.
void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<Canvas>("Canvas")
        .Field<bool>("worldSpace",
                     [](Canvas& c, bool world) {
                         // The flag chooses between two modes, so false sets ScreenSpace
                         // explicitly and does not just leave the current mode.
                         c.SetMode(world ? Canvas::RenderMode::WorldSpace : Canvas::RenderMode::ScreenSpace);
                     })
        .Field("sortOrder", &Canvas::SetSortOrder)
        .Field("cameraBound", &Canvas::SetCameraBound)
        .Field<glm::vec2>("referenceResolution",
                          [](Canvas& c, glm::vec2 size) { c.Scaler().referenceResolution = size; })
        .Field<CanvasScaler::Match>("match", [](Canvas& c, CanvasScaler::Match m) { c.Scaler().match = m; })
        .Field<float>("matchWidthOrHeight", [](Canvas& c, float t) { c.Scaler().matchWidthOrHeight = t; })
        .Field("worldSize", &Canvas::SetWorldSize)
        .Field("metresPerUnit", &Canvas::SetMetresPerUnit)
        .Field("worldPivot", &Canvas::SetWorldPivot)
        .Field("facesCamera", &Canvas::SetFacesCamera)
        .Field("depthTest", &Canvas::SetDepthTest)
        .Field("worldTextResolution", &Canvas::SetWorldTextResolution);
    // "stretch" takes one number, the inset handed to Stretch, while the other fields each set a
    // single property.
    registry.Register<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::SetAnchorMin)
        .Field("anchorMax", &RectTransform::SetAnchorMax)
        .Field("pivot", &RectTransform::SetPivot)
        .Field("anchoredPosition", &RectTransform::SetAnchoredPosition)
        .Field("sizeDelta", &RectTransform::SetSizeDelta)
        .Field<float>("stretch", [](RectTransform& r, float inset) { r.Stretch(inset); });
    // "sprite" is read by the TexturePtr specialisation and "fillMethod" by the enum one. "uvRect"
    // holds u0, v0 (top), u1, v1 (bottom).
    registry.Register<UiImage>("Image")
        .Field<Color>("color", [](UiImage& i, const Color& c) { i.SetColor(c); })
        .Field("sprite", &UiImage::SetTexture)
        .Field("uvRect", &UiImage::SetUvRect)
        .Field("fillMethod", &UiImage::SetFillMethod)
        .Field("fillAmount", &UiImage::SetFillAmount)
        .Field("fillClockwise", &UiImage::SetFillClockwise)
        .Field("fillFromEnd", &UiImage::SetFillFromEnd);
    // Outline and shadow each have one setter for two values. Every such field passes the other
    // half back as it stands, so either may be given alone or in either order: an outlineWidth of
    // 2 followed by an outlineColor passes the width read back along with the new colour.
    registry.Register<UiText>("Text")
        .Field("text", &UiText::SetText)
        .Field("font", &UiText::SetFont)
        .Field<Color>("color", [](UiText& t, const Color& c) { t.SetColor(c); })
        .Field("fontSize", &UiText::SetFontSize)
        .Field("richText", &UiText::SetRichText)
        .Field("wrap", &UiText::SetWrap)
        .Field("overflow", &UiText::SetOverflow)
        .Field("horizontalAlign", &UiText::SetHorizontalAlign)
        .Field("verticalAlign", &UiText::SetVerticalAlign)
        .Field("lineSpacing", &UiText::SetLineSpacing)
        .Field<Color>("outlineColor", [](UiText& t, const Color& c) { t.SetOutline(c, t.OutlineWidth()); })
        .Field<float>("outlineWidth", [](UiText& t, float w) { t.SetOutline(t.OutlineColor(), w); })
        .Field<Color>("shadowColor", [](UiText& t, const Color& c) { t.SetShadow(c, t.ShadowOffset()); })
        .Field<glm::vec2>("shadowOffset", [](UiText& t, glm::vec2 o) { t.SetShadow(t.ShadowColor(), o); });
    registry.Register<RectMask>("RectMask");
    // These fields are data members, not setters. The direction names are listed here through
    // Enum, so this enum needs no NamesOf overload.
    registry.Register<StackLayout>("StackLayout")
        .Enum("direction", &StackLayout::direction,
              {{"TopToBottom", StackLayout::Direction::TopToBottom},
               {"LeftToRight", StackLayout::Direction::LeftToRight}})
        .Field("spacing", &StackLayout::spacing)
        .Field("padding", &StackLayout::padding)
        .Field("stretchAcross", &StackLayout::stretchAcross);
    registry.Register<OpacityGroup>("OpacityGroup").Field("alpha", &OpacityGroup::SetAlpha);
    // "fill" is bound with Child to fillRect, apart from the plain values above it.
    registry.Register<Slider>("Slider")
        .Field("direction", &Slider::SetDirection)
        .Field("value", &Slider::SetValue)
        .Child("fill", &Slider::fillRect);
}

}  // namespace engine
