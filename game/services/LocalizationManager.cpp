/*
 * Resolves translation keys to text and country codes to flag images. Awake registers the instance
 * and loads the fallback file; until a load has succeeded, TryGetTranslatedString answers false,
 * even when a service client is set. After that LookUp asks the client first and the fallback
 * texts second, and texts with replaced tags are kept in a cache of their own.
 */
#include "game/services/LocalizationManager.h"

#include "controller/client/AirConClient.h"
#include "engine/assets/ConfigFile.h"
#include "engine/core/Log.h"
#include "game/services/TextFormat.h"
#include "game/services/TranslationsCollection.h"

namespace game {

namespace {
LocalizationManager* g_instance = nullptr;

}  // namespace

// With the tags "%playername%" and "%points%", the text "%playername% has %points%" becomes "{0}
// has {1}". The number comes from the tag's place in the arguments, not from its place in the
// text, so translations may reorder them.
void ReplaceTranslationTags(std::string& text, const std::string& tag0, const std::string& tag1,
                            const std::string& tag2) {
    ReplaceAll(text, tag0, "{0}");
    ReplaceAll(text, tag1, "{1}");
    ReplaceAll(text, tag2, "{2}");
}

// Pairs the n-th code of the comma-separated order with the n-th flag. An empty entry is skipped
// but still counted: in "us,,de" the code "de" gets the third flag. Codes beyond the number of
// flags are left out.
LocalizationManager::LocalizationManager(CountryFlags flagsConfig) : _flagsConfig(std::move(flagsConfig)) {
    const std::string& order = _flagsConfig.flagOrder;
    size_t index = 0;
    size_t start = 0;
    // The last entry has no comma after it, so the end of the text stands in for one; the next
    // start is then size + 1, which ends the loop.
    while (start <= order.size()) {
        size_t comma = order.find(',', start);
        if (comma == std::string::npos) {
            comma = order.size();
        }
        const std::string code(TrimWhitespace(std::string_view(order).substr(start, comma - start)));
        if (index < _flagsConfig.flags.size() && !code.empty()) {
            // With a repeated code the first flag stays, since emplace does not overwrite.
            _flagsTable.emplace(code, _flagsConfig.flags[index]);
        }
        ++index;
        start = comma + 1;
    }
}

LocalizationManager* LocalizationManager::Instance() {
    return g_instance;
}

void LocalizationManager::Awake() {
    g_instance = this;
    if (const engine::DataFolder* data = engine::DataFolder::Main()) {
        LoadFallbackTranslations(*data);
    } else {
        engine::Log::Error("Translations loading error");
    }
}

void LocalizationManager::OnDestroy() {
    // Only the registered manager clears the pointer; one that a later Awake has replaced leaves
    // its successor in place.
    if (g_instance == this) {
        g_instance = nullptr;
    }
}

void LocalizationManager::LoadFallbackTranslations(const engine::DataFolder& data) {
    const std::string path = "Localization/" + streamingAssetsTranslationsPath;
    engine::AssetResult<std::string> text = data.ReadText(path);
    if (!text) {
        engine::Log::Error("Translations loading error");
        engine::Log::Error(text.Error());
        return;
    }
    engine::AssetResult<nlohmann::json> document =
        engine::ConfigFile::Parse(*text, engine::DataFolder::DisplayName(path));
    // A parse error is carried over into this result, so the single check below covers both
    // malformed text and content of the wrong form.
    engine::AssetResult<TranslationsCollection> collection =
        document ? engine::ConfigFile::Read<TranslationsCollection>(*document,
                                                                    engine::DataFolder::DisplayName(path))
                 : engine::AssetResult<TranslationsCollection>(engine::AssetError{document.Error()});
    if (!collection) {
        engine::Log::Error("Translations parsing error");
        engine::Log::Error(collection.Error());
        return;
    }
    for (TranslationPair& pair : collection->values) {
        // With a repeated id the last text wins. A second load adds to the entries already held
        // and overwrites those with the same id.
        _backupTranslationCache[pair.id] = std::move(pair.text);
    }
    _isReady = true;
    _backupTranslationsLoaded = true;
}

bool LocalizationManager::TryGetTranslatedString(const std::string& translationId,
                                                 std::string& translatedTextSystemFormat,
                                                 const std::string& replacementTag0,
                                                 const std::string& replacementTag1,
                                                 const std::string& replacementTag2) {
    // Cleared first, so a caller that gets false also finds an empty text.
    translatedTextSystemFormat.clear();
    if (!_isReady || translationId.empty()) {
        return false;
    }
    const bool tagged = !replacementTag0.empty() || !replacementTag1.empty() || !replacementTag2.empty();
    if (!tagged) {
        return LookUp(translationId, translatedTextSystemFormat);
    }
    // Keyed by the key alone: a key is always looked up with the same tags.
    if (auto cached = _systemFormatReplacementCache.find(translationId);
        cached != _systemFormatReplacementCache.end()) {
        translatedTextSystemFormat = cached->second;
        return true;
    }
    std::string text;
    // A miss is not cached, so a later call for the same key searches again.
    if (!LookUp(translationId, text)) {
        return false;
    }
    ReplaceTranslationTags(text, replacementTag0, replacementTag1, replacementTag2);
    _systemFormatReplacementCache[translationId] = text;
    translatedTextSystemFormat = std::move(text);
    return true;
}

bool LocalizationManager::LookUp(const std::string& translationId, std::string& text) const {
    // A ready client that lacks the key falls through to the fallback texts without the message
    // about the plug-in.
    if (_airCon != nullptr && _airCon->IsReady()) {
        if (_airCon->TryGetTranslation(translationId, text)) {
            return true;
        }
    } else {
        engine::Log::Error("AirCon plug-in not ready, trying out backup");
    }
    if (auto found = _backupTranslationCache.find(translationId); found != _backupTranslationCache.end()) {
        text = found->second;
        return true;
    }
    // The client was handed this same string, so it is emptied before reporting the miss.
    text.clear();
    engine::Log::Error("Translation not found for tag: " + translationId);
    return false;
}

bool LocalizationManager::GetFlagFromCountryCode(const std::string& code, std::string& flag) const {
    // The match is exact, so a code in other letter case than the configured one gets the fallback
    // flag.
    if (auto found = _flagsTable.find(code); found != _flagsTable.end()) {
        flag = found->second;
        return true;
    }
    flag = _flagsConfig.fallbackFlag;
    return false;
}

}  // namespace game
