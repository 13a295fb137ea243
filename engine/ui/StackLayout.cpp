/*
 * Stacks active children by rewriting their anchors, pivot, position and size, with a running
 * offset that starts at the padding. Each child's stored size along the stack moves the offset on,
 * and skipped children add neither size nor spacing.
 */
#include "engine/ui/StackLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void StackLayout::Arrange(GameObject& object) const {
    const Transform& transform = object.GetTransform();
    const bool down = direction == Direction::TopToBottom;
    float offset = padding;
    for (size_t i = 0; i < transform.ChildCount(); ++i) {
        GameObject& child = transform.GetChild(i).GetGameObject();
        auto* rt = child.GetComponent<RectTransform>();
        if (rt == nullptr || !child.ActiveSelf()) {
            continue;
        }
        glm::vec2 size = rt->SizeDelta();
        if (down) {
            rt->SetAnchors({0.0f, 1.0f}, {stretchAcross ? 1.0f : 0.0f, 1.0f});
            if (stretchAcross) {
                // Size adds to the anchor span, so a 200 wide parent with padding 10 gives a width
                // of 180.
                size.x = -2.0f * padding;
            }
            rt->SetPivot({0.0f, 1.0f});
            // Negative because y points up: with padding 10, spacing 5 and a first height of 40,
            // the tops lie at -10 and -55.
            rt->SetAnchoredPosition({padding, -offset});
            offset += size.y + spacing;
        } else {
            rt->SetAnchors({0.0f, stretchAcross ? 0.0f : 1.0f}, {0.0f, 1.0f});
            if (stretchAcross) {
                size.y = -2.0f * padding;
            }
            rt->SetPivot({0.0f, 1.0f});
            rt->SetAnchoredPosition({offset, stretchAcross ? 0.0f : -padding});
            offset += size.x + spacing;
        }
        rt->SetSizeDelta(size);
    }
}

}  // namespace engine
