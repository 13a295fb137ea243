#pragma once

#include <map>
#include <string>

#include "engine/assets/DataFolder.h"
#include "engine/core/Component.h"
#include "game/services/CountryFlags.h"

namespace controller {
class AirConClient;
}

namespace game {

// Answers translation keys: the controller service's translation in the players'
// language first, else the fallback file shipped in the data folder
// ("Localization/fallbackTranslations.json"). Lives on the game manager's object;
// boot waits for IsReady().
class LocalizationManager : public engine::Component {
  public:
    static constexpr const char* c_locTagArg_playerName = "%playername%";
    static constexpr const char* c_locTagArg_playerColor = "%playercolor%";
    static constexpr const char* c_locTagArg_percentage = "%percentage%";
    static constexpr const char* c_locTagArg_degrees = "%degrees%";
    static constexpr const char* c_locTagArg_lapFormat = "%lapformat%";
    static constexpr const char* c_locTagArg_raceTime = "%racetime%";
    static constexpr const char* c_locTagArg_mapName = "%mapname%";
    static constexpr const char* c_locTagArg_points = "%points%";
    static constexpr const char* c_locTagArg_stage = "%stagenumber%";
    static constexpr const char* c_locTagArg_character = "%character%";
    static constexpr const char* c_locTagArg_rank = "%rank%";

    explicit LocalizationManager(CountryFlags flagsConfig = {});

    static LocalizationManager* Instance();

    // File name of the fallback translations inside the data folder's "Localization".
    std::string streamingAssetsTranslationsPath = "fallbackTranslations.json";

    bool IsReady() const { return _isReady; }
    bool BackupTranslationsLoaded() const { return _backupTranslationsLoaded; }
    // The service client asked first (may be null until the manager has one).
    void SetAirCon(controller::AirConClient* airCon) { _airCon = airCon; }

    // Reads the fallback file; on success the manager becomes ready.
    void LoadFallbackTranslations(const engine::DataFolder& data);
    // The translation as a format text whose given tags became "{0}".."{2}".
    bool TryGetTranslatedString(const std::string& translationId, std::string& translatedTextSystemFormat,
                                const std::string& replacementTag0 = {},
                                const std::string& replacementTag1 = {},
                                const std::string& replacementTag2 = {});
    // The flag image of a country code; the fallback flag and false for an unknown code.
    bool GetFlagFromCountryCode(const std::string& code, std::string& flag) const;

    // Registers as Instance and reads the fallback file from the game's data folder.
    void Awake() override;
    void OnDestroy() override;

  private:
    bool LookUp(const std::string& translationId, std::string& text) const;

    CountryFlags _flagsConfig;
    controller::AirConClient* _airCon = nullptr;
    bool _isReady = false;
    bool _backupTranslationsLoaded = false;
    std::map<std::string, std::string, std::less<>> _backupTranslationCache;
    std::map<std::string, std::string, std::less<>> _systemFormatReplacementCache;
    std::map<std::string, std::string, std::less<>> _flagsTable;
};

// Turns each given tag of the text into "{0}", "{1}", "{2}".
void ReplaceTranslationTags(std::string& text, const std::string& tag0, const std::string& tag1,
                            const std::string& tag2);

}  // namespace game
