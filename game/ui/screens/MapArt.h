#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"

namespace engine {
class UiImage;
class UiText;
}  // namespace engine

namespace game {

class MapDataConfig;
class PlayerUnlocks;
class SelectableMapsConfig;

// A track card of the carousel, on the root of a card built from its template
// (parts "Scale", "Scale/Image", "Scale/Frame", "Name", "Record", "Hint",
// "ComingSoon"). Its name and lines show only while it is focused; focusing
// grows it by the scaling curve on real time.
class MapArt : public engine::Component {
  public:
    static constexpr const char* c_currentRecordFormat_LocID = "mapselect_record";
    static constexpr const char* c_unlockHint_LocID = "mapselect_unlock_hint";

    // Who the card is shown to and the list the track belongs to.
    struct Audience {
        std::vector<const PlayerUnlocks*> players;
        const SelectableMapsConfig* maps = nullptr;
    };

    engine::Color mapSelectDesaturatedShader{0.5f, 0.5f, 0.5f, 1.0f};
    engine::Curve scalingCurve = engine::Curve::Linear(0.0f, 0.8f, 1.0f, 1.0f);
    float scalingDuration = 0.2f;

    void Awake() override;

    // Fills the card for the running mode's players; logs and leaves the card empty
    // when the mode offers no track selection.
    void Setup(const MapDataConfig& data);
    void Setup(const MapDataConfig& data, const Audience& audience);
    const MapDataConfig* Data() const { return _data; }

    bool IsFocused() const { return _isFocused; }
    void SetIsFocused(bool focused);
    void ResetScaleAnim();

    // The record line's text ("<color=green>Record: 1:15.50</color>"), empty when none.
    const std::string& RecordLine() const { return _recordLine; }
    const std::string& HintLine() const { return _hintLine; }

  protected:
    // A card without record or coming-soon line: the name, the picture (untinted) and a
    // line under it in the hint's place (none when empty).
    void SetupPlain(const std::string& name, const std::string& picture, const std::string& line);

  private:
    void ShowFocusedParts();
    engine::Routine Scale(bool focusing);

    const MapDataConfig* _data = nullptr;
    engine::Transform* _scalngTransform = nullptr;
    engine::UiImage* _image = nullptr;
    engine::UiImage* _frame = nullptr;
    engine::UiText* _mapName = nullptr;
    engine::UiText* _currentRecordText = nullptr;
    engine::UiText* _unlockHintText = nullptr;
    engine::GameObject* _comingSoonText = nullptr;
    engine::Color _imageColor = engine::Color::White();
    engine::Color _frameColor = engine::Color::White();
    engine::RoutineHandle _scaleRoutine;
    std::string _recordLine;
    std::string _hintLine;
    bool _isFocused = false;
    bool _unlockHintUsed = false;
    bool _mapRecordUsed = false;
    bool _comingSoonTextUsed = false;
};

}  // namespace game
