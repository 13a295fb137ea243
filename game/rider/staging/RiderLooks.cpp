/*
 * Puts a chosen board and colour on a rider's model. Bind must run first, since both overrides
 * give up without the renderers it finds. OverrideBoard either shows the model's own board or
 * hides it and adds a board built from a template, keeping _currentBoardRenderer on whichever is
 * visible. OverrideColor records the colour entry and applies only the dither to the body; both
 * share ApplyDither.
 */
#include "game/rider/staging/RiderLooks.h"

#include <algorithm>
#include <memory>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathOps.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/TransformsCollection.h"

namespace game {

namespace {

// The board name is looked up twice: in the rider's own parts and in those of an added board.
constexpr const char* c_bodyPart = "BodyRenderer";
constexpr const char* c_boardPart = "BoardRenderer";

// The named part of a collection, or null (the collection's own fallback is not a part).
engine::Transform* Part(TransformsCollection* parts, const char* name) {
    engine::Transform* found = nullptr;
    return parts != nullptr && parts->TryGetTransfom(name, found) ? found : nullptr;
}

// Passes null through, so a missing part and a part without a renderer look the same to callers.
engine::MeshRenderer* RendererOf(engine::Transform* part) {
    return part != nullptr ? part->GetGameObject().GetComponent<engine::MeshRenderer>() : nullptr;
}

// An index into a list of `size` entries; out-of-range indices (old or corrupt selections) take the nearest.
int Clamped(int index, int size, const char* what) {
    // Needs at least one entry, since clamp is undefined when the upper bound is below the lower;
    // callers return early on empty lists. With 5 entries, index 7 gives 4 and -2 gives 0.
    const int clamped = std::clamp(index, 0, size - 1);
    if (clamped != index) {
        engine::Log::Warning(std::string("no ") + what + " " + std::to_string(index) + ": showing " + what +
                             " " + std::to_string(clamped));
    }
    return clamped;
}

}  // namespace

std::optional<float> RiderLooks::DitherAlpha(float ditherAlpha) {
    if (ditherAlpha == -1.0f) {
        return std::nullopt;
    }
    // For example 0.8 becomes 0.4, while 1 stays 1 and 1.5 is cut to 1. A negative other than -1
    // ends at 0.
    return engine::MathOps::Clamp01(ditherAlpha < 1.0f ? ditherAlpha * 0.5f : ditherAlpha);
}

void RiderLooks::ApplyDither(engine::MeshRenderer& renderer, float ditherAlpha) {
    const std::optional<float> alpha = DitherAlpha(ditherAlpha);
    if (!alpha) {
        return;
    }
    const engine::MaterialPtr& shared = renderer.GetMaterial();
    // Copies whatever material the renderer has now, so its other settings survive; a renderer
    // without one gets a new material.
    auto own = shared ? std::make_shared<engine::Material>(*shared) : std::make_shared<engine::Material>();
    own->EnableKeyword(engine::MaterialNames::DitherOn);
    own->SetFloat(engine::MaterialNames::Alpha, *alpha);
    renderer.SetMaterial(std::move(own));
}

void RiderLooks::Bind(TransformsCollection* parts, engine::Transform& rider) {
    _rider = &rider;
    _boardPart = Part(parts, c_boardPart);
    _originalBoardRenderer = RendererOf(_boardPart.Get());
    _originalBodyRenderer = RendererOf(Part(parts, c_bodyPart));
    _currentBoardRenderer = _originalBoardRenderer;
}

void RiderLooks::OverrideBoard(const SelectableCharactersConfig::CharacterData* character,
                               const SelectableBoardsConfig* boards, int boardIdx, float ditherAlpha,
                               const TemplateLookup& templates) {
    engine::MeshRenderer* original = _originalBoardRenderer.Get();
    // The model's own renderer is needed even for an added board, because it is what gets hidden
    // or brought back. Returning here leaves the board shown so far untouched.
    if (character == nullptr || boards == nullptr || boards->Size() == 0 || original == nullptr) {
        return;
    }
    // An earlier added board goes first, whatever is chosen next, so two never sit on the rider
    // together.
    if (_boardOverride) {
        engine::Destroy(_boardOverride.Get());
        _boardOverride.Reset();
    }
    const int index = Clamped(boardIdx, boards->Size(), "board");
    _boardIndex = index;
    // Points into the catalogue, which must therefore outlive the use of CurrentBoard. Index and
    // entry are recorded even if the model turns out not to be loaded.
    _board = &boards->Item(index);
    // A board without an asset reference is drawn by the rider's own model (its look follows the name).
    const std::string& asset = boards->Item(index).boardAsset;
    // Board 0 is the model's own and is never looked up. An empty lookup function counts as a
    // template that is not loaded.
    const engine::Template* board = index != 0 && !asset.empty() && templates ? templates(asset) : nullptr;
    if (index != 0 && !asset.empty() && board == nullptr) {
        engine::Log::Warning("board '" + boards->Item(index).boardName +
                             "' has no loaded model: riding the default");
    }
    if (board == nullptr) {
        // An earlier choice may have hidden the default board, so it has to be switched on again.
        original->SetEnabled(true);
        _currentBoardRenderer = original;
        ApplyDither(*original, ditherAlpha);
        return;
    }
    original->SetEnabled(false);
    // Cleared before the exits below, so that CurrentBoardRenderer gives null and not the hidden
    // default when the new board has no renderer to offer.
    _currentBoardRenderer.Reset();
    engine::Transform* parent = _boardPart ? _boardPart.Get() : _rider.Get();
    if (parent == nullptr) {
        return;
    }
    engine::GameObject& added = board->Instantiate(*parent);
    added.GetTransform().SetLocalPositionAndRotation(engine::Vec3(0.0f), engine::kIdentityRotation);
    _boardOverride = &added;
    engine::MeshRenderer* renderer =
        RendererOf(Part(added.GetComponent<TransformsCollection>(), c_boardPart));
    if (renderer == nullptr) {
        return;  // the added board keeps its own look
    }
    _currentBoardRenderer = renderer;
    ApplyDither(*renderer, ditherAlpha);
}

void RiderLooks::OverrideColor(const SelectableCharactersConfig::CharacterData* character, int colorIdx,
                               float ditherAlpha) {
    engine::MeshRenderer* body = _originalBodyRenderer.Get();
    if (character == nullptr || body == nullptr || character->Size() == 0) {
        return;
    }
    // Kept as a pointer into the character's list, so that list must outlive the use of
    // CurrentSkin.
    _skin = &character->Item(Clamped(colorIdx, character->Size(), "colour"));
    ApplyDither(*body, ditherAlpha);
}

}  // namespace game
