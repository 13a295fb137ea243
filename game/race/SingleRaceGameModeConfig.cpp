#include "game/race/SingleRaceGameModeConfig.h"

#include "engine/assets/ConfigFile.h"
#include "engine/assets/ConfigReader.h"
#include "engine/assets/DataFolder.h"
#include "game/core/GameModeConfigTypes.h"
#include "game/race/RaceModeEntry.h"
#include "game/race/SingleRaceMode.h"
#include "game/services/LocalizedText.h"

namespace game {

void ReadConfig(engine::ConfigReader& reader, SingleRaceModeSettings& s) {
    if (!reader.ExpectObject()) {
        return;
    }
    std::vector<std::string_view> fields = RaceModeSettings::Fields();
    fields.insert(fields.end(), {"lapCount", "maps", "newbieMapIdx", "firstStartMapIdx", "useGhosts"});
    reader.AllowOnly(fields);
    ReadRaceModeSettings(reader, s);
    reader.Require("maps", s.maps)
        .Read("lapCount", s.lapCount)
        .Read("newbieMapIdx", s.newbieMapIdx)
        .Read("firstStartMapIdx", s.firstStartMapIdx)
        .Read("useGhosts", s.useGhosts);
    CheckAtLeast(reader, "lapCount", static_cast<float>(s.lapCount), 1.0f);
    CheckAtLeast(reader, "newbieMapIdx", static_cast<float>(s.newbieMapIdx), 0.0f);
    CheckAtLeast(reader, "firstStartMapIdx", static_cast<float>(s.firstStartMapIdx), 0.0f);
}

SingleRaceGameModeConfig::SingleRaceGameModeConfig(std::string name, SingleRaceModeSettings settingsIn,
                                                   SelectableMapsConfig mapsIn,
                                                   std::shared_ptr<const RaceRiderHooks> ridersIn)
    : GameModeConfig(std::move(name)),
      settings(std::move(settingsIn)),
      maps(std::move(mapsIn)),
      riders(std::move(ridersIn)) {}

std::string SingleRaceGameModeConfig::UnavailableReason() const {
    return maps.maps.empty()
               ? LocalizedText::LocalizeString("mode_unavailable_tracks", "No tracks to race on")
               : std::string{};
}

std::unique_ptr<GameMode> SingleRaceGameModeConfig::CreateGameMode() const {
    // A default-constructed config has no tracks, so callers must be ready for null.
    if (maps.maps.empty()) {
        return nullptr;
    }
    return std::make_unique<SingleRaceMode>(*this);
}

engine::AssetResult<SingleRaceModeSettings> SingleRaceGameModeConfig::LoadSettings(
    const engine::DataFolder& data, const std::string& path) {
    return engine::ConfigFile::Load<SingleRaceModeSettings>(data, path);
}

void SingleRaceGameModeConfig::Register(const engine::DataFolder& data,
                                        std::shared_ptr<const RaceRiderHooks> riders) {
    // Every entry shares the same hooks. Null hooks record no problem, so the entry still loads
    // and its mode has no riders.
    RegisterWithRiders(data, [riders](engine::ConfigReader&) { return riders; });
}

void SingleRaceGameModeConfig::RegisterWithRiders(const engine::DataFolder& data, RidersProvider ridersFor) {
    GameModeConfigTypes::Register(
        "SingleRace", [&data, ridersFor](engine::ConfigReader& entry) -> std::shared_ptr<GameModeConfig> {
            auto read = RaceModeEntry<SingleRaceModeSettings>::Read(data, entry, ridersFor);
            if (!read) {
                return nullptr;
            }
            const SingleRaceModeSettings& settings = read->settings;
            const int count = static_cast<int>(read->maps.maps.size());
            if (count == 0 || settings.newbieMapIdx >= count || settings.firstStartMapIdx >= count) {
                entry.Member("config").Fail(read->path + ": the track indices must name tracks of " +
                                            settings.maps);
                return nullptr;
            }
            auto config = std::make_shared<SingleRaceGameModeConfig>(std::string{}, std::move(read->settings),
                                                                     std::move(read->maps), read->riders);
            config->data = &data;
            return config;
        });
}

}  // namespace game
