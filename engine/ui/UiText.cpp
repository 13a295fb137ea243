/*
 * Turns a text into glyph quads for a canvas in three cached steps: Layout places the glyphs,
 * BuildQuads makes their rectangles, and BuildCorners turns these into vertices at the element's
 * opacity. Populate runs them in that order, because each step reads what the one before it
 * stored. A new layout raises a revision number that makes the quads stale, and new quads clear
 * the opacity that the corners were made for. The setters here only mark the layout dirty, so
 * several changes between two draws cost one layout.
 */
#include "engine/ui/UiText.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {
Font* g_fallbackFont = nullptr;
}

// Texts are not told of the change: Layout compares the font it would use with the one it used
// last, so it notices a different fallback by itself.
void UiText::SetFallbackFont(Font* font) {
    g_fallbackFont = font;
}

Font* UiText::FallbackFont() {
    return g_fallbackFont;
}

void UiText::SetText(std::string text) {
    if (text != _text) {
        _text = std::move(text);
        Invalidate();
    }
}

void UiText::SetFont(Font* font) {
    if (font != _font) {
        _font = font;
        Invalidate();
    }
}

void UiText::SetFontSize(float size) {
    // Clamped before the compare: 20000 becomes 10000, so setting 20000 again changes nothing. NaN
    // becomes 0, since NaN differs even from itself and would force a new layout on each call.
    size = std::isfinite(size) ? std::clamp(size, 0.0f, 10000.0f) : 0.0f;
    if (size != _fontSize) {
        _fontSize = size;
        Invalidate();
    }
}

void UiText::SetRichText(bool on) {
    if (on != _richText) {
        _richText = on;
        Invalidate();
    }
}

void UiText::SetAlignment(HorizontalAlign horizontal, VerticalAlign vertical) {
    if (horizontal != _settings.horizontal || vertical != _settings.vertical) {
        _settings.horizontal = horizontal;
        _settings.vertical = vertical;
        Invalidate();
    }
}

void UiText::SetWrap(bool wrap) {
    if (wrap != _settings.wrap) {
        _settings.wrap = wrap;
        Invalidate();
    }
}

void UiText::SetOverflow(TextOverflow overflow) {
    if (overflow != _settings.overflow) {
        _settings.overflow = overflow;
        Invalidate();
    }
}

void UiText::SetLineSpacing(float spacing) {
    if (spacing != _settings.lineSpacing) {
        _settings.lineSpacing = spacing;
        Invalidate();
    }
}

const TextLayoutResult& UiText::Layout(glm::vec2 size, float pixelsPerUnit) {
    Font* font = _font != nullptr ? _font : g_fallbackFont;
    if (font == nullptr) {
        _layout = TextLayoutResult{};
        ++_layoutRevision;
        return _layout;
    }
    // The atlas generation belongs to the test because placed glyphs hold uvs into the atlas, and
    // another text with the same font may have made it start over.
    const bool same = !_dirty && font == _laidOutWith && _settings.size == size &&
                      _settings.pixelsPerUnit == pixelsPerUnit && _atlasGeneration == font->AtlasGeneration();
    if (same) {
        return _layout;
    }
    _settings.size = size;
    _settings.pixelsPerUnit = pixelsPerUnit;
    TextStyle base;
    base.color = GetColor();
    base.size = _fontSize;
    std::vector<TextRun> runs;
    if (_richText) {
        runs = ParseRichText(_text, base);
    } else {
        // Without rich text the whole string is one run in the base style, so markup characters
        // stay in the text.
        runs.push_back(TextRun{DecodeUtf8(_text), base});
    }
    const int generation = font->AtlasGeneration();
    _layout = LayoutText(runs, *font, _settings);
    // Rasterising may have started the atlas over; lay out again on fresh uvs.
    if (font->AtlasGeneration() != generation) {
        _layout = LayoutText(runs, *font, _settings);
    }
    _atlasGeneration = font->AtlasGeneration();
    _laidOutWith = font;
    _baseColor = GetColor();
    _dirty = false;
    ++_layoutRevision;
    return _layout;
}

UiText::QuadSource UiText::CurrentQuadSource(glm::vec2 origin) const {
    return QuadSource{_layoutRevision, origin, _shadowColor, _shadowOffset, _outlineColor, _outlineWidth};
}

