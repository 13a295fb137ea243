#pragma once

#include "engine/core/MathTypes.h"
#include "game/rider/config/PlayerControllerConfig.h"

namespace engine {
class BoxCollider;
}

namespace game {

// The vertical plane through a rail's centre line: its normal is the rail box's forward axis
// (across the rail), the rail runs along the plane. A rider on or above the rail is pulled
// toward it.
struct RailPlane {
    engine::Vec3 normal{0.0f};  // zero: no rail
    engine::Vec3 point{0.0f};
    engine::Vec3 initialPoint{0.0f};  // the rail's centre (the plane is shifted from there by the balance)
    float thickness = 0.0f;           // the rail's depth across

    bool Valid() const { return normal != engine::Vec3(0.0f); }
    void Clear() { *this = RailPlane{}; }

    // Takes plane, centre and depth from a rail box.
    void RefreshFrom(const engine::BoxCollider& box);

    // Moves the plane across the rail by the balance: a lost balance pushes the rider toward the
    // side it leans to (a rail thinner than 0.1 never shifts).
    void ShiftByBalance(float balance, bool goofy);

    float Distance(const engine::Vec3& position) const;

    // The push with its part along the rail kept and its part across it replaced by a pull
    // toward the plane, strongest at railAssistWidth away.
    engine::Vec3 Pull(const PlayerControllerConfig& config, const engine::Vec3& push,
                      const engine::Vec3& position) const;
};

}  // namespace game
