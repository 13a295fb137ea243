#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class PrizePodiumPlace;

// One winner's stage of the prize ceremony as the prizes scene builds it: the spot
// where prizes appear, a camera and an interface camera for the player's region, the
// player's name, the prize counter, the prize's message, a track card, the continue
// prompt, the black panel that fills and empties between prizes, and confetti.
struct PrizeStage {
    // A new stage under `parent`, inactive until the ceremony shows it.
    static PrizePodiumPlace* Build(engine::GameObject& parent);
};

}  // namespace game
