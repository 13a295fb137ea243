#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

class Font;

// A text in its rectangle: rich text (see RichText.h) unless switched off,
// aligned, wrapped and cut as set. The layout is kept until the text, its
// settings, its colour, its rectangle or the canvas scale change, and the glyph
// quads made from it (with their shadow and outline, one quad each per glyph) until the layout,
// the rectangle's place or the shadow and outline change; setting a value it
// already has changes nothing. Moving, turning and fading the element reuse them.
class UiText : public Graphic {
  public:
    const std::string& Text() const { return _text; }
    void SetText(std::string text);
    Font* GetFont() const { return _font; }
    // None: the fallback font (SetFallbackFont), usually the game's default.
    void SetFont(Font* font);
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size);
    bool RichText() const { return _richText; }
    void SetRichText(bool on);
    void SetAlignment(HorizontalAlign horizontal, VerticalAlign vertical);
    void SetHorizontalAlign(HorizontalAlign horizontal) { SetAlignment(horizontal, _settings.vertical); }
    void SetVerticalAlign(VerticalAlign vertical) { SetAlignment(_settings.horizontal, vertical); }
    void SetWrap(bool wrap);
    void SetOverflow(TextOverflow overflow);
    void SetLineSpacing(float spacing);
    // Readability over a busy picture: an outline of that width (canvas units)
    // and a drop shadow moved by the offset, each drawn when its colour is not
    // clear. Their opacity follows each glyph's own.
    void SetOutline(const Color& color, float width) {
        _outlineColor = color;
        _outlineWidth = std::isfinite(width) ? std::max(width, 0.0f) : 0.0f;
    }
    const Color& OutlineColor() const { return _outlineColor; }
    float OutlineWidth() const { return _outlineWidth; }
    const Color& ShadowColor() const { return _shadowColor; }
    glm::vec2 ShadowOffset() const { return _shadowOffset; }
    void SetShadow(const Color& color, glm::vec2 offset) {
        _shadowColor = color;
        _shadowOffset = offset;
    }

    // The font texts without a font of their own use; set by the game at start.
    static void SetFallbackFont(Font* font);
    static Font* FallbackFont();

    // The layout at the given rectangle size and scale (cached).
    const TextLayoutResult& Layout(glm::vec2 size, float pixelsPerUnit);

    void Populate(UiGeometry& out, const UiRect& rect, float pixelsPerUnit) override;
    void Describe(UiDrawnElement& element) const override;

  private:
    void Invalidate() { _dirty = true; }
    // What the cached quads were made from.
    struct QuadSource {
        uint64_t layout = 0;
        glm::vec2 origin{0.0f};
        Color shadowColor;
        glm::vec2 shadowOffset{0.0f};
        Color outlineColor;
        float outlineWidth = 0.0f;
        bool operator==(const QuadSource&) const = default;
    };
    QuadSource CurrentQuadSource(glm::vec2 origin) const;
    void BuildQuads(Font& font, glm::vec2 origin);
    // The quads' corners at that opacity, clear ones left out.
    void BuildCorners(float opacity);

    std::string _text;
    Font* _font = nullptr;
    float _fontSize = 32.0f;
    bool _richText = true;
    TextLayoutSettings _settings;
    bool _dirty = true;
    int _atlasGeneration = -1;
    Font* _laidOutWith = nullptr;
    Color _baseColor = Color::White();
    Color _outlineColor = Color::Clear();
    float _outlineWidth = 0.0f;
    Color _shadowColor = Color::Clear();
    glm::vec2 _shadowOffset{2.0f, -2.0f};
    TextLayoutResult _layout;
    uint64_t _layoutRevision = 0;  // counts layouts, so the quads know theirs
    std::vector<UiQuad> _quads;
    std::optional<QuadSource> _quadSource;
    std::vector<UiVertex> _corners;
    glm::vec2 _cornersLow{0.0f};  // the corners' bounds
    glm::vec2 _cornersHigh{0.0f};
    std::optional<float> _cornersOpacity;  // none: made from older quads
};

}  // namespace engine
