/*
 * Fills a track card and shows the right parts of it. Awake finds the parts and remembers their
 * template colours, so it has to run before a setup. A setup chooses one of three states (record,
 * unlock hint, coming soon), writes the texts and notes in flags which line is in use.
 * ShowFocusedParts combines those flags with the focus to switch the objects on or off, so a focus
 * change needs no new setup. SetIsFocused also starts the routine that scales the card.
 */
#include "game/ui/screens/MapArt.h"

#include <algorithm>

#include "engine/assets/DataFolder.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/SpriteCache.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/content/SelectableMapsConfig.h"
#include "game/core/AirPlayer.h"
#include "game/core/GameManager.h"
#include "game/core/GameMode.h"
#include "game/core/ModeCapabilities.h"
#include "game/services/LocalizedText.h"
#include "game/services/PlayerUnlocks.h"
#include "game/services/TextFormat.h"
#include "game/services/TimeText.h"
#include "game/ui/screens/ScreenParts.h"

namespace game {

void MapArt::Awake() {
    const engine::GameObject& root = GetGameObject();
    engine::GameObject* scale = FindObject(root, "Scale");
    // Without a "Scale" part the card scales its own root, so the scaling code can use this
    // pointer without a null check.
    _scalngTransform = scale != nullptr ? &scale->GetTransform() : &GetTransform();
    _image = FindPart<engine::UiImage>(root, "Scale/Image");
    _frame = FindPart<engine::UiImage>(root, "Scale/Frame");
    // Setups overwrite these colours, so the template's values are kept here to restore or tint
    // from.
    if (_image != nullptr) {
        _imageColor = _image->GetColor();
    }
    if (_frame != nullptr) {
        _frameColor = _frame->GetColor();
    }
    _mapName = FindPart<engine::UiText>(root, "Name");
    _currentRecordText = FindPart<engine::UiText>(root, "Record");
    _unlockHintText = FindPart<engine::UiText>(root, "Hint");
    _comingSoonText = FindObject(root, "ComingSoon");
}

// Collects the players' unlocks and the mode's track list, then hands over to the other Setup.
// When the mode has no track selection it returns before touching the card. The audience holds
// plain pointers and is needed only during the call.
void MapArt::Setup(const MapDataConfig& data) {
    auto* mode = dynamic_cast<IModeWithMapSelection*>(GameManager::ModeOf(*this));
    if (mode == nullptr) {
        engine::Log::Error("Map art setup on mode without map selection");
        return;
    }
    Audience audience;
    audience.maps = &mode->MapsConfig();
    for (AirPlayer* player : GameManager::Of(*this)->FindAirPlayers()) {
        audience.players.push_back(&player->PersistentStorage());
    }
    Setup(data, audience);
}

namespace {

// The smallest positive record of the track over the audience; 0 when none.
float BestTime(const MapDataConfig& data, const MapArt::Audience& audience) {
    float best = 0.0f;
    for (const PlayerUnlocks* player : audience.players) {
        const float record = player->GetMapTimeRecord(MapRecordKey(data.mapTranslationId));
        // Zero or less means no record, both for a player and for the running best. Records of 0,
        // 80.2 and 75.5 give 80.2 after the second player and 75.5 after the third.
        if (record > 0.0f && (best <= 0.0f || record < best)) {
            best = record;
        }
    }
    return best;
}

// Whether the best time is too slow for some track of the list this one opens.
bool TooSlowForNext(const MapDataConfig& data, float best, const SelectableMapsConfig* maps) {
    if (maps == nullptr) {
        return false;
    }
    // Empty list entries and limits of zero or less are ignored. With a limit of 70, a best of
    // 75.5 is too slow, while exactly 70 is not.
    return std::any_of(maps->maps.begin(), maps->maps.end(), [&](const auto& other) {
        return other && other->unlockData.otherMapTranslationId == data.mapTranslationId &&
               other->unlockData.otherMapRecord > 0.0f && best > other->unlockData.otherMapRecord;
    });
}

}  // namespace

// Clears flags and lines first, so a card that is filled again keeps nothing from its previous
// track.
void MapArt::Setup(const MapDataConfig& data, const Audience& audience) {
    _unlockHintUsed = _mapRecordUsed = _comingSoonTextUsed = false;
    _recordLine.clear();
    _hintLine.clear();
    // One player who has the track unlocked opens it for the whole group, and an empty audience
    // counts as unlocked.
    const bool unlocked =
        audience.players.empty() ||
        std::any_of(audience.players.begin(), audience.players.end(),
                    [&](const PlayerUnlocks* player) { return data.CheckIfUnlocked(player); });
    const bool usable = data.availableForSelection && unlocked;
    SetPartText(_mapName, data.LocalizedName());
    // The track's picture (white under it) or the template's drawing in its own
    // colour; a locked card is tinted over either.
    const bool picture = ShowPictureOrPlaceholder(_image, data.mapThumbnail, _imageColor);
    // Tints by multiplying with a fixed base, not with the colour now on the image, so repeated
    // setups do not darken it further. White under the default tint becomes 0.5, 0.5, 0.5 with
    // alpha 1.
    if (_image != nullptr && !usable) {
        const engine::Color& tint = mapSelectDesaturatedShader;
        const engine::Color base = picture ? engine::Color::White() : _imageColor;
        _image->SetColor(engine::Color{base.r * tint.r, base.g * tint.g, base.b * tint.b, base.a * tint.a});
    }
    // Unlike the image, the frame takes the tint itself as its colour, with alpha forced to 1 so
    // that it stays opaque.
    if (_frame != nullptr) {
        engine::Color tint = mapSelectDesaturatedShader;
        tint.a = 1.0f;
        _frame->SetColor(usable ? _frameColor : tint);
    }
    if (usable) {
        if (const float best = BestTime(data, audience); best > 0.0f) {
            const std::string format =
                LocalizedText::LocalizeString(c_currentRecordFormat_LocID, "Record: {0}", "%racetime%");
            const char* colour = TooSlowForNext(data, best, audience.maps) ? "<color=red>{0}</color>"
                                                                           : "<color=green>{0}</color>";
            // The inner call puts the time into the text and the outer one wraps the result in the
            // colour tag, for example "Record: 1:15.50" inside green. Red means the time still
            // misses the limit of a track that this one opens.
            _recordLine = FormatText(colour, {FormatText(format, {FormatRaceTime(best)})});
            _mapRecordUsed = true;
        }
    } else if (data.availableForSelection) {
        // The track is offered but locked, so the hint names the track to finish and the time to
        // beat. The id serves both as the lookup key and as the default text.
        const std::string& other = data.unlockData.otherMapTranslationId;
        const std::string format = LocalizedText::LocalizeString(
            c_unlockHint_LocID, "Finish \n{0}\n under {1}", "%mapname%", "%racetime%");
        const std::string name =
            FormatText("<color=yellow>{0}</color>", {LocalizedText::LocalizeString(other, other)});
        _hintLine = FormatText(format, {name, FormatRaceTime(data.unlockData.otherMapRecord)});
        _unlockHintUsed = true;
    } else {
        // A track not available for selection lands here even if a player has it unlocked.
        _comingSoonTextUsed = true;
    }
    SetPartText(_currentRecordText, _recordLine);
    SetPartText(_unlockHintText, _hintLine);
    // Keeps the address, not a copy, so the config has to outlive its use through Data().
    _data = &data;
    ShowFocusedParts();
}

// Shows no lock state: the frame returns to its template colour and Data() becomes null, so
// callers of Data() have to allow for that. An empty line turns the hint off.
void MapArt::SetupPlain(const std::string& name, const std::string& picture, const std::string& line) {
    _unlockHintUsed = !line.empty();
    _mapRecordUsed = _comingSoonTextUsed = false;
    _recordLine.clear();
    _hintLine = line;
    SetPartText(_mapName, name);
    ShowPictureOrPlaceholder(_image, picture, _imageColor);
    if (_frame != nullptr) {
        _frame->SetColor(_frameColor);
    }
    SetPartText(_currentRecordText, _recordLine);
    SetPartText(_unlockHintText, _hintLine);
    _data = nullptr;
    ShowFocusedParts();
}

// A line shows only when the card is focused and the last setup marked it as used; the name needs
// focus alone. Call it after changing either the focus or a flag.
void MapArt::ShowFocusedParts() {
    SetPartActive(_mapName != nullptr ? &_mapName->GetGameObject() : nullptr, _isFocused);
    SetPartActive(_currentRecordText != nullptr ? &_currentRecordText->GetGameObject() : nullptr,
                  _isFocused && _mapRecordUsed);
    SetPartActive(_unlockHintText != nullptr ? &_unlockHintText->GetGameObject() : nullptr,
                  _isFocused && _unlockHintUsed);
    SetPartActive(_comingSoonText, _isFocused && _comingSoonTextUsed);
}

// Repeating the current state returns early, so a running animation is not restarted. On a real
// change the old routine is stopped first, or two routines would write the scale in the same
// frames.
void MapArt::SetIsFocused(bool focused) {
    if (focused == _isFocused) {
        return;
    }
    _isFocused = focused;
    ShowFocusedParts();
    StopRoutine(_scaleRoutine);
    _scaleRoutine = StartRoutine(Scale(focused));
}

// Stops the animation before setting the scale, otherwise the routine would overwrite it on the
// next frame. The default curve starts at 0.8. The focus flag is left as it is.
void MapArt::ResetScaleAnim() {
    StopRoutine(_scaleRoutine);
    _scalngTransform->SetLocalScale(engine::Vec3(scalingCurve.Evaluate(0.0f)));
    SetPartActive(_comingSoonText, false);
}

// Shrinking reads the same curve backwards. With the defaults, 0.05 of 0.2 seconds gives u = 0.25,
// so a growing card is at 0.85 and a shrinking one at 0.95. The clamp makes a last frame that
// overshoots land exactly on the curve's end, and unscaled time keeps the speed independent of the
// game's time scale.
engine::Routine MapArt::Scale(bool focusing) {
    const float duration = std::max(scalingDuration, 1e-6f);
    float t = 0.0f;
    while (t < scalingDuration) {
        co_await engine::NextFrame{};
        t += GetClock().UnscaledDeltaTime();
        const float u = std::clamp(t / duration, 0.0f, 1.0f);
        _scalngTransform->SetLocalScale(engine::Vec3(scalingCurve.Evaluate(focusing ? u : 1.0f - u)));
    }
}

}  // namespace game
