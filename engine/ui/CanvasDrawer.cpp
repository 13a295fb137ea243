#include "engine/ui/CanvasDrawer.h"

#include <optional>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectTransform.h"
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

class TreeWalk {
  public:
    TreeWalk(const CanvasDrawSettings& settings, UiDrawList* list) : _settings(settings), _list(list) {
        if (list != nullptr) {
            _geometry.emplace(*list, settings.clipTransform, settings.depthTest);
        }
    }

    void Visit(GameObject& object, const UiRect& parentRect, const glm::mat4& parentMatrix,
               float parentAlpha) {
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
            if (t.LocalScale() != glm::vec3(1.0f) || t.LocalRotation() != kIdentityRotation) {
                const glm::vec3 pivot(rect.PointAt(rt->Pivot()), 0.0f);
                matrix = matrix * glm::translate(glm::mat4(1.0f), pivot) * glm::mat4_cast(t.LocalRotation()) *
                         glm::scale(glm::mat4(1.0f), t.LocalScale()) *
                         glm::translate(glm::mat4(1.0f), -pivot);
            }
        }
        const float alpha = parentAlpha * GroupAlpha(object);
        if (_geometry && alpha > 0.0f) {
            for (Graphic* graphic : object.GetComponents<Graphic>()) {
                if (graphic->Enabled()) {
                    Draw(*graphic, object, rect, matrix, alpha);
                }
            }
        }
        const Transform& transform = object.GetTransform();
        for (size_t i = 0; i < transform.ChildCount(); ++i) {
            Visit(transform.GetChild(i).GetGameObject(), rect, matrix, alpha);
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
        const glm::mat4 toRecord = _settings.recordTransform * matrix;
        glm::vec2 low{1e30f};
        glm::vec2 high{-1e30f};
        for (glm::vec2 corner : {rect.min, rect.Max(), glm::vec2(rect.min.x, rect.Max().y),
                                 glm::vec2(rect.Max().x, rect.min.y)}) {
            const glm::vec2 p(toRecord * glm::vec4(corner, 0.0f, 1.0f));
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
        element.rect = {low.x, low.y, high.x - low.x, high.y - low.y};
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
    const Transform& transform = root.GetTransform();
    for (size_t i = 0; i < transform.ChildCount(); ++i) {
        walk.Visit(transform.GetChild(i).GetGameObject(), settings.root, glm::mat4(1.0f), alpha);
    }
}

}  // namespace engine
