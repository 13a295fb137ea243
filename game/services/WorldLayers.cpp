/*
 * Maps a player to private layer numbers, which are found by name and kept in one process-wide
 * cache. The getters and the mask all go through Numbers, which reads the layer table again until
 * all eight names resolve. EnsureDefined fills the table and then drops the cache; code that
 * changes the table by other means has to call ForgetLayerNumbers, or numbers already cached stay
 * in use.
 */
#include "game/services/WorldLayers.h"

#include <string>
#include <utility>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"

namespace game {

namespace {

struct LayerNumbers {
    std::array<int, 8> numbers{-1, -1, -1, -1, -1, -1, -1, -1};  // four world, then four interface
    bool ready = false;
    bool reported = false;
};

LayerNumbers& Cache() {
    static LayerNumbers cache;
    return cache;
}

}  // namespace

int WorldLayers::SeatIndex(int playerId) {
    // Seat 0 and every id outside 0..3 give index 0, so the result can index the arrays without a
    // further check.
    return playerId >= 1 && playerId <= 3 ? playerId : 0;
}

const std::array<int, 8>& WorldLayers::Numbers() {
    LayerNumbers& cache = Cache();
    if (cache.ready) {
        return cache.numbers;
    }
    // Until every layer exists the lookup is repeated, so a call made before the layer
    // table was set up does not stick.
    bool complete = true;
    std::string missing;
    for (size_t k = 0; k < cache.numbers.size(); ++k) {
        // World layers take places 0..3 and interface layers 4..7, the offset GetWorldUILayer
        // adds: seat 2 reads places 2 and 6.
        std::string_view name = k < 4 ? c_worldLayerNames[k] : c_worldUILayerNames[k - 4];
        cache.numbers[k] = engine::Layers::NameToLayer(name);
        if (cache.numbers[k] < 0) {
            complete = false;
            missing += (missing.empty() ? "" : ", ") + std::string(name);
        }
    }
    cache.ready = complete;
    // The lookup may fail on many calls in a row, so the error is logged once until the cache is
    // reset.
    if (!complete && !cache.reported) {
        cache.reported = true;
        engine::Log::Error("Player world layers are not defined: " + missing);
    }
    return cache.numbers;
}

int WorldLayers::GetWorldLayer(int playerId) {
    return Numbers()[static_cast<size_t>(SeatIndex(playerId))];
}

int WorldLayers::GetWorldUILayer(int playerId) {
    return Numbers()[static_cast<size_t>(SeatIndex(playerId) + 4)];
}

int WorldLayers::GetWorldLayer(const IPlayerSeat* player) {
    return GetWorldLayer(player != nullptr ? player->PlayerId() : -1);
}

int WorldLayers::GetWorldUILayer(const IPlayerSeat* player) {
    return GetWorldUILayer(player != nullptr ? player->PlayerId() : -1);
}

std::uint32_t WorldLayers::PrivateLayersMask() {
    std::uint32_t mask = 0;
    for (int layer : Numbers()) {
        mask |= engine::Layers::Bit(layer);
    }
    return mask;
}

void WorldLayers::EnsureDefined() {
    for (int i = 0; i < 4; ++i) {
        const std::pair<std::string_view, int> layers[2] = {
            {c_worldLayerNames[static_cast<size_t>(i)], c_defaultFirstWorldLayer + i},
            {c_worldUILayerNames[static_cast<size_t>(i)], c_defaultFirstWorldUILayer + i}};
        for (const auto& [name, slot] : layers) {
            // A name that is already in the table keeps its slot, even when that is not the
            // default one.
            if (engine::Layers::NameToLayer(name) >= 0) {
                continue;
            }
            if (!engine::Layers::Name(slot).empty()) {
                engine::Log::Error("Layer " + std::to_string(slot) + " is \"" + engine::Layers::Name(slot) +
                                   "\"; \"" + std::string(name) + "\" is left undefined.");
                continue;
            }
            engine::Layers::SetName(slot, std::string(name));
        }
    }
    // Numbers cached before this call may still hold -1 for layers just named; the reset also lets
    // a missing layer be reported again.
    ForgetLayerNumbers();
}

void WorldLayers::ForgetLayerNumbers() {
    Cache() = LayerNumbers{};
}

}  // namespace game
