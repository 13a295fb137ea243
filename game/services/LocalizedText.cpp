#include "game/services/LocalizedText.h"

#include "game/services/LocalizationManager.h"

namespace game {

std::string LocalizedText::LocalizeString(const std::string& id, const std::string& fallbackString,
                                          const std::string& replacementTag0,
                                          const std::string& replacementTag1,
                                          const std::string& replacementTag2) {
    std::string translated;
    LocalizationManager* manager = LocalizationManager::Instance();
    if (manager != nullptr &&
        manager->TryGetTranslatedString(id, translated, replacementTag0, replacementTag1, replacementTag2)) {
        return translated;
    }
    // Also without a manager: callers fill "{0}".."{2}", so the tags must become those.
    std::string text = fallbackString;
    ReplaceTranslationTags(text, replacementTag0, replacementTag1, replacementTag2);
    return text;
}

}  // namespace game
