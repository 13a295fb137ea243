#pragma once

#include "engine/ui/UiPart.h"

namespace engine {

class GameObject;

// Places its object's active children (those with a RectTransform) one after
// another from the top-left corner of its rectangle: rows of a board, entries
// of a list. Each child keeps its size along the stack; across it, it keeps its
// size or, with stretchAcross, fills the stack less the padding. Arranged on
// every layout pass, so children added, removed or hidden close up.
class StackLayout : public UiPart {
  public:
    StackLayout() : UiPart(Kind::StackLayout) {}
    enum class Direction { TopToBottom, LeftToRight };

    Direction direction = Direction::TopToBottom;
    float spacing = 0.0f;
    float padding = 0.0f;
    bool stretchAcross = false;

    // Sets the children's anchors, pivots and positions.
    void Arrange(GameObject& object) const;
};

}  // namespace engine
