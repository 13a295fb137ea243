#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "game/ui/screens/ScreensStyle.h"

namespace engine {
class UiImage;
class UiText;
}  // namespace engine

namespace game {

// The loading page: the track's card and name first (for up to mapWaitTime),
// then the tips in turn, each for its own time; the bar follows the game's track
// loading progress until the mode accepts commands, then the prompt to continue
// replaces it. Parts: "Thumbnail", "MapName", "Bar", "Bar/Fill", "Prompt",
// "TipDuration", "Tips" (holding one panel per tip).
class LoadingScreen : public engine::Component {
  public:
    float mapWaitTime = 3.0f;
    std::vector<LoadingScreenTip> loadingScreenTips;

    void Awake() override;
    void Update(float dt) override;

    void Open();
    void Close();
    bool IsOpen() const { return _open; }
    float LoadingFill() const;
    int TipIndex() const { return _loadingScreenTipIdx; }

  private:
    engine::Routine TipRoutine();
    bool ModeAcceptsCommands() const;
    void ShowOnlyTip(int index);

    engine::UiImage* _thumbnail = nullptr;
    engine::Color _thumbnailColor = engine::Color::White();  // the placeholder's
    engine::UiText* _loadingMapName = nullptr;
    engine::GameObject* _mapLoadBar = nullptr;
    engine::UiImage* _loadingFill = nullptr;
    engine::GameObject* _mapLoadPrompt = nullptr;
    engine::UiImage* _tipDurationFill = nullptr;
    engine::GameObject* _tipsParentPanel = nullptr;
    engine::RoutineHandle _loadTipRoutine;
    int _loadingScreenTipIdx = -1;  // kept between loading screens: the tips go on in turn
    bool _open = false;
};

}  // namespace game
