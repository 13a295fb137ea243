/*
 * Keeps the result tables in a LeaderboardTables and draws the current one as row objects made
 * from templates. Awake has to run first, since it finds the screen's parts, makes the tables
 * object and leaves the screen hidden. Tables then come in through CreateScoreboard, and
 * ShowAvailableScoreboards starts two separate routines, one drawing and cycling the tables, the
 * other fading the whole group. ShowTable drops the previous rows before it builds new ones. Clear
 * stops both routines and empties the tables, and any game state other than END triggers it.
 */
#include "game/ui/boards/HudAddon_Leaderboard.h"

#include <algorithm>

#include "engine/assets/ConfigReader.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/services/LocalizedText.h"
#include "game/ui/boards/BoardTabLine.h"
#include "game/ui/hud/Present.h"
#include "game/ui/hud/UiFileReader.h"
#include "game/ui/screens/ScreenParts.h"

namespace game {

void ReadConfig(engine::ConfigReader& reader, BoardAssets::Arrangement& arrangement) {
    reader.AllowOnly({"path", "entriesPerColumn"});
    reader.Require("path", arrangement.path).Require("entriesPerColumn", arrangement.entriesPerColumn);
    if (arrangement.entriesPerColumn <= 0) {
        reader.Member("entriesPerColumn").Fail("must be above 0");
    }
}

void ReadConfig(engine::ConfigReader& reader, BoardAssets::Settings& settings) {
    reader.AllowOnly({"fadeTime", "panels"});
    reader.Read("fadeTime", settings.fadeTime).Require("panels", settings.panels);
    // Fade divides by this time to get its speed, so zero has to be refused here.
    if (settings.fadeTime <= 0.0f) {
        reader.Member("fadeTime").Fail("must be above 0");
    }
}

engine::AssetResult<BoardAssets> BoardAssets::Load(const engine::DataFolder& data,
                                                   engine::ComponentRegistry& registry) {
    UiFileReader reader(data, registry, c_folder);
    BoardAssets assets;
    reader.Read("Leaderboard.json", assets.layout);
    reader.Read("Row.json", assets.row);
    reader.Read("RowWithFlag.json", assets.rowWithFlag);
    reader.ReadConfig("Boards.json", assets.settings);
    return reader.Finish(std::move(assets));
}

namespace {

// The background tint of the plain row template: the first table's colour comes from it.
engine::Color RowSeedColor(const BoardAssets& assets, engine::Scene& scene) {
    // The template's colour is read from a throwaway instance, destroyed again below; white stands
    // in when there is no Background child or it has no image.
    engine::GameObject& probe = assets.row.Instantiate(scene);
    engine::Color color = engine::Color::White();
    if (engine::GameObject* background = probe.Find("Background")) {
        if (auto* image = background->GetComponent<engine::UiImage>()) {
            color = image->GetColor();
        }
    }
    engine::Destroy(&probe);
    return color;
}

constexpr engine::Color c_missingFlagColor{1.0f, 1.0f, 1.0f, 0.25f};

void SetText(engine::GameObject& row, std::string_view child, const std::string& text) {
    if (auto label = FindPart<engine::UiText>(row, child)) {
        label->SetText(text);
    }
}

// Rows hang from the top of their column one under the other, each keeping its
// authored height, with a small gap.
void PlaceRow(engine::GameObject& row, int index) {
    static constexpr float c_rowGap = 8.0f;
    if (auto* rect = row.GetComponent<engine::RectTransform>()) {
        const float height = rect->SizeDelta().y;
        // Anchored to the column's top edge and stretched over its width, with the pivot at the
        // row's top. A row 40 high at index 2 therefore sits at -2 * (40 + 8) = -96.
        rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        rect->SetPivot({0.5f, 1.0f});
        rect->SetAnchoredPosition({0.0f, -static_cast<float>(index) * (height + c_rowGap)});
        rect->SetSizeDelta({0.0f, height});
    }
}

}  // namespace

HudAddon_Leaderboard::HudAddon_Leaderboard(const BoardAssets* assets, std::uint64_t seed)
    : _assets(assets), _random(seed) {}

// Finds the parts by path and builds the arrangements from the settings. Without assets there are
// no arrangements, so tables can still be made but ShowTable draws no rows.
void HudAddon_Leaderboard::Awake() {
    engine::GameObject& root = GetGameObject();
    parentTab = root.Find("Tab");
    footer = root.Find("Tab/Footer");
    countdownObject = root.Find("Tab/Countdown");
    currentRankingText = FindPart<engine::UiText>(root, "Tab/TabLine");
    title = FindPart<engine::UiText>(root, "Tab/Title");
    offlineNote = FindPart<engine::UiText>(root, "Tab/OfflineNote");
    countdownFill = FindPart<engine::UiImage>(root, "Tab/Countdown/Fill");
    cvsGroup = GetComponent<engine::OpacityGroup>();
    std::vector<LeaderboardPanel> panels;
    if (_assets != nullptr) {
        for (const BoardAssets::Arrangement& authored : _assets->settings.panels) {
            Arrangement arrangement;
            arrangement.root = root.Find(authored.path);
            if (engine::GameObject* object = arrangement.root.Get()) {
                for (size_t i = 0; i < object->GetTransform().ChildCount(); ++i) {
                    arrangement.columns.emplace_back(&object->GetTransform().GetChild(i).GetGameObject());
                }
                object->SetActive(false);
            } else {
                engine::Log::Error("The result screen has no panel arrangement '" + authored.path + "'");
            }
            // Pushed even when the arrangement object was not found, then with zero columns, so
            // that a panel's index in the tables stays the same as its index in _arrangements.
            // ShowTable relies on this when it looks up ChosenPanel.
            panels.push_back({static_cast<int>(arrangement.columns.size()), authored.entriesPerColumn});
            _arrangements.push_back(std::move(arrangement));
        }
    }
    const engine::Color seed =
        _assets != nullptr ? RowSeedColor(*_assets, GetScene()) : engine::Color::White();
    _tables = std::make_unique<LeaderboardTables>(
        std::move(panels), seed, [](std::string_view key, std::string_view fallback) {
            return LocalizedText::LocalizeString(std::string(key), std::string(fallback));
        });
    if (engine::GameObject* f = footer.Get()) {
        f->SetActive(false);
    }
    Clear();
}

void HudAddon_Leaderboard::Start() {
    if (GameManager* game = GameManager::Of(*this)) {
        _stateSub = game->OnGameStateChange.Subscribe([this](GameStates state) {
            if (state != GameStates::END) {
                Clear();
            }
        });
    }
}

// Also called at the end of Awake to set the starting state, and safe to repeat because each part
// is checked before use.
void HudAddon_Leaderboard::Clear() {
    if (engine::OpacityGroup* group = cvsGroup.Get()) {
        group->SetAlpha(0.0f);
    }
    if (engine::GameObject* tab = parentTab.Get()) {
        tab->SetActive(false);
    }
    // The routines stop before the tables are cleared: ShowRoutine holds plain pointers to them
    // across frames and would otherwise resume with dangling ones.
    StopRoutine(_showRoutine);
    StopRoutine(_fadeRoutine);
    DropDrawnRows();
    ShowOfflineNote(false);
    if (_tables) {
        _tables->Clear();
    }
    _activeRankingIdx = -1;
}

// Needs Awake to have made _tables. Without a row setup nothing is created: the result is false
// and the caller's container pointer, if given, is set to null.
bool HudAddon_Leaderboard::CreateScoreboard(const std::string& name, int entries, float displayTime,
                                            const LeaderboardTables::RowSetup& onPresetup,
                                            RankingSetupContainer** container, bool showFlag,
                                            const std::string& panelTitle) {
    if (!onPresetup) {
        if (container != nullptr) {
            *container = nullptr;
        }
        return false;
    }
    const LeaderboardTables::RowSetup withFlag = [&onPresetup, showFlag](int index,
                                                                         EndLeaderboardEntry& row) {
        // Set before the caller's setup runs, so onPresetup can still change it for a single row.
        // ShowTable later picks the row template by this flag.
        row.SetHasFlagBearer(showFlag);
        return onPresetup(index, row);
    };
    return _tables->CreateScoreboard(name, entries, displayTime, withFlag, container, showFlag, panelTitle,
                                     _random);
}

// Calling it again starts over from the first table, since the running show routine is stopped and
// a new one collects the tables afresh.
void HudAddon_Leaderboard::ShowAvailableScoreboards() {
    _activeRankingIdx = -1;
    StopRoutine(_showRoutine);
    _showRoutine = StartRoutine(ShowRoutine());
    FadeIn();
}

engine::Routine HudAddon_Leaderboard::ShowRoutine() {
    // Collected once per run, so a table added later is not in the cycle until
    // ShowAvailableScoreboards is called again. Tables without rows are left out.
    std::vector<RankingSetupContainer*> shortList;
    for (const auto& table : _tables->Rankings()) {
        if (table->Size() > 0) {
            shortList.push_back(table.get());
        }
    }
    if (shortList.empty()) {
        engine::Log::Error("No ranking data to display");
        co_return;
    }
    if (engine::GameObject* tab = parentTab.Get()) {
        tab->SetActive(true);
    }
    _activeRankingIdx = 0;
    const bool single = shortList.size() == 1;
    std::vector<std::string> names;
    for (const RankingSetupContainer* table : shortList) {
        names.push_back(table->Name());
    }
    while (true) {
        const RankingSetupContainer& current = *shortList[static_cast<size_t>(_activeRankingIdx)];
        for (RankingSetupContainer* table : shortList) {
            table->SetActive(table == &current);
        }
        ShowTable(current, !single);
        if (engine::UiText* tabs = currentRankingText.Get()) {
            tabs->SetText(BoardTabLine(names, static_cast<size_t>(_activeRankingIdx)));
        }
        if (engine::UiText* t = title.Get()) {
            t->SetText(current.PanelTitle());
        }
        ShowOfflineNote(current.Offline());
        // A lone table is drawn once and the routine ends; it needs no countdown, and its rows
        // stay until Clear or the next show.
        if (single) {
            co_return;
        }
        for (float remaining = current.DisplayTime(); remaining > 0.0f;) {
            remaining -= GetClock().DeltaTime();
            if (engine::UiImage* fill = countdownFill.Get()) {
                // The bar runs from full to empty: with a display time of 10 seconds, 7.5
                // remaining gives 0.75. The last step can take remaining below zero, hence the
                // max.
                fill->SetFillAmount(std::max(0.0f, remaining) / current.DisplayTime());
            }
            co_await engine::NextFrame{};
        }
        // Wraps round to the first table: with three tables the index goes 0, 1, 2, 0.
        _activeRankingIdx = (_activeRankingIdx + 1) % static_cast<int>(shortList.size());
    }
}

void HudAddon_Leaderboard::ShowOfflineNote(bool shown) {
    engine::UiText* note = offlineNote.Get();
    if (note == nullptr) {
        return;
    }
    if (shown) {
        note->SetText(LocalizedText::LocalizeString(c_offline_locId, c_offlineFallback));
    }
    note->GetGameObject().SetActive(shown);
}

// Rows are held by Ref and checked one by one, so an entry that no longer leads to an object is
// skipped. The list is emptied either way.
void HudAddon_Leaderboard::DropDrawnRows() {
    for (auto& row : _drawnRows) {
        if (engine::GameObject* object = row.Get()) {
            engine::Destroy(object);
        }
    }
    _drawnRows.clear();
}

// Hides all arrangements and then shows just the chosen one, so two layouts are not visible at
// once. The old rows are dropped first, even when the new table turns out to have no usable panel.
void HudAddon_Leaderboard::ShowTable(const RankingSetupContainer& table, bool countdown) {
    if (engine::GameObject* c = countdownObject.Get()) {
        c->SetActive(countdown);
    }
    DropDrawnRows();
    for (Arrangement& arrangement : _arrangements) {
        if (engine::GameObject* root = arrangement.root.Get()) {
            root->SetActive(false);
        }
    }
    const int chosen = table.ChosenPanel();
    // A table whose panel index is out of range leaves the screen without rows instead of indexing
    // past the arrangements.
    if (_assets == nullptr || chosen < 0 || chosen >= static_cast<int>(_arrangements.size())) {
        return;
    }
    Arrangement& arrangement = _arrangements[static_cast<size_t>(chosen)];
    if (engine::GameObject* root = arrangement.root.Get()) {
        root->SetActive(true);
    }
    // Rows go into their columns in rank order.
    std::vector<const EndLeaderboardEntry*> rows;
    for (const auto& entry : table.Entries()) {
        if (entry->Shown()) {
            rows.push_back(entry.get());
        }
    }
    // Stable, so entries with equal rank keep the order they have in the table.
    std::stable_sort(
        rows.begin(), rows.end(),
        [](const EndLeaderboardEntry* a, const EndLeaderboardEntry* b) { return a->Rank() < b->Rank(); });
    std::vector<int> rowsInColumn(arrangement.columns.size(), 0);
    for (const EndLeaderboardEntry* entry : rows) {
        // A negative column becomes a huge number in this cast, so the single upper bound check
        // below rejects it too.
        const size_t column = static_cast<size_t>(entry->Column());
        if (column >= arrangement.columns.size() || !arrangement.columns[column]) {
            continue;
        }
        const engine::Template& rowTemplate = entry->HasFlagBearer() ? _assets->rowWithFlag : _assets->row;
        engine::GameObject& row = rowTemplate.Instantiate(arrangement.columns[column]->GetTransform());
        // Counts the rows placed in each column separately, so a skipped entry leaves no gap: the
        // first row drawn in a column gets index 0, the next 1.
        PlaceRow(row, rowsInColumn[column]++);
        row.SetActive(true);
        SetText(row, "Rank", entry->RankText());
        SetText(row, "Time", entry->TimeText());
        if (auto name = FindPart<engine::UiText>(row, "Name")) {
            name->SetText(BoardRowName(entry->NameText()));
            name->SetColor(entry->NameColor());
        }
        if (auto background = FindPart<engine::UiImage>(row, "Background")) {
            background->SetColor(entry->BackgroundColor());
        }
        if (engine::GameObject* flag = row.Find("Flag")) {
            flag->SetActive(entry->FlagShown());
            if (entry->FlagShown()) {
                // The flag's picture in its tint; without the picture a faint patch holds its place.
                auto* image = flag->GetComponent<engine::UiImage>();
                if (ShowPictureOrPlaceholder(image, entry->Flag(), c_missingFlagColor)) {
                    image->SetColor(entry->FlagColor());
                }
            }
        }
        _drawnRows.emplace_back(&row);
    }
}

std::vector<std::vector<engine::GameObject*>> HudAddon_Leaderboard::DrawnRows() const {
    std::vector<std::vector<engine::GameObject*>> columns;
    for (const Arrangement& arrangement : _arrangements) {
        if (!arrangement.root || !arrangement.root->ActiveSelf()) {
            continue;
        }
        for (const auto& column : arrangement.columns) {
            std::vector<engine::GameObject*> rows;
            // A column that is not set skips the loop but still adds an empty list below, which
            // keeps positions in the result equal to column numbers.
            for (size_t i = 0; column && i < column->GetTransform().ChildCount(); ++i) {
                engine::GameObject& row = column->GetTransform().GetChild(i).GetGameObject();
                // Destroyed rows can remain children for a while with their destruction pending;
                // without this check the rows of the previous table would be counted as well.
                if (!row.IsDestroyPending()) {
                    rows.push_back(&row);
                }
            }
            columns.push_back(std::move(rows));
        }
    }
    return columns;
}

void HudAddon_Leaderboard::FadeIn() {
    // The previous fade has to stop first, or two routines would push the same alpha in opposite
    // directions.
    StopRoutine(_fadeRoutine);
    _fadeRoutine = StartRoutine(Fade(true));
}

void HudAddon_Leaderboard::FadeOut() {
    StopRoutine(_fadeRoutine);
    _fadeRoutine = StartRoutine(Fade(false));
}

// Starts from the current alpha, so a fade that interrupts another carries on without a jump and
// takes less time.
engine::Routine HudAddon_Leaderboard::Fade(bool in) {
    engine::OpacityGroup* group = cvsGroup.Get();
    if (group == nullptr) {
        co_return;
    }
    // Alpha per second: a fadeTime of 2 gives 0.5, so a fade from alpha 0.5 to 1 takes one second.
    const float speed = 1.0f / (_assets != nullptr ? _assets->settings.fadeTime : 1.4f);
    if (!in) {
        if (engine::GameObject* f = footer.Get()) {
            f->SetActive(false);
        }
    }
    while (in ? group->Alpha() < 1.0f : group->Alpha() > 0.0f) {
        group->SetAlpha(group->Alpha() + (in ? 1.0f : -1.0f) * GetClock().DeltaTime() * speed);
        co_await engine::NextFrame{};
    }
    // Steps rarely land exactly on the end value, so it is set here.
    group->SetAlpha(in ? 1.0f : 0.0f);
    if (in) {
        // The footer follows 0.3 seconds of real time after the fade. A FadeOut or Clear during
        // this wait stops the routine, so the footer does not appear late on a hidden screen.
        co_await engine::WaitForSecondsRealtime(0.3);
        if (engine::GameObject* f = footer.Get()) {
            f->SetActive(true);
        }
    }
}

}  // namespace game
