#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace game {

// A player as the private layers see one: its seat while playing (0..3), else -1.
// The game's player record (AirPlayer) is one.
class IPlayerSeat {
  public:
    virtual ~IPlayerSeat() = default;
    virtual int PlayerId() const = 0;
};

// The per-player private layers: each player's camera draws the shared world plus
// "PlayerNWorld" (objects only that player sees: an attached box, a lap sign) and
// "PlayerNWorldUI" (world-space interface: the trick ring, name plates).
// Players are named by seat id (0..3); any other id, or -1 for "no player" or "not
// playing", gets the first player's layers.
class WorldLayers {
  public:
    static constexpr std::array<std::string_view, 4> c_worldLayerNames = {"Player1World", "Player2World",
                                                                          "Player3World", "Player4World"};
    static constexpr std::array<std::string_view, 4> c_worldUILayerNames = {
        "Player1WorldUI", "Player2WorldUI", "Player3WorldUI", "Player4WorldUI"};

    // The layer numbers; -1 while the layer is not defined in the layer table (logged).
    static int GetWorldLayer(int playerId);
    static int GetWorldUILayer(int playerId);
    // The layers of a player's seat while playing; the first player's for none or a
    // player not playing.
    static int GetWorldLayer(const IPlayerSeat* player);
    static int GetWorldUILayer(const IPlayerSeat* player);
    // All eight private layers as a mask (the shared world is everything else).
    static std::uint32_t PrivateLayersMask();

    // Where the layers go when the game's layer table does not name them yet.
    static constexpr int c_defaultFirstWorldLayer = 20;    // 20..23
    static constexpr int c_defaultFirstWorldUILayer = 24;  // 24..27
    // Names every private layer that is not named yet in its default slot (start-up).
    // A default slot already holding another name is left alone (logged).
    static void EnsureDefined();

    // The numbers are looked up by name once all eight exist; call after the layer
    // table changed (tests, a new project setup).
    static void ForgetLayerNumbers();

  private:
    static int SeatIndex(int playerId);
    static const std::array<int, 8>& Numbers();
};

}  // namespace game
