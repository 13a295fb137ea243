#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/AssetResult.h"
#include "engine/assets/ConfigReader.h"
#include "engine/assets/DataFolder.h"
#include "engine/core/Random.h"
#include "game/content/AssetPreloader.h"
#include "game/content/Unlockable.h"
#include "game/services/PlayerUnlocks.h"
#include "game/services/SelectionChoices.h"

namespace game {

// The boards a player can ride; the index in `boards` is the board index kept in
// a player's selection.
class SelectableBoardsConfig : public IPreloadable, public IBoardChoices {
  public:
    class BoardData : public IUnlockable, public IPreloadable {
      public:
        std::string boardName;
        std::string unlockKey;
        UnlockType unlockType = UnlockType::Free;
        // Reference of the board model template; empty when it is part of the game.
        std::string boardAsset;

        std::string UnlockMessage() const override;
        std::string UnlockKey() const override { return unlockKey; }
        UnlockType UnlockMethod() const override { return unlockType; }

        void SetPreloader(AssetPreloader* preloader) { _preloader = preloader; }
        void StartPreloading(Completion onComplete) override;
        bool IsPreloaded() const override { return boardAsset.empty() || _loaded; }

      private:
        AssetPreloader* _preloader = nullptr;
        bool _loaded = false;
    };
    using BoardPredicate = std::function<bool(const BoardData&)>;

    std::vector<BoardData> boards;
    bool unlockEvertyhing = true;  // kept from the data; nothing reads it

    int Size() const { return static_cast<int>(boards.size()); }
    const BoardData& Item(int index) const { return boards.at(static_cast<size_t>(index)); }

    static bool IsItemAvailable(const BoardData& brd, const PlayerUnlocks* ap);
    bool ValidateBoardIdx(int64_t input, int& safeIdx, const PlayerUnlocks* p) const override;
    // A random usable board index (and the board); -1 and null when none is usable.
    int GetRandomBoard(const BoardData*& board, const PlayerUnlocks* ap, engine::Random& random) const;
    // A random locked Loot board as a prize; null with idx 0 when there is none.
    const BoardData* GetRandomUnlockable(const PlayerUnlocks* ap, int& idx, engine::Random& random,
                                         const BoardPredicate& extraCondition = {}) const;

    // --- IBoardChoices (the stored selection)
    int BoardCount() const override { return Size(); }
    int RandomBoard(const PlayerUnlocks* p, engine::Random& random) const override {
        const BoardData* board = nullptr;
        return GetRandomBoard(board, p, random);
    }

    void SetPreloader(AssetPreloader* preloader);
    void StartPreloading(Completion onComplete) override;
    bool IsPreloaded() const override { return _isPreloaded; }

    static engine::AssetResult<SelectableBoardsConfig> Load(const engine::DataFolder& data,
                                                            const std::string& path);

  private:
    bool _isPreloaded = false;
};

void ReadConfig(engine::ConfigReader& reader, SelectableBoardsConfig::BoardData& board);
void ReadConfig(engine::ConfigReader& reader, SelectableBoardsConfig& config);

}  // namespace game
