/*
 * Fetches translations from the LocalizationManager, for text elements and for callers that need a
 * plain string. Awake finds the element and, with autoSetup, translates it; LocalizeAll does the
 * same for a whole tree through Localize, whatever autoSetup says. Only LocalizeString passes
 * replacement tags on.
 */
#include "game/services/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiText.h"
#include "game/services/LocalizationManager.h"
#include "game/services/WorldLayers.h"

namespace game {

std::string LocalizedText::LocalizeString(const std::string& id, const std::string& fallbackString,
                                          const std::string& replacementTag0,
                                          const std::string& replacementTag1,
                                          const std::string& replacementTag2) {
    LocalizationManager* manager = LocalizationManager::Instance();
    if (manager == nullptr) {
        return fallbackString;  // no translations at all (a tool, a test): the text as written
    }
    std::string translated;
    if (manager->TryGetTranslatedString(id, translated, replacementTag0, replacementTag1, replacementTag2)) {
        return translated;
    }
    // A missing key: callers fill "{0}".."{2}", so the tags must become those.
    std::string text = fallbackString;
    // The same tags in the same order as in the lookup, so a caller can format either result
    // alike.
    ReplaceTranslationTags(text, replacementTag0, replacementTag1, replacementTag2);
    return text;
}

void LocalizedText::Awake() {
    // An element assigned beforehand wins over the one on this object.
    if (!sourceText) {
        sourceText = GetComponent<engine::UiText>();
    }
    if (autoSetup) {
        Localize(translaionId);
    }
}

void LocalizedText::LocalizeAll(const engine::GameObject& root) {
    for (LocalizedText* text : root.GetComponentsInChildren<LocalizedText>(true)) {
        text->Localize(text->translaionId);
    }
}

bool LocalizedText::Localize(const std::string& id) {
    engine::UiText* text = sourceText.Get();
    LocalizationManager* manager = LocalizationManager::Instance();
    if (text == nullptr || id.empty() || manager == nullptr) {
        return false;
    }
    std::string translated;
    // A failed lookup leaves the element as it was, so a later LocalizeAll can still fill it in.
    if (!manager->TryGetTranslatedString(id, translated)) {
        return false;
    }
    text->SetText(std::move(translated));
    return true;
}

void LocalizedText::SetWorldLayers(const IPlayerSeat* ap) {
    if (engine::UiText* text = sourceText.Get()) {
        const int layer = WorldLayers::GetWorldUILayer(ap);
        // A negative layer leaves the element on the layer it has.
        if (layer >= 0) {
            text->GetGameObject().SetLayer(layer);
        }
    }
}

}  // namespace game
