#pragma once

#include "engine/core/Component.h"

namespace engine {

// The components a canvas looks at when it lays out and draws its tree. They
// name their kind, so the walk over every element each frame tells them apart
// with one type test per component instead of one per kind.
class UiPart : public Component {
  public:
    enum class Kind { RectTransform, Canvas, Graphic, OpacityGroup, RectMask, StackLayout };

    Kind PartKind() const { return _kind; }

  protected:
    explicit UiPart(Kind kind) : _kind(kind) {}

  private:
    Kind _kind;
};

}  // namespace engine
