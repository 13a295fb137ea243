/*
 * Keeps one player's lobby plate: its texts, portrait, ready line and the lock banner. Awake looks
 * up the parts by name, and the setters then write to whichever were found, so they have an effect
 * only after it. The ready line is shared by PlayReadyText and PlayLockedText, so the later call
 * decides what it shows. A lock hint sets the banner to full opacity and starts _fadeTimer, which
 * Update runs down.
 */
#include "game/ui/screens/LobbyEntry.h"

#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/services/LocalizedText.h"
#include "game/ui/anim/ScaleCurveAnimation.h"
#include "game/ui/screens/ScreenParts.h"
#include "game/ui/screens/WaitingText.h"

namespace game {

void LobbyEntry::Awake() {
    const engine::GameObject& root = GetGameObject();
    if (engine::GameObject* colorables = FindObject(root, "Colorables")) {
        // Gathered once here, so graphics added under this part later are not tinted by
        // SetSeatColor.
        _colorables = colorables->GetComponentsInChildren<engine::Graphic>(true);
    }
    _nicknameText = FindPart<engine::UiText>(root, "Nickname");
    _characterName = FindPart<engine::UiText>(root, "Character");
    _portrait = FindPart<engine::UiImage>(root, "Portrait");
    SetPartActive(_portrait != nullptr ? &_portrait->GetGameObject() : nullptr, false);
    _boardName = FindPart<engine::UiText>(root, "Board");
    _characterLabel = FindPart<engine::UiText>(root, "CharacterLabel");
    _boardLabel = FindPart<engine::UiText>(root, "BoardLabel");
    _colourKeys = FindPart<engine::UiText>(root, "ColourKeys");
    _readyKeys = FindPart<engine::UiText>(root, "ReadyKeys");
    _readyText = FindPart<engine::UiText>(root, "Ready");
    _cvsGroup = FindPart<engine::OpacityGroup>(root, "LockBanner");
    _cupUnlockHintParent = FindObject(root, "LockBanner/CupHint");
    if (_readyText != nullptr) {
        // An animation is added when the text has none, so _readyAnim is set whenever _readyText
        // is; PlayReadyText relies on this and plays it unchecked.
        _readyAnim = _readyText->GetGameObject().GetComponent<ScaleCurveAnimation>();
        if (_readyAnim == nullptr) {
            _readyAnim = _readyText->GetGameObject().AddComponent<ScaleCurveAnimation>();
            _readyAnim->playWhenEnabled = false;
        }
        _readyText->SetEnabled(false);
    }
    ClearBanner();
}

void LobbyEntry::Update(float dt) {
    if (_fadeTimer <= 0.0f) {
        return;
    }
    _fadeTimer -= dt;
    if (_cvsGroup != nullptr) {
        _cvsGroup->SetAlpha(alphaFadeTime > 0.0f ? fadeCurve.Evaluate(_fadeTimer / alphaFadeTime) : 0.0f);
    }
}

void LobbyEntry::SetSeatColor(const engine::Color& color) {
    for (engine::Graphic* graphic : _colorables) {
        engine::Color tinted = color;
        // Each graphic keeps its own transparency; only the hue comes from the seat.
        tinted.a = graphic->GetColor().a;
        graphic->SetColor(tinted);
    }
}

void LobbyEntry::SetControls(const ControlsText::LobbyCard& card) {
    SetPartText(_characterLabel, card.riderLabel);
    SetPartText(_boardLabel, card.boardLabel);
    SetPartText(_colourKeys, card.colourLine);
    SetPartText(_readyKeys, card.readyLine);
}

void LobbyEntry::SetNickname(const std::string& nickname, int maxNameLength) {
    SetPartText(_nicknameText, ScreenNickname(nickname, maxNameLength));
}

void LobbyEntry::SetCharacterLine(const std::string& text) {
    SetPartText(_characterName, text);
}
void LobbyEntry::SetPortrait(const std::string& path) {
    if (_portrait == nullptr || path == _portraitPath) {
        return;
    }
    // Remembered before loading, so a path whose picture could not be set is not tried again on
    // each refresh. The portrait shows only if setting the picture succeeded.
    _portraitPath = path;
    SetPartActive(&_portrait->GetGameObject(), SetPartPicture(_portrait, path));
}
bool LobbyEntry::PortraitShown() const {
    return _portrait != nullptr && _portrait->GetGameObject().ActiveSelf();
}

void LobbyEntry::SetBoardLine(const std::string& text) {
    SetPartText(_boardName, text);
}

void LobbyEntry::ClearBanner() {
    _fadeTimer = 0.0f;
    if (_cvsGroup != nullptr) {
        _cvsGroup->SetAlpha(0.0f);
    }
}

// Both outcomes clear the banner, so a lock hint still fading does not stay over a new ready
// state.
void LobbyEntry::PlayReadyText(bool ready) {
    if (_readyText != nullptr) {
        if (ready) {
            SetPartText(_readyText, LocalizedText::LocalizeString(c_readyText_LocID, "Ready"));
            _readyText->SetEnabled(true);
            _readyAnim->Play();
        } else {
            SetPartText(_readyText, "");
            _readyText->SetEnabled(false);
        }
    }
    ClearBanner();
}

// The cup hint is switched off first and comes back only for Loot, so a hint from an earlier
// rejection does not linger. With message none the line is emptied and the banner cleared whatever
// the other arguments say.
void LobbyEntry::PlayLockedText(LockedTextMessage message, UnlockType unlockType, bool showHint) {
    SetPartActive(_cupUnlockHintParent, false);
    if (unlockType == UnlockType::Loot) {
        SetPartActive(_cupUnlockHintParent, true);
        SetPartText(
            _readyText,
            "<color=#ff731c>" + LocalizedText::LocalizeString(c_unlockable_LocID, "unlockable") + "</color>");
    }
    if (message == LockedTextMessage::none) {
        SetPartText(_readyText, "");
        if (_readyText != nullptr) {
            _readyText->SetEnabled(false);
        }
        ClearBanner();
        return;
    }
    if (_readyText != nullptr) {
        _readyText->SetEnabled(true);
    }
    if (showHint) {
        if (_cvsGroup != nullptr) {
            _cvsGroup->SetAlpha(1.0f);
        }
        // Restarts the whole fade, so a second rejection during a fade shows the banner in full
        // again.
        _fadeTimer = alphaFadeTime;
        if (_readyAnim != nullptr) {
            _readyAnim->Play();
        }
    } else {
        ClearBanner();
    }
}

float LobbyEntry::BannerOpacity() const {
    return _cvsGroup != nullptr ? _cvsGroup->Alpha() : 0.0f;
}

const std::string& LobbyEntry::ReadyLine() const {
    // The function returns a reference, so the empty answer needs a string that outlives the call.
    static const std::string none;
    return _readyText != nullptr ? _readyText->Text() : none;
}

bool LobbyEntry::ReadyLineShown() const {
    return _readyText != nullptr && _readyText->Enabled();
}

}  // namespace game
