/*
 * Walks a canvas's objects depth first and hands rectangle, matrix, opacity and clip down by
 * value, so what one subtree changes does not leak into its siblings. Each visit gathers the
 * object's UI components, resolves its rectangle, draws its graphics, then arranges its stack and
 * descends. The geometry builder exists only when a draw list is given; without one the same walk
 * just stores resolved rectangles.
 */
#include "engine/ui/CanvasDrawer.h"

#include <optional>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StackLayout.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

namespace {

// The canvas parts of one object, found in one pass over its components.
struct ObjectParts {
    bool canvas = false;  // a canvas of its own (enabled or not)
    RectTransform* rect = nullptr;
    float alpha = 1.0f;  // its enabled opacity groups multiplied
    RectMask* mask = nullptr;
    StackLayout* stack = nullptr;
};

// `graphics` (when given) gets the object's graphics in component order.
ObjectParts PartsOf(const GameObject& object, std::vector<Graphic*>* graphics) {
    ObjectParts parts;
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        auto* part = dynamic_cast<UiPart*>(&object.GetComponentAt(i));
        if (part == nullptr) {
            continue;
        }
        switch (part->PartKind()) {
            case UiPart::Kind::Canvas:
                parts.canvas = true;
                break;
            case UiPart::Kind::RectTransform:
                // The first component of this kind wins; later ones on the same object are
                // ignored, as for masks and stacks.
                if (parts.rect == nullptr) {
                    parts.rect = static_cast<RectTransform*>(part);
                }
                break;
            case UiPart::Kind::OpacityGroup:
                // Two enabled groups of 0.5 on one object give 0.25; a disabled group counts as 1.
                if (part->Enabled()) {
                    parts.alpha *= static_cast<OpacityGroup*>(part)->Alpha();
                }
                break;
            case UiPart::Kind::RectMask:
                if (parts.mask == nullptr) {
                    parts.mask = static_cast<RectMask*>(part);
                }
                break;
            case UiPart::Kind::StackLayout:
                if (parts.stack == nullptr) {
                    parts.stack = static_cast<StackLayout*>(part);
                }
                break;
            case UiPart::Kind::Graphic:
                if (graphics != nullptr) {
                    graphics->push_back(static_cast<Graphic*>(part));
                }
                break;
        }
    }
    return parts;
}

