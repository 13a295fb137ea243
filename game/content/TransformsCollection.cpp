/*
 * Finds anchors by name through a table built on the first lookup and rebuilt after Add marks it
 * stale.
 */
#include "game/content/TransformsCollection.h"

namespace game {

void TransformsCollection::BuildTable() {
    _transformsTable.clear();
    // Last to first: with a repeated name the first entry wins.
    for (auto it = transforms.rbegin(); it != transforms.rend(); ++it) {
        _transformsTable[it->name] = it->transform;
    }
    _built = true;
}

void TransformsCollection::Add(std::string name, engine::Transform& transform) {
    transforms.push_back({std::move(name), &transform});
    _built = false;
}

bool TransformsCollection::TryGetTransfom(const std::string& name, engine::Transform*& t) {
    if (!_built) {
        BuildTable();
    }
    auto found = _transformsTable.find(name);
    // An entry whose transform reference is empty counts as missing; t then gets this object's own
    // transform, so it is set either way.
    if (found != _transformsTable.end() && found->second) {
        t = found->second.Get();
        return true;
    }
    t = &GetTransform();
    return false;
}

}  // namespace game
