/*
 * Turns a text into textured quads through three caches that feed one another: the layout, the
 * quads made from it, and the quads' corners at one opacity. Populate checks them in that order
 * and hands the corners to the geometry together with the font's atlas. Setters that affect the
 * layout mark it dirty, while shadow and outline are compared as part of the quads' source. A new
 * layout raises the revision, which makes the quads stale, and new quads clear the corners'
 * opacity, so a change at one stage reaches the later ones.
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

// Texts are not told about the change. Layout compares the font with the one it last used, so a
// text without a font of its own picks up the new one at its next layout.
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
    // A size that is not finite becomes 0. Clamping would let a NaN through, and as a NaN differs
    // from itself, each later call would invalidate the layout again.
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
        // The revision rises so that quads made from an earlier layout no longer match this empty
        // one.
        ++_layoutRevision;
        return _layout;
    }
    // Glyph uvs point into the font's atlas, so another text that makes the atlas start over
    // outdates this layout though nothing of its own changed; hence the generation in the test.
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
        // With rich text off the whole string is one run in the base style, so markup is not
        // interpreted.
        runs.push_back(TextRun{DecodeUtf8(_text), base});
    }
    const int generation = font->AtlasGeneration();
    _layout = LayoutText(runs, *font, _settings);
    // Rasterising may have started the atlas over; lay out again on fresh uvs.
    if (font->AtlasGeneration() != generation) {
        _layout = LayoutText(runs, *font, _settings);
    }
    // Read after the last pass: the number from before a restart would make the next call lay out
    // again for nothing.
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

void UiText::BuildQuads(Font& font, glm::vec2 origin) {
    _quads.clear();
    // One quad over `low`..`high` (canvas units from the glyph's rectangle), leaning with italic glyphs.
    // `offset` moves the quad after it leans.
    auto add = [&](const PlacedGlyph& g, glm::vec2 low, glm::vec2 high, glm::vec4 uv, const Color& color,
                   glm::vec2 offset = glm::vec2(0.0f)) {
        float shearLow = 0.0f;
        float shearHigh = 0.0f;
        // The shift grows with the distance from the baseline, so a point on it stays put. An
        // outline's larger quad uses the glyph's own baseline and so leans along the same line.
        if (g.style.italic) {
            shearLow = kItalicShear * (low.y - g.baseline);
            shearHigh = kItalicShear * (high.y - g.baseline);
        }
        UiQuad& quad = _quads.emplace_back();
        const glm::vec2 at = origin + offset;
        quad.corners[0] = at + glm::vec2(low.x + shearLow, low.y);
        quad.corners[1] = at + glm::vec2(high.x + shearLow, low.y);
        quad.corners[2] = at + glm::vec2(high.x + shearHigh, high.y);
        quad.corners[3] = at + glm::vec2(low.x + shearHigh, high.y);
        // Corners run from the lower left counter-clockwise with y up; the low corners take uv.w
        // and the high ones uv.y.
        quad.uvs[0] = {uv.x, uv.w};
        quad.uvs[1] = {uv.z, uv.w};
        quad.uvs[2] = {uv.z, uv.y};
        quad.uvs[3] = {uv.x, uv.y};
        quad.color = color;
    };
    // The shadow: every glyph moved by the offset. Effects take each glyph's opacity.
    if (_shadowColor.a > 0.0f) {
        for (const PlacedGlyph& g : _layout.glyphs) {
            add(g, g.min, g.max, g.uv, _shadowColor.WithAlpha(_shadowColor.a * g.style.color.a),
                _shadowOffset);
        }
    }
    // The outline: each glyph's outline raster (the glyph moved the width in eight directions), one quad.
    if (_outlineWidth > 0.0f && _outlineColor.a > 0.0f) {
        for (const PlacedGlyph& g : _layout.glyphs) {
            // The width is in canvas units and the raster in pixels, so it is multiplied by the
            // glyph's scale.
            const Glyph& outline = font.GetOutlineGlyph(g.codePoint, g.pixelSize, _outlineWidth * g.scale);
            if (outline.size.x <= 0.0f) {
                continue;
            }
            // Half the extra size goes on each side: a raster 28 pixels wide at scale 2 is 14
            // units, so a glyph 10 units wide gets 2 units left and right.
            const glm::vec2 pad = (outline.size / g.scale - (g.max - g.min)) * 0.5f;
            add(g, g.min - pad, g.max + pad, outline.uv,
                _outlineColor.WithAlpha(_outlineColor.a * g.style.color.a));
        }
    }
    // The glyphs go in last, after the shadows and outlines of the whole text, so that no glyph's
    // effect covers a neighbour.
    for (const PlacedGlyph& g : _layout.glyphs) {
        add(g, g.min, g.max, g.uv, g.style.color);
    }
    _quadSource = CurrentQuadSource(origin);
    // The old corners came from the old quads; without the reset an unchanged opacity would keep
    // them in use.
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
            // The first corner kept sets both bounds. Growing them from zero would stretch the box
            // to the canvas origin.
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
    // This comes before Layout, which does not compare colours itself.
    if (GetColor() != _baseColor) {
        Invalidate();  // the base colour is part of the runs
    }
    Layout(rect.size, pixelsPerUnit);
    Font* font = _laidOutWith;
    if (font == nullptr) {
        return;
    }
    if (_quadSource != CurrentQuadSource(rect.min)) {
        const int generation = font->AtlasGeneration();
        BuildQuads(*font, rect.min);
        // Baking outlines may have started the atlas over: lay out again on fresh uvs.
        if (font->AtlasGeneration() != generation) {
            // Layout sees the changed generation and runs in full here instead of returning the
            // cached result.
            Layout(rect.size, pixelsPerUnit);
            BuildQuads(*font, rect.min);
        }
    }
    // An empty opacity differs from any number, so freshly built quads get their corners made even
    // when the opacity stayed the same.
    if (_cornersOpacity != out.Opacity()) {
        BuildCorners(out.Opacity());
    }
    out.AddCorners(_corners, _cornersLow, _cornersHigh, &font->Atlas());
}

void UiText::Describe(UiDrawnElement& element) const {
    element.kind = UiDrawnElement::Kind::Text;
    // This is the text of the last layout, so a new string shows up here after the next one.
    element.text = _layout.visibleText;
}

}  // namespace engine
