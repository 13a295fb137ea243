#pragma once

#include <string>

#include "engine/render/CameraView.h"
#include "game/rider/fx/RiderEffects.h"

namespace engine {
class DataFolder;
class GameObject;
}  // namespace engine

namespace game {

class AirPlayer;
class GameManager;
class Cameraman;
class FollowCameraView;
class GhostController;
class PlayerController;
class RiderPoser;
class Trail;

// What RiderPresentation put on a racing rider (any part may be missing when its data
// did not load).
struct RiderPresentationParts {
    RiderPoser* body = nullptr;
    Cameraman* cameraman = nullptr;
    FollowCameraView* view = nullptr;
    RiderEffectParts effects;
    Trail* trail = nullptr;
};

// Makes a spawned race rider seen and heard: its body in the player's chosen
// character, colour and board, its follow camera in the player's split-screen
// rectangle drawing the player's own layers, its particle effects, sounds and snow
// trail. The looks, camera profile, effects and sounds load once per data folder
// (the main one by default); what fails to load is logged once and left out.
class RiderPresentation {
  public:
    // Everything for a player's rider in split-screen slot `viewSlot`, laid out for
    // the number of ready players.
    static RiderPresentationParts Dress(PlayerController& rider, const AirPlayer& player, int viewSlot);
    // The same with the seat, slot and rider count given (tests, tools).
    static RiderPresentationParts Dress(PlayerController& rider, int seat, int viewSlot, int riderCount,
                                        const std::string& character, const std::string& skin,
                                        const std::string& board, const engine::DataFolder* data = nullptr);

    // A ghost's body in its recorded look, see-through by the ghost's Opacity() and
    // following its fade, with its effects, its sounds (on voices of the ghost kind, at
    // the ghost's loudness) and its snow trail, all from what its recording shows. Null
    // (and nothing else dressed) without data, or without a body when the looks did not load.
    static RiderPoser* DressGhost(GhostController& ghost, const std::string& character,
                                  const std::string& skin, const std::string& board,
                                  const engine::DataFolder* data = nullptr);
    // The same in the look its recording's header names (nothing without a recording).
    static RiderPoser* DressGhost(GhostController& ghost);

    // A rider standing for show (the prize ceremony): its body only, in the look.
    static RiderPoser* DressShow(PlayerController& rider, const std::string& character,
                                 const std::string& skin, const std::string& board,
                                 const engine::DataFolder* data = nullptr);
    // A board of the catalogue on its own, drawn lit under `parent` (child "Board");
    // none when the looks did not load.
    static engine::GameObject* ShowBoard(engine::GameObject& parent, const std::string& board,
                                         const engine::DataFolder* data = nullptr);

    // Puts a player's rider camera into a screen rectangle (the manager's
    // setRiderScreenRect service).
    static void SetScreenRect(AirPlayer& player, const engine::ViewportRect& rect);

    // The catalogue names of a player's chosen character, colour and board (empty
    // when the catalogue does not hold them).
    struct LookNames {
        std::string character, skin, board;
    };
    static LookNames NamesOf(const AirPlayer& player);
    // The same for catalogue numbers (a ghost's recorded look) in a game's catalogue
    // (all empty without a game).
    static LookNames NamesOf(const GameManager* game, int characterIdx, int colorIdx, int boardIdx);
};

}  // namespace game
