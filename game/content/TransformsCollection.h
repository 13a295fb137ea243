#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

// Named anchors of a scene (spawn points, finish point, podium places, model parts).
class TransformsCollection : public engine::Component {
  public:
    struct Entry {
        std::string name;
        engine::Ref<engine::Transform> transform;
    };

    // Set before the first lookup (data files, scene builders), or through Add.
    std::vector<Entry> transforms;

    // Appends an anchor (a repeated name keeps the first entry).
    void Add(std::string name, engine::Transform& transform);

    // True and the named anchor; or false and the collection's own transform, so a
    // caller that ignores the answer still gets a usable position.
    bool TryGetTransfom(const std::string& name, engine::Transform*& t);

  private:
    void BuildTable();

    std::map<std::string, engine::Ref<engine::Transform>, std::less<>> _transformsTable;
    bool _built = false;
};

}  // namespace game