// The axis-aligned bounds of a rectangle after a matrix.
UiRect Bounds(const UiRect& rect, const glm::mat4& matrix) {
    // Starting inverted lets the first corner set both ends. All four corners are tested because
    // after a rotation any of them can be the extreme one.
    glm::vec2 low{1e30f};
    glm::vec2 high{-1e30f};
    for (glm::vec2 corner :
         {rect.min, rect.Max(), glm::vec2(rect.min.x, rect.Max().y), glm::vec2(rect.Max().x, rect.min.y)}) {
        const glm::vec2 p(matrix * glm::vec4(corner, 0.0f, 1.0f));
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    return UiRect{low, high - low};
}

std::optional<UiRect> Intersect(const std::optional<UiRect>& a, const UiRect& b) {
    if (!a) {
        return b;
    }
    const glm::vec2 low = glm::max(a->min, b.min);
    // Raising the upper corner to the lower one turns a disjoint pair into an empty rectangle
    // instead of one with negative size: spans 0..10 and 20..30 give low 20, high 20, size 0.
    const glm::vec2 high = glm::max(glm::min(a->Max(), b.Max()), low);
    return UiRect{low, high - low};
}

bool Overlaps(const UiRect& a, const UiRect& b) {
    // The comparisons are strict, so rectangles that merely share an edge do not overlap.
    return a.min.x < b.Max().x && b.min.x < a.Max().x && a.min.y < b.Max().y && b.min.y < a.Max().y;
}

class TreeWalk {
  public:
    TreeWalk(const CanvasDrawSettings& settings, UiDrawList* list) : _settings(settings), _list(list) {
        if (list != nullptr) {
            _geometry.emplace(*list, settings.clipTransform, settings.depthTest);
        }
    }

    void Visit(GameObject& object, const UiRect& parentRect, const glm::mat4& parentMatrix, float parentAlpha,
               std::optional<UiRect> clip) {
        // Returning here drops the whole subtree, so this walk leaves the rectangles below it as
        // they were.
        if (!object.ActiveInHierarchy()) {
            return;
        }
        // The recursion reuses this one buffer, and a child's visit overwrites it. Anything that
        // needs this object's graphics must run before the child loop.
        _graphics.clear();
        const ObjectParts parts = PartsOf(object, &_graphics);
        // A canvas inside the tree is drawn on its own.
        if (parts.canvas) {
            return;
        }
        // An object without a RectTransform passes its parent's rectangle and matrix through
        // unchanged, and its graphics fill that rectangle.
        UiRect rect = parentRect;
        glm::mat4 matrix = parentMatrix;
        if (RectTransform* rt = parts.rect) {
            rect = rt->Resolve(parentRect);
            // Stored before the opacity and clip tests, so hidden elements get a current rectangle
            // too.
            rt->SetResolvedRect(rect);
            const Transform& t = object.GetTransform();
            const glm::vec3 move(t.LocalPosition().x, t.LocalPosition().y, 0.0f);
            if (t.LocalScale() != glm::vec3(1.0f) || t.LocalRotation() != kIdentityRotation ||
                move != glm::vec3(0.0f)) {
                const glm::vec3 pivot(rect.PointAt(rt->Pivot()), 0.0f);
                // Read from right to left: bring the pivot to the origin, scale, rotate, then put
                // it back with the local offset. With pivot (50, 20), scale 2 and no offset, the
                // point (60, 20) becomes (10, 0), then (20, 0), then (70, 20). The parent's matrix
                // applies last.
                matrix = matrix * glm::translate(glm::mat4(1.0f), pivot + move) *
                         glm::mat4_cast(t.LocalRotation()) * glm::scale(glm::mat4(1.0f), t.LocalScale()) *
                         glm::translate(glm::mat4(1.0f), -pivot);
            }
        }
        const float alpha = parentAlpha * parts.alpha;
        const UiRect drawn = Bounds(rect, matrix);
        const bool visible = !clip || Overlaps(*clip, drawn);
        // Only drawing is skipped here. The walk goes on, because children may lie outside this
        // rectangle and still need their layout.
        if (_geometry && alpha > 0.0f && visible) {
            _geometry->SetClip(clip);
            for (Graphic* graphic : _graphics) {
                if (graphic->Enabled()) {
                    Draw(*graphic, object, rect, matrix, alpha);
                }
            }
        }
        // Narrowing the clip after drawing means a mask cuts its descendants but not its own
        // object's graphics. A rotated mask clips by its axis-aligned bounds.
        if (parts.mask != nullptr && parts.mask->Enabled()) {
            clip = Intersect(clip, drawn);
        }
        // Runs once this object's rectangle is stored and before the children resolve theirs, so
        // whatever it changes on them takes effect in this same walk.
        if (parts.stack != nullptr && parts.stack->Enabled()) {
            parts.stack->Arrange(object);
        }
        const Transform& transform = object.GetTransform();
        for (size_t i = 0; i < transform.ChildCount(); ++i) {
            Visit(transform.GetChild(i).GetGameObject(), rect, matrix, alpha, clip);
        }
    }

  private:
    void Draw(Graphic& graphic, GameObject& object, const UiRect& rect, const glm::mat4& matrix,
              float alpha) {
        _geometry->SetElement(matrix, alpha);
        graphic.Populate(*_geometry, rect, _settings.pixelsPerUnit);
        UiDrawnElement element;
        element.name = object.Name();
        const Color c = graphic.GetColor();
        element.color = {c.r, c.g, c.b, c.a * alpha};
        // Called after name and colour are set, so a graphic can amend those, while the rectangle
        // is written afterwards from the bounds.
        graphic.Describe(element);
        // The bounds of the turned and scaled rectangle.
        const UiRect bounds = Bounds(rect, _settings.recordTransform * matrix);
        element.rect = {bounds.min, bounds.size};
        _list->elements.push_back(std::move(element));
    }

    const CanvasDrawSettings& _settings;
    UiDrawList* _list;
    // Empty in a layout-only walk. Visit tests it before drawing, which is why Draw can use it and
    // the list without a check.
    std::optional<UiGeometry> _geometry;
    std::vector<Graphic*> _graphics;  // the visited object's, drawn before its children are visited
};

}  // namespace

void CanvasDrawer::Draw(Canvas& canvas, const CanvasDrawSettings& settings, UiDrawList* list) {
    GameObject& root = canvas.GetGameObject();
    if (!root.ActiveInHierarchy() || !canvas.Enabled()) {
        return;
    }
    TreeWalk walk(settings, list);
    // The canvas object itself is the root rectangle; its children lay out in it.
    const ObjectParts parts = PartsOf(root, nullptr);
    // The root is handled here because Visit would return on finding its canvas component. Its
    // opacity groups seed the children's alpha, but its own graphics, mask and local transform
    // play no part in the walk.
    if (parts.rect != nullptr) {
        parts.rect->SetResolvedRect(settings.root);
    }
    if (parts.stack != nullptr && parts.stack->Enabled()) {
        parts.stack->Arrange(root);
    }
    const Transform& transform = root.GetTransform();
    for (size_t i = 0; i < transform.ChildCount(); ++i) {
        walk.Visit(transform.GetChild(i).GetGameObject(), settings.root, glm::mat4(1.0f), parts.alpha,
                   std::nullopt);
    }
}

}  // namespace engine
