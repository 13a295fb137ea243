#pragma once

#include <functional>
#include <memory>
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

// The characters a player can ride, each with its colour variants (skins). The
// index in `characters` is the character index kept in a player's selection, the
// index in `characterSkins` the colour index.
class SelectableCharactersConfig : public IPreloadable, public ICharacterChoices {
  public:
    class CharacterData : public IUnlockable, public IPreloadable {
      public:
        class CharacterSkin : public IUnlockable {
          public:
            std::string skinName;
            std::string unlockKey;
            UnlockType unlockType = UnlockType::Free;
            std::string textureOverride;
            // The name of the character holding this skin (set when the catalogue is read).
            std::string ownerCharacterName;

            std::string UnlockMessage() const override;
            std::string UnlockKey() const override { return unlockKey; }
            UnlockType UnlockMethod() const override { return unlockType; }
        };
        using SkinPredicate = std::function<bool(const CharacterSkin&)>;

        std::string characterName;
        std::string unlockKey;
        UnlockType unlockType = UnlockType::Free;
        std::string icon;
        std::vector<CharacterSkin> characterSkins;
        std::string characterControllerAsset;
        std::string ghostControllerAsset;

        int Size() const { return static_cast<int>(characterSkins.size()); }
        const CharacterSkin& Item(int index) const { return characterSkins.at(static_cast<size_t>(index)); }
        static bool IsItemAvailable(const CharacterSkin& col, const PlayerUnlocks* ap);
        bool ValidateColorIdx(int64_t input, int& safeIdx, const PlayerUnlocks* p) const;
        // A random usable colour index (and its skin); -1 and null when none is usable.
        int GetRandomColor(const CharacterSkin*& skin, const PlayerUnlocks* ap, engine::Random& random) const;
        // A random locked Loot skin as a prize; null with idx 0 when there is none.
        const CharacterSkin* GetRandomUnlockable(const PlayerUnlocks* ap, int& idx, engine::Random& random,
                                                 const SkinPredicate& extraCondition = {}) const;

        std::string UnlockMessage() const override;
        std::string UnlockKey() const override { return unlockKey; }
        UnlockType UnlockMethod() const override { return unlockType; }

        // Preloaded when both the rider and the ghost asset arrived.
        void SetPreloader(AssetPreloader* preloader) { _preloader = preloader; }
        void StartPreloading(Completion onComplete) override;
        bool IsPreloaded() const override { return _riderLoaded && _ghostLoaded; }

      private:
        AssetPreloader* _preloader = nullptr;
        bool _riderLoaded = false;
        bool _ghostLoaded = false;
    };
    using CharacterPredicate = std::function<bool(const CharacterData&)>;
    using SkinPredicate = CharacterData::SkinPredicate;

    std::vector<CharacterData> characters;
    bool unlockEvertyhing = true;  // kept from the data; nothing reads it

    int Size() const { return static_cast<int>(characters.size()); }
    const CharacterData& Item(int index) const { return characters.at(static_cast<size_t>(index)); }

    static bool IsItemAvailable(const CharacterData& chr, const PlayerUnlocks* ap);
    bool ValidateCharacterIdx(int64_t input, int& safeIdx, const PlayerUnlocks* p) const override;
    // A random usable character index (and the character); -1 and null when none is usable.
    int GetRandomCharacter(const CharacterData*& character, const PlayerUnlocks* ap,
                           engine::Random& random) const;
    // A random locked Loot character as a prize; null with rIdx 0 when there is none.
    const CharacterData* GetRandomUnlockable(const PlayerUnlocks* ap, int& rIdx, engine::Random& random,
                                             const CharacterPredicate& extraCondition = {}) const;
    // A random locked Loot skin of a character the player can use; null when none.
    const CharacterData::CharacterSkin* GetRandomUnlockableColor(
        const PlayerUnlocks* ap, engine::Random& random, const SkinPredicate& extraCondition = {}) const;
    // The first character whose skins hold that very skin; null (characterIdx = Size()) when none.
    const CharacterData* FindCharacterThatOwnsSkin(const CharacterData::CharacterSkin* skin,
                                                   int& characterIdx, int& skinIdx) const;

    // --- ICharacterChoices (the stored selections)
    int CharacterCount() const override { return Size(); }
    int ColorCount(int characterIdx) const override { return Item(characterIdx).Size(); }
    bool ValidateColorIdx(int characterIdx, int64_t input, int& safeIdx,
                          const PlayerUnlocks* p) const override {
        return Item(characterIdx).ValidateColorIdx(input, safeIdx, p);
    }
    int RandomCharacter(const PlayerUnlocks* p, engine::Random& random, int& colorIdx) const override;

    void SetPreloader(AssetPreloader* preloader);
    void StartPreloading(Completion onComplete) override;
    bool IsPreloaded() const override { return _isPreloaded; }

    // Reads "Content/Characters.json" (or another file of the same form).
    static engine::AssetResult<SelectableCharactersConfig> Load(const engine::DataFolder& data,
                                                                const std::string& path);

  private:
    bool _isPreloaded = false;
};

void ReadConfig(engine::ConfigReader& reader, SelectableCharactersConfig::CharacterData::CharacterSkin& skin);
void ReadConfig(engine::ConfigReader& reader, SelectableCharactersConfig::CharacterData& character);
void ReadConfig(engine::ConfigReader& reader, SelectableCharactersConfig& config);

}  // namespace game
