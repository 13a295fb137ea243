#include "engine/ui/CanvasDrawer.h"

#include <optional>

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

float GroupAlpha(const GameObject& object) {
    float alpha = 1.0f;
    for (OpacityGroup* group : object.GetComponents<OpacityGroup>()) {
        if (group->Enabled()) {
            alpha *= group->Alpha();
        }
    }
    return alpha;
}

// The axis-aligned bounds of a rectangle after a matrix.
UiRect Bounds(const UiRect& rect, const glm::mat4& matrix) {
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
    const glm::vec2 high = glm::max(glm::min(a->Max(), b.Max()), low);
    return UiRect{low, high - low};
}

bool Overlaps(const UiRect& a, const UiRect& b) {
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
        // A canvas inside the tree is drawn on its own.
        if (!object.ActiveInHierarchy() || object.GetComponent<Canvas>() != nullptr) {
            return;
        }
        UiRect rect = parentRect;
        glm::mat4 matrix = parentMatrix;
        if (auto* rt = object.GetComponent<RectTransform>()) {
            rect = rt->Resolve(parentRect);
            rt->SetResolvedRect(rect);
            const Transform& t = object.GetTransform();
            const glm::vec3 move(t.LocalPosition().x, t.LocalPosition().y, 0.0f);
            if (t.LocalScale() != glm::vec3(1.0f) || t.LocalRotation() != kIdentityRotation ||
                move != glm::vec3(0.0f)) {
                const glm::vec3 pivot(rect.PointAt(rt->Pivot()), 0.0f);
                matrix = matrix * glm::translate(glm::mat4(1.0f), pivot + move) *
                         glm::mat4_cast(t.LocalRotation()) * glm::scale(glm::mat4(1.0f), t.LocalScale()) *
                         glm::translate(glm::mat4(1.0f), -pivot);
            }
        }
        const float alpha = parentAlpha * GroupAlpha(object);
        const UiRect drawn = Bounds(rect, matrix);
        const bool visible = !clip || Overlaps(*clip, drawn);
        if (_geometry && alpha > 0.0f && visible) {
            _geometry->SetClip(clip);
            for (Graphic* graphic : object.GetComponents<Graphic>()) {
                if (graphic->Enabled()) {
                    Draw(*graphic, object, rect, matrix, alpha);
                }
            }
        }
        if (auto* mask = object.GetComponent<RectMask>(); mask != nullptr && mask->Enabled()) {
            clip = Intersect(clip, drawn);
        }
        if (auto* stack = object.GetComponent<StackLayout>(); stack != nullptr && stack->Enabled()) {
            stack->Arrange(object);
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
        graphic.Describe(element);
        // The bounds of the turned and scaled rectangle.
        const UiRect bounds = Bounds(rect, _settings.recordTransform * matrix);
        element.rect = {bounds.min, bounds.size};
        _list->elements.push_back(std::move(element));
    }

    const CanvasDrawSettings& _settings;
    UiDrawList* _list;
    std::optional<UiGeometry> _geometry;
};

}  // namespace

void CanvasDrawer::Draw(Canvas& canvas, const CanvasDrawSettings& settings, UiDrawList* list) {
    GameObject& root = canvas.GetGameObject();
    if (!root.ActiveInHierarchy() || !canvas.Enabled()) {
        return;
    }
    TreeWalk walk(settings, list);
    // The canvas object itself is the root rectangle; its children lay out in it.
    const float alpha = GroupAlpha(root);
    if (auto* rt = root.GetComponent<RectTransform>()) {
        rt->SetResolvedRect(settings.root);
    }
    if (auto* stack = root.GetComponent<StackLayout>(); stack != nullptr && stack->Enabled()) {
        stack->Arrange(root);
    }
    const Transform& transform = root.GetTransform();
    for (size_t i = 0; i < transform.ChildCount(); ++i) {
        walk.Visit(transform.GetChild(i).GetGameObject(), settings.root, glm::mat4(1.0f), alpha,
                   std::nullopt);
    }
}

}  // namespace engine
