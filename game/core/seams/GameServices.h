#pragma once

#include <functional>

#include "engine/core/Random.h"
#include "engine/render/CameraView.h"
#include "game/content/ColorsConfig.h"
#include "game/content/SelectableBoardsConfig.h"
#include "game/content/SelectableCharactersConfig.h"
#include "game/core/seams/LoadingCoverSeam.h"
#include "game/core/seams/SoundSeam.h"

namespace game {

class AirPlayer;
class IScoreboards;

// The game-wide services and assets the manager works with. Pointers are not
// owned and must outlive the manager; a missing one is replaced by a quiet
// stand-in (no sound, an instant cover, catalogues of one free item each).
struct GameServices {
    ISoundOutput* sound = nullptr;
    ILoadingCover* loadingCover = nullptr;
    // The result screen the modes make and show their boards on; none: the boards
    // are kept but never shown.
    IScoreboards* scoreboards = nullptr;
    SelectableCharactersConfig* characters = nullptr;
    SelectableBoardsConfig* boards = nullptr;
    // Seat colours; none: every seat is white with no colour tag.
    const ColorsConfig* colors = nullptr;
    // Random start selections and store pauses of the players' data; none: the
    // selections start at 0 and stores are not spaced.
    engine::Random* random = nullptr;
    // Answers true once the translations can be looked up; boot waits for it.
    // Missing: the LocalizationManager on the manager's object answers (and without
    // one boot never ends: no translations, no game).
    std::function<bool()> localizationReady;
    // Puts a ready player's rider cameras into a screen rectangle (when the
    // overlay height changes).
    std::function<void(AirPlayer&, const engine::ViewportRect&)> setRiderScreenRect;
};

}  // namespace game
