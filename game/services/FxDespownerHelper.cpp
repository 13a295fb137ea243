/*
 * Runs a pooled effect from its activation to its return to the pool. Emitters finds the emitters
 * once and notes their start colours; OnEnable puts those colours back and starts the first
 * emitter; Update waits until none is alive and hands the object to PooledDespawn.
 */
#include "game/services/FxDespownerHelper.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleEmitter.h"
#include "game/services/PoolsManager.h"

namespace game {

const std::vector<engine::ParticleEmitter*>& FxDespownerHelper::Emitters() {
    if (_searched) {
        return _emitters;
    }
    // Set before the search, so an object without an emitter is not searched again on every call.
    _searched = true;
    engine::ParticleEmitter* root = pSystem ? pSystem.Get() : GetComponent<engine::ParticleEmitter>();
    if (root == nullptr) {
        return _emitters;
    }
    _emitters = root->GetGameObject().GetComponentsInChildren<engine::ParticleEmitter>(true);
    // The root must be in the list, or it would be neither tinted nor waited for.
    if (std::find(_emitters.begin(), _emitters.end(), root) == _emitters.end()) {
        _emitters.insert(_emitters.begin(), root);
    }
    for (const engine::ParticleEmitter* emitter : _emitters) {
        _templateColors.push_back(emitter->StartColor());
    }
    return _emitters;
}

void FxDespownerHelper::Awake() {
    Emitters();
}

void FxDespownerHelper::OnEnable() {
    const std::vector<engine::ParticleEmitter*>& emitters = Emitters();
    for (std::size_t i = 0; i < emitters.size() && i < _templateColors.size(); ++i) {
        // Undoes a tint that SetFxColor left on the copy in its last use.
        emitters[i]->SetStartColor(_templateColors[i]);
    }
    if (!emitters.empty()) {
        emitters.front()->Clear();
        emitters.front()->Play();
    }
    _playing = !emitters.empty();
}

void FxDespownerHelper::SetFxColor(const engine::Color& color) {
    for (engine::ParticleEmitter* emitter : Emitters()) {
        emitter->SetStartColor(color);
    }
}

void FxDespownerHelper::Update(float /*dt*/) {
    if (!_playing) {
        return;
    }
    const std::vector<engine::ParticleEmitter*>& emitters = Emitters();
    if (std::none_of(emitters.begin(), emitters.end(),
                     [](const engine::ParticleEmitter* e) { return e->IsAlive(); })) {
        // Cleared first, so one activation gives the copy back once.
        _playing = false;
        PooledDespawn(&GetGameObject());
    }
}

}  // namespace game
