#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;
class GameObject;

// Objects and components marked by Destroy(), destroyed together at the end of the
// frame. OnDestroy handlers may destroy more; the queue runs until it is empty.
class DestroyQueue {
  public:
    void Add(GameObject& object);
    void Add(Component& component);
    void Flush();
    bool Empty() const { return _pending.empty(); }

  private:
    std::vector<Ref<Object>> _pending;
    std::vector<Ref<Object>> _flushing;
};

}  // namespace engine
