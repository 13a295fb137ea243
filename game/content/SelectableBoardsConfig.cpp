/*
 * Reads the board catalogue from config, answers which boards a player may use or win, and
 * preloads their assets. Selection questions go to the shared CatalogueRules, and the index that
 * comes back is turned into a pointer into the boards vector, valid only until that vector
 * changes. SetPreloader has to run before StartPreloading, since a board without a preloader
 * simply counts as loaded.
 */
#include "game/content/SelectableBoardsConfig.h"

#include "engine/assets/ConfigFile.h"
#include "game/content/CatalogueRules.h"
#include "game/content/Preloading.h"
#include "game/content/UnlockFields.h"
#include "game/services/LocalizedText.h"

namespace game {

namespace {
using BoardData = SelectableBoardsConfig::BoardData;
using BoardRules = CatalogueRules<BoardData>;
}  // namespace

std::string BoardData::UnlockMessage() const {
    return LocalizedText::LocalizeString("prize_new_board_format",
                                         "A new <color=yellow>board</color> was added to your collection");
}

void BoardData::StartPreloading(Completion onComplete) {
    // Nothing to fetch, so onComplete runs before this call returns.
    if (_preloader == nullptr || boardAsset.empty()) {
        _loaded = true;
        if (onComplete) {
            onComplete(*this);
        }
        return;
    }
    // The callback keeps this, so the board must stay at the same address until the load reports.
    _preloader->LoadAsync(boardAsset, [this, onComplete](bool loaded) {
        // A failed reload does not undo an earlier success.
        _loaded = _loaded || loaded;
        if (_loaded && onComplete) {
            onComplete(*this);
        }
    });
}

bool SelectableBoardsConfig::IsItemAvailable(const BoardData& brd, const PlayerUnlocks* ap) {
    return BoardRules::IsAvailable(brd, ap);
}

bool SelectableBoardsConfig::ValidateBoardIdx(int64_t input, int& safeIdx, const PlayerUnlocks* p) const {
    return BoardRules::Validate(boards, input, safeIdx, p);
}

int SelectableBoardsConfig::GetRandomBoard(const BoardData*& board, const PlayerUnlocks* ap,
                                           engine::Random& random) const {
    const int index = BoardRules::RandomUsable(boards, ap, random);
    // The sign is tested before the cast, because -1 as size_t would index far past the end.
    board = index >= 0 ? &boards[static_cast<size_t>(index)] : nullptr;
    return index;
}

const BoardData* SelectableBoardsConfig::GetRandomUnlockable(const PlayerUnlocks* ap, int& idx,
                                                             engine::Random& random,
                                                             const BoardPredicate& extraCondition) const {
    const int index = BoardRules::RandomPrize(boards, ap, random, extraCondition);
    // idx is 0 both for the first board and for no prize, so callers must test the returned
    // pointer.
    idx = index >= 0 ? index : 0;
    return index >= 0 ? &boards[static_cast<size_t>(index)] : nullptr;
}

void SelectableBoardsConfig::SetPreloader(AssetPreloader* preloader) {
    for (BoardData& board : boards) {
        board.SetPreloader(preloader);
    }
}

void SelectableBoardsConfig::StartPreloading(Completion onComplete) {
    PreloadCatalogue(*this, _isPreloaded, boards, std::move(onComplete));
}

void ReadConfig(engine::ConfigReader& reader, BoardData& board) {
    reader.AllowOnly({"boardName", "unlockType", "unlockKey", "boardAsset"});
    reader.Require("boardName", board.boardName).Read("boardAsset", board.boardAsset);
    ReadUnlockFields(reader, board.unlockType, board.unlockKey);
}

void ReadConfig(engine::ConfigReader& reader, SelectableBoardsConfig& config) {
    reader.AllowOnly({"boards", "unlockEvertyhing"});
    reader.Require("boards", config.boards).Read("unlockEvertyhing", config.unlockEvertyhing);
    bool anyUsable = false;
    for (const BoardData& board : config.boards) {
        // A Loot board with an empty key counts as usable; one with any key text does not.
        anyUsable = anyUsable || board.unlockType == UnlockType::Free || board.unlockKey.empty();
    }
    // An empty list fails here as well, since the loop never sets anyUsable.
    if (reader.Has("boards") && !anyUsable) {
        reader.Member("boards").Fail("needs at least one board that is not a locked Loot item");
    }
}

engine::AssetResult<SelectableBoardsConfig> SelectableBoardsConfig::Load(const engine::DataFolder& data,
                                                                         const std::string& path) {
    return engine::ConfigFile::Load<SelectableBoardsConfig>(data, path);
}

}  // namespace game
