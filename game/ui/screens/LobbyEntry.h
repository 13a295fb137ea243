#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "game/content/Unlockable.h"
#include "game/ui/screens/ControlsText.h"

namespace engine {
class Graphic;
class OpacityGroup;
class UiImage;
class UiText;
}  // namespace engine

namespace game {

class ScaleCurveAnimation;

// A player's plate in the lobby, on the root of a plate built from its template
// (parts "Colorables/*" tinted in the seat colour, "Nickname", "Character",
// "Board", "Ready" with its pop, "LockBanner" opacity group with "LockBanner/CupHint",
// and the player's keys: "CharacterLabel", "BoardLabel", "ColourKeys", "ReadyKeys").
class LobbyEntry : public engine::Component {
  public:
    static constexpr const char* c_readyText_LocID = "lobby_ready";
    static constexpr const char* c_unlockable_LocID = "lobby_unlockable";
    enum class LockedTextMessage { none = 0, lockedBoard = 1, lockedCharacter = 2, lockedColor = 3 };

    float alphaFadeTime = 1.5f;
    engine::Curve fadeCurve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    void Awake() override;
    void Update(float dt) override;

    void SetSeatColor(const engine::Color& color);
    // The nickname stands in white on the seat-coloured band (a name in the band's
    // own colour would vanish at TV distance).
    void SetNickname(const std::string& nickname, int maxNameLength);
    void SetCharacterLine(const std::string& text);
    // The character's picture (a PNG of the data folder) in "Portrait"; hidden without one.
    void SetPortrait(const std::string& path);
    bool PortraitShown() const;
    void SetBoardLine(const std::string& text);
    // What the player's controller changes here (rider, board, colour, ready).
    void SetControls(const ControlsText::LobbyCard& card);
    void PlayReadyText(bool ready);
    void PlayLockedText(LockedTextMessage message, UnlockType unlockType, bool showHint);

    ScaleCurveAnimation* ReadyAnim() const { return _readyAnim; }
    float BannerOpacity() const;
    const std::string& ReadyLine() const;
    bool ReadyLineShown() const;

  private:
    void ClearBanner();

    std::vector<engine::Graphic*> _colorables;
    engine::UiText* _nicknameText = nullptr;
    engine::UiText* _characterName = nullptr;
    engine::UiImage* _portrait = nullptr;
    std::string _portraitPath;
    engine::UiText* _boardName = nullptr;
    engine::UiText* _characterLabel = nullptr;
    engine::UiText* _boardLabel = nullptr;
    engine::UiText* _colourKeys = nullptr;
    engine::UiText* _readyKeys = nullptr;
    engine::UiText* _readyText = nullptr;
    ScaleCurveAnimation* _readyAnim = nullptr;
    engine::GameObject* _cupUnlockHintParent = nullptr;
    engine::OpacityGroup* _cvsGroup = nullptr;
    float _fadeTimer = 0.0f;
};

}  // namespace game
