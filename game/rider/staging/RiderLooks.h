#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/content/SelectableBoardsConfig.h"
#include "game/content/SelectableCharactersConfig.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Template;
class Transform;
}  // namespace engine

namespace game {

class TransformsCollection;

// A rider's chosen board and colour on its model: the catalogue's board template put on the "BoardRenderer"
// part (or the model's own board for board 0) and the colour entry of the character, each optionally
// dithered (a ghost's fade, a locked choice shown half see-through in the lobby). The rider holds one and
// answers OverrideBoard / OverrideColor with it.
class RiderLooks {
  public:
    // Finds a content template (a board model) by its catalogue reference; null when it is not loaded.
    using TemplateLookup = std::function<const engine::Template*(const std::string& assetReference)>;

    // The "_Alpha" a dither request gives: none for -1 (keep the look as it is), half the value below 1
    // (a locked choice), else the value, clamped to 0..1.
    static std::optional<float> DitherAlpha(float ditherAlpha);
    // Turns on "dither_on" with that alpha on the renderer's own copy of its material (other riders sharing
    // the material keep theirs). Nothing for -1.
    static void ApplyDither(engine::MeshRenderer& renderer, float ditherAlpha);

    // Takes the model's "BodyRenderer" and "BoardRenderer" parts from the rider's collection (either may be
    // missing). `rider` carries an added board when the model has no board part.
    void Bind(TransformsCollection* parts, engine::Transform& rider);

    // Board `boardIdx` of the catalogue (clamped into it); nothing without a character, a catalogue or a
    // default board renderer.
    void OverrideBoard(const SelectableCharactersConfig::CharacterData* character,
                       const SelectableBoardsConfig* boards, int boardIdx, float ditherAlpha,
                       const TemplateLookup& templates);
    // Colour entry `colorIdx` of the character (clamped into its list); nothing without a character or a
    // body renderer.
    void OverrideColor(const SelectableCharactersConfig::CharacterData* character, int colorIdx,
                       float ditherAlpha);

    engine::GameObject* BoardOverride() const { return _boardOverride.Get(); }
    engine::MeshRenderer* OriginalBoardRenderer() const { return _originalBoardRenderer.Get(); }
    engine::MeshRenderer* OriginalBodyRenderer() const { return _originalBodyRenderer.Get(); }
    // The board renderer now shown (the default one or that of the added board), or null.
    engine::MeshRenderer* CurrentBoardRenderer() const { return _currentBoardRenderer.Get(); }
    // The catalogue board applied last (index and entry; -1 and null before any), for the model's look.
    int BoardIndex() const { return _boardIndex; }
    const SelectableBoardsConfig::BoardData* CurrentBoard() const { return _board; }
    // The colour entry applied last (its texture reference names the body's look), or null.
    const SelectableCharactersConfig::CharacterData::CharacterSkin* CurrentSkin() const { return _skin; }

  private:
    engine::Ref<engine::GameObject> _boardOverride;
    engine::Ref<engine::MeshRenderer> _originalBoardRenderer;
    engine::Ref<engine::MeshRenderer> _originalBodyRenderer;
    engine::Ref<engine::MeshRenderer> _currentBoardRenderer;
    engine::Ref<engine::Transform> _boardPart;
    engine::Ref<engine::Transform> _rider;
    const SelectableCharactersConfig::CharacterData::CharacterSkin* _skin = nullptr;
    const SelectableBoardsConfig::BoardData* _board = nullptr;
    int _boardIndex = -1;
};

}  // namespace game