void UiText::BuildQuads(glm::vec2 origin) {
    _quads.clear();
    // Every glyph once, moved by `offset`, in its own colour or in `effect`.
    auto add = [&](glm::vec2 offset, const Color* effect) {
        for (const PlacedGlyph& g : _layout.glyphs) {
            const glm::vec2 low = origin + g.min + offset;
            const glm::vec2 high = origin + g.max + offset;
            float shearLow = 0.0f;
            float shearHigh = 0.0f;
            // The slant grows with the distance from the baseline: a point on the baseline stays
            // put, and parts below it shift the opposite way to parts above.
            if (g.style.italic) {
                shearLow = kItalicShear * (g.min.y - g.baseline);
                shearHigh = kItalicShear * (g.max.y - g.baseline);
            }
            UiQuad& quad = _quads.emplace_back();
            quad.corners[0] = {low.x + shearLow, low.y};
            quad.corners[1] = {high.x + shearLow, low.y};
            quad.corners[2] = {high.x + shearHigh, high.y};
            quad.corners[3] = {low.x + shearHigh, high.y};
            quad.uvs[0] = {g.uv.x, g.uv.w};
            quad.uvs[1] = {g.uv.z, g.uv.w};
            quad.uvs[2] = {g.uv.z, g.uv.y};
            quad.uvs[3] = {g.uv.x, g.uv.y};
            // A copy's alpha is multiplied by the glyph's: a shadow at 0.5 on a glyph at 0.5 comes
            // out at 0.25.
            quad.color = effect != nullptr ? effect->WithAlpha(effect->a * g.style.color.a) : g.style.color;
        }
    };
    if (_shadowColor.a > 0.0f) {
        add(_shadowOffset, &_shadowColor);
    }
    if (_outlineWidth > 0.0f && _outlineColor.a > 0.0f) {
        const float w = _outlineWidth;
        // About one over the square root of two, so diagonal copies lie as far out as straight
        // ones: width 2 gives 1.41 on each axis. Ten glyphs make 80 outline quads.
        const float d = w * 0.7071f;
        for (glm::vec2 offset : {glm::vec2(w, 0), glm::vec2(-w, 0), glm::vec2(0, w), glm::vec2(0, -w),
                                 glm::vec2(d, d), glm::vec2(-d, d), glm::vec2(d, -d), glm::vec2(-d, -d)}) {
            add(offset, &_outlineColor);
        }
    }
    add(glm::vec2(0.0f), nullptr);
    _quadSource = CurrentQuadSource(origin);
    // New quads need new corners even at an unchanged opacity; an empty optional differs from any
    // value in Populate's test.
    _cornersOpacity.reset();
}

void UiText::BuildCorners(float opacity) {
    _corners.clear();
    glm::vec2 low{0.0f};
    glm::vec2 high{0.0f};
    for (const UiQuad& quad : _quads) {
        const glm::vec4 color{quad.color.r, quad.color.g, quad.color.b, quad.color.a * opacity};
        if (color.a <= 0.0f) {
            continue;
        }
        for (int k = 0; k < 4; ++k) {
            const glm::vec2 p = quad.corners[k];
            // The first kept corner replaces the zeros, which would otherwise stretch the bounds
            // to the canvas origin. The test for empty has to come before push_back.
            low = _corners.empty() ? p : glm::min(low, p);
            high = _corners.empty() ? p : glm::max(high, p);
            _corners.push_back(UiVertex{glm::vec3(p, 0.0f), quad.uvs[k], color, 1.0f});
        }
    }
    _cornersLow = low;
    _cornersHigh = high;
    _cornersOpacity = opacity;
}

void UiText::Populate(UiGeometry& out, const UiRect& rect, float pixelsPerUnit) {
    if (GetColor() != _baseColor) {
        Invalidate();  // the base colour is part of the runs
    }
    Layout(rect.size, pixelsPerUnit);
    Font* font = _laidOutWith;
    if (font == nullptr) {
        return;
    }
    // Must follow Layout, which may have raised the revision that this compares.
    if (_quadSource != CurrentQuadSource(rect.min)) {
        BuildQuads(rect.min);
    }
    if (_cornersOpacity != out.Opacity()) {
        BuildCorners(out.Opacity());
    }
    out.AddCorners(_corners, _cornersLow, _cornersHigh, &font->Atlas());
}

void UiText::Describe(UiDrawnElement& element) const {
    element.kind = UiDrawnElement::Kind::Text;
    element.text = _layout.visibleText;
}

}  // namespace engine
