#pragma once

#include <cstdint>

#include "engine/core/Layers.h"

namespace game {

// What the renderer takes from one of a follow camera's two cameras (the world camera
// and the interface camera that shares its view): field of view, clip distances and drawn
// layers.
struct CameraLens {
    // Race cameras draw 100 m far (with the fog ending there too): a split screen of four
    // views stays cheap and the fog hides the cut.
    static constexpr float c_raceFarClip = 100.0f;

    float fieldOfView = 60.0f;
    // The follow camera moves this out with its distance to the rider: another rider right beside
    // the camera is cut away instead of filling the view.
    float nearClip = 0.1f;
    float farClip = c_raceFarClip;
    std::uint32_t drawnLayers = 0;  // bit n: layer n is drawn

    // Layers are only ever added; an undefined layer (-1) adds nothing.
    void AddDrawnLayer(int layer) { drawnLayers |= engine::Layers::Bit(layer); }
    bool Draws(int layer) const { return (drawnLayers & engine::Layers::Bit(layer)) != 0; }
};

}  // namespace game
