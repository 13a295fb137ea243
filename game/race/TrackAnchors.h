#pragma once

#include <string>

#include "engine/core/MathTypes.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

// The named anchors of the loaded track (MapManager's TransformsCollection), as the
// racing modes look them up.
namespace TrackAnchors {

// The anchor, or null (no map manager, no collection, no such name).
engine::Transform* Find(const std::string& name);
// Where the anchor stands; the collection's own place when the name is missing, the
// origin without a collection.
engine::Vec3 PositionOrCollection(const std::string& name);
// "SpawnPoint_{slot}".
std::string SpawnPointName(int slot);

}  // namespace TrackAnchors

}  // namespace game
