#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetResult.h"
#include "engine/assets/Template.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/race/leaderboards/Scoreboards.h"

namespace engine {
class ComponentRegistry;
class ConfigReader;
class DataFolder;
}  // namespace engine

namespace game {

// The authored parts of the result screen (data/UI/Boards/): the screen layout,
// the two row templates and the panel arrangements with their columns.
struct BoardAssets {
    struct Arrangement {
        std::string path;  // the arrangement object in the layout; its children are the columns
        int entriesPerColumn = 8;
    };
    struct Settings {
        float fadeTime = 1.4f;
        std::vector<Arrangement> panels;
    };
    engine::Template layout;       // Leaderboard.json
    engine::Template row;          // Row.json
    engine::Template rowWithFlag;  // RowWithFlag.json
    Settings settings;             // Boards.json

    static constexpr const char* c_folder = "UI/Boards/";
    static engine::AssetResult<BoardAssets> Load(const engine::DataFolder& data,
                                                 engine::ComponentRegistry& registry);
};
void ReadConfig(engine::ConfigReader& reader, BoardAssets::Arrangement& arrangement);
void ReadConfig(engine::ConfigReader& reader, BoardAssets::Settings& settings);

// The result screen after a race: it holds the tables the modes create, lays the
// current one out on its arrangement of columns, tints its rows, and cycles
// through the tables with a countdown, naming the current one in yellow in the
// tab line. Tables live from their creation until the next game state after END.
// The modes make their boards here (the game services' scoreboards).
class HudAddon_Leaderboard : public engine::Component, public IScoreboards {
  public:
    static constexpr const char* c_local_locId = "endgame_local";
    static constexpr const char* c_region_locId = "endgame_region";
    static constexpr const char* c_friends_locId = "endgame_friends";
    static constexpr const char* c_world_locId = "endgame_world";
    static constexpr const char* c_race_locId = "endgame_race";
    static constexpr const char* c_newRecord_locId = "endgame_newrecord";
    static constexpr const char* c_winner_locId = "endgame_winner";
    static constexpr const char* c_ranking_locId = "endgame_ranking";
    // Under a board made from this console's runs because the online service could not be reached.
    static constexpr const char* c_offline_locId = "endgame_offline";
    static constexpr const char* c_offlineFallback = "Offline: only this console's times";

    HudAddon_Leaderboard(const BoardAssets* assets = nullptr, std::uint64_t seed = 0);

    engine::Ref<engine::GameObject> parentTab, footer, countdownObject;
    engine::Ref<engine::UiText> currentRankingText, title, offlineNote;
    engine::Ref<engine::UiImage> countdownFill;
    engine::Ref<engine::OpacityGroup> cvsGroup;

    int MaxEntriesCount() const { return _tables ? _tables->MaxEntriesCount() : 0; }
    // A new table (see LeaderboardTables::CreateScoreboard); its rows are drawn
    // when the table is shown.
    bool CreateScoreboard(const std::string& name, int entries, float displayTime,
                          const LeaderboardTables::RowSetup& onPresetup,
                          RankingSetupContainer** container = nullptr, bool showFlag = false,
                          const std::string& panelTitle = {}) override;
    // Shows the tables with rows, cycling while there is more than one, and fades in.
    void ShowAvailableScoreboards() override;
    void FadeIn();
    void FadeOut() override;
    // Back to no tables, hidden (every state but END does this).
    void Clear();

    int ActiveRankingIdx() const { return _activeRankingIdx; }
    const LeaderboardTables* Tables() const { return _tables.get(); }
    // The drawn rows of the shown table, by column, in their drawing order.
    std::vector<std::vector<engine::GameObject*>> DrawnRows() const;

    void Awake() override;
    void Start() override;

  private:
    struct Arrangement {
        std::vector<engine::Ref<engine::GameObject>> columns;
        engine::Ref<engine::GameObject> root;
    };
    engine::Routine ShowRoutine();
    engine::Routine Fade(bool in);
    void ShowTable(const RankingSetupContainer& table, bool countdown);
    void DropDrawnRows();
    void ShowOfflineNote(bool shown);

    const BoardAssets* _assets;
    engine::Random _random;
    std::unique_ptr<LeaderboardTables> _tables;
    std::vector<Arrangement> _arrangements;
    std::vector<engine::Ref<engine::GameObject>> _drawnRows;
    int _activeRankingIdx = -1;
    engine::RoutineHandle _showRoutine, _fadeRoutine;
    engine::Subscription _stateSub;
};

}  // namespace game
