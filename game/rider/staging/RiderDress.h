#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "game/content/SelectableCharactersConfig.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

class RiderLooks;
class TransformsCollection;

// A rider's looks as the rider answers for them, shared by the physics rider and the ghost
// rider: the selected character, the model's body and board parts (found on first use, since
// the model may be dressed after the rider was made), and the board and colour from the
// catalogue of the rider's game (GameManager::Of); RiderLooks does the drawing.
class RiderDress {
  public:
    // `rider` is the component that owns the dress (it must outlive it).
    explicit RiderDress(const engine::Component& rider);
    ~RiderDress();
    RiderDress(const RiderDress&) = delete;
    RiderDress& operator=(const RiderDress&) = delete;

    const SelectableCharactersConfig::CharacterData* Character() const { return _character; }
    void SetCharacter(const SelectableCharactersConfig::CharacterData* character) { _character = character; }

    // Board `boardIdx` of the game's catalogue; false (nothing changes) without a character, a
    // game manager with boards or a default board renderer.
    bool OverrideBoard(int boardIdx, float ditherAlpha);
    // Colour entry `colorIdx` of the character; false without a character, a game manager or a body.
    bool OverrideColor(int colorIdx, float ditherAlpha);

    // The added board if any, else the object of the default board renderer (null without one).
    engine::GameObject* CurrentBoard() const;
    // The object of the body renderer, or null.
    engine::GameObject* Body() const;
    const RiderLooks& Looks() const;

  private:
    // Finds the model's body and board parts (again when the model was replaced).
    void Bind() const;

    const engine::Component& _rider;
    const SelectableCharactersConfig::CharacterData* _character = nullptr;
    std::unique_ptr<RiderLooks> _looks;
    mutable engine::Ref<TransformsCollection> _parts;
    mutable bool _bound = false;
};

}  // namespace game
