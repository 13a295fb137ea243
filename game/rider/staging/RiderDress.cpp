/*
 * Passes a rider's board and colour choices to its RiderLooks and answers which objects show them.
 * The overrides and look-ups call Bind before they use the looks, so a model swapped in later is
 * picked up without a set-up call. The overrides return false, leaving board and colour as they
 * were, when something they need is absent.
 */
#include "game/rider/staging/RiderDress.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/TransformsCollection.h"
#include "game/core/GameManager.h"
#include "game/rider/staging/RiderLooks.h"

namespace game {

RiderDress::RiderDress(const engine::Component& rider)
    : _rider(rider), _looks(std::make_unique<RiderLooks>()) {}
// Defined here because the header only declares RiderLooks, and unique_ptr needs the full type to
// delete it.
RiderDress::~RiderDress() = default;

const RiderLooks& RiderDress::Looks() const {
    Bind();
    return *_looks;
}

void RiderDress::Bind() const {
    auto* parts = _rider.GetGameObject().GetComponentInChildren<TransformsCollection>(true);
    // _bound tells a first call from a repeat: without it, a rider with no collection would match
    // the null _parts and never be bound.
    if (_bound && parts == _parts.Get()) {
        return;
    }
    _looks->Bind(parts, _rider.GetTransform());
    _parts = parts;
    _bound = true;
}

bool RiderDress::OverrideBoard(int boardIdx, float ditherAlpha) {
    const GameManager* game = GameManager::Of(_rider);
    if (_character == nullptr || game == nullptr || game->Services().boards == nullptr) {
        return false;
    }
    Bind();
    if (_looks->OriginalBoardRenderer() == nullptr) {
        return false;
    }
    // The shipped boards are drawn by the rider's own model; boards with a model template of
    // their own need a template lookup, which the content catalogue does not offer yet.
    _looks->OverrideBoard(_character, &game->Boards(), boardIdx, ditherAlpha, {});
    return true;
}

bool RiderDress::OverrideColor(int colorIdx, float ditherAlpha) {
    // The manager is only checked for; the colours come from the character.
    if (_character == nullptr || GameManager::Of(_rider) == nullptr) {
        return false;
    }
    Bind();
    if (_looks->OriginalBodyRenderer() == nullptr) {
        return false;
    }
    _looks->OverrideColor(_character, colorIdx, ditherAlpha);
    return true;
}

engine::GameObject* RiderDress::CurrentBoard() const {
    Bind();
    if (engine::GameObject* added = _looks->BoardOverride()) {
        return added;
    }
    engine::MeshRenderer* board = _looks->OriginalBoardRenderer();
    return board != nullptr ? &board->GetGameObject() : nullptr;
}

engine::GameObject* RiderDress::Body() const {
    Bind();
    engine::MeshRenderer* body = _looks->OriginalBodyRenderer();
    return body != nullptr ? &body->GetGameObject() : nullptr;
}

}  // namespace game
