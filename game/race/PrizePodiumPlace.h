#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/content/PrizeKind.h"

namespace engine {
class Camera;
class ParticleEmitter;
class Transform;
class UiImage;
class UiText;
}  // namespace engine

namespace game {

class AirPlayer;
class ColorsConfig;
class IUnlockable;

// One winner's stage of the prize ceremony, in that player's split-screen region: the
// won items are presented one after another behind a black panel that fills and
// empties (on real time) between them: a board on a stand, a rider in a new character
// (who cheers) or colour (who slaps the board), a track card, or the player's own
// rider for a congratulation (who shrugs, or falls over when ranked too low). The
// player steps on with continue; presses during a fade are refused. Everything a
// prize shows is on the player's own layers, so the stages can stand in one place.
class PrizePodiumPlace : public engine::Component {
  public:
    // A rider standing for show at the anchor in the catalogue's character, colour and
    // board (the running mode's riders); none: no riders are shown.
    using ShowRider =
        std::function<engine::Component*(engine::Transform& at, int character, int color, int board)>;

    // --- parts (PrizesScene builds them)
    engine::Ref<engine::GameObject> continuePrompt;
    engine::Ref<engine::Transform> spawnPoint;  // where prizes appear
    engine::Ref<engine::Camera> worldCamera, worldCameraUI;
    engine::Ref<engine::UiText> playerNameText, prizesCountText, prizeText;
    engine::Ref<engine::UiImage> transitionToBlackPanel;
    engine::Ref<engine::UiImage> colorableBackground;
    engine::Ref<engine::GameObject> mapPreview;  // the track card: "MapArt" image, "MapName" text
    engine::Ref<engine::ParticleEmitter> fx, coloredFx;
    const ColorsConfig* colorsConfig = nullptr;
    float fadeToBlackTime = 0.3f;
    ShowRider showRider;

    AirPlayer* Player() const { return _player; }
    bool Running() const { return _running; }
    // A fade is under way (the black panel is between empty and full, or about to move).
    bool Busy() const;
    int CurrentPrizeIdx() const { return _curentPrizeIdx; }
    // What the stage shows now (Other before the first prize).
    PrizeKind ShownKind() const { return _shownKind; }
    // The objects the current prize put on the stage.
    const std::vector<engine::Ref<engine::GameObject>>& ShownObjects() const { return _objectsToBeCleaned; }

    // The player's stage for these prizes in region idx of splitScreenPlayerCount:
    // black, the name in the player's colour, the cameras in the region, the player's layers.
    void Initialize(AirPlayer& ap, std::vector<const IUnlockable*> unlockables, int idx,
                    int splitScreenPlayerCount);
    // Shows the first prize; onPodiumTerminated runs once when the stage ends. False
    // (nothing to show) for an empty list.
    bool StartSequence(std::function<void()> onPodiumTerminated);
    // The player's continue: the next prize, or the end after the last. False when not
    // running or during a fade.
    bool Next();
    // Ends the stage (behind the black panel), then the termination callback.
    void Terminate();
    // The cameras draw the player's own layers; everything shown goes on them.
    void SetWorldLayers(const AirPlayer& ap);

    void OnDestroy() override;

  private:
    void DisplayPrize();
    void ShowPrize(const IUnlockable& prize);
    engine::Component* ShowRiderOfLook(int character, int color, int board);
    void AfterReveal();
    void StartFade(bool black, std::function<void()> onReady);
    engine::Routine FadeToBlackRoutine(bool black, std::function<void()> onReady);
    void ClearShown();
    void Keep(engine::GameObject& object);

    AirPlayer* _player = nullptr;
    std::vector<const IUnlockable*> _unlockables;
    int _curentPrizeIdx = 0;
    bool _running = false;
    std::function<void()> _onTerminated;
    std::function<void()> _afterReveal;  // the gesture of the prize shown
    engine::RoutineHandle _fadeRoutine;
    bool _fading = false;
    int _worldLayer = -1;
    int _worldLayerUI = -1;
    PrizeKind _shownKind = PrizeKind::Other;
    std::vector<engine::Ref<engine::GameObject>> _objectsToBeCleaned;
};

}  // namespace game
