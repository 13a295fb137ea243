/*
 * Holds the characters and their skins, answers which of them a player may use or win, and reads
 * them from a data file. Availability, index checks and random picks for both levels go through
 * the same CatalogueRules template, once for characters and once for the skins of one character.
 * The methods here turn its index results into pointers into the catalogue's own vectors, so those
 * pointers last only while the vectors stay unchanged. After loading, a preloader is handed to the
 * characters, and preloading then runs per character and ends in one report for the whole
 * catalogue.
 */
#include "game/content/SelectableCharactersConfig.h"

#include "engine/assets/ConfigFile.h"
#include "game/content/CatalogueRules.h"
#include "game/content/Preloading.h"
#include "game/content/UnlockFields.h"
#include "game/services/LocalizedText.h"
#include "game/services/TextFormat.h"

namespace game {

namespace {
using CharacterData = SelectableCharactersConfig::CharacterData;
using CharacterSkin = CharacterData::CharacterSkin;
using CharacterRules = CatalogueRules<CharacterData>;
using SkinRules = CatalogueRules<CharacterSkin>;
}  // namespace

// --- skins

std::string CharacterSkin::UnlockMessage() const {
    const std::string format = LocalizedText::LocalizeString(
        "prize_new_color_format", "A new <color=yellow>color</color> is now available for {0}",
        "%character%");
    // The owner's name is copied in when the character is read; a skin created in another way has
    // to have it set, or the message names nobody.
    return FormatText(format, {PrizeName(ownerCharacterName)});
}

// --- one character

bool CharacterData::IsItemAvailable(const CharacterSkin& col, const PlayerUnlocks* ap) {
    return SkinRules::IsAvailable(col, ap);
}

bool CharacterData::ValidateColorIdx(int64_t input, int& safeIdx, const PlayerUnlocks* p) const {
    return SkinRules::Validate(characterSkins, input, safeIdx, p);
}

int CharacterData::GetRandomColor(const CharacterSkin*& skin, const PlayerUnlocks* ap,
                                  engine::Random& random) const {
    const int index = SkinRules::RandomUsable(characterSkins, ap, random);
    // A negative index means that no skin is usable, and it must be tested before the cast to
    // size_t, which would turn -1 into a huge position.
    skin = index >= 0 ? &characterSkins[static_cast<size_t>(index)] : nullptr;
    return index;
}

const CharacterSkin* CharacterData::GetRandomUnlockable(const PlayerUnlocks* ap, int& idx,
                                                        engine::Random& random,
                                                        const SkinPredicate& extraCondition) const {
    const int index = SkinRules::RandomPrize(characterSkins, ap, random, extraCondition);
    // Index 0 is given both for a win of the first skin and for no win, so callers have to tell
    // the two apart by the returned pointer.
    idx = index >= 0 ? index : 0;
    return index >= 0 ? &characterSkins[static_cast<size_t>(index)] : nullptr;
}

std::string CharacterData::UnlockMessage() const {
    const std::string format =
        LocalizedText::LocalizeString("prize_new_char_format", "%character% is now unlocked", "%character%");
    return FormatText(format, {PrizeName(characterName)});
}

// Loads the rider and the ghost independently; each arrival runs the same report, which stays
// silent until both flags are set. If the rider arrives first, its report does nothing and the
// ghost's calls onComplete. A failed load with no earlier success leaves its flag false, so it
// does not complete the character.
void CharacterData::StartPreloading(Completion onComplete) {
    auto report = [this, onComplete] {
        if (IsPreloaded() && onComplete) {
            onComplete(*this);
        }
    };
    // Without a loader, or without an asset reference, the template is at hand.
    if (_preloader == nullptr || characterControllerAsset.empty()) {
        // No report is needed here, because the ghost part below reports in both of its branches,
        // at once or on arrival.
        _riderLoaded = true;
    } else {
        // The callback keeps a pointer to this character, so the character must neither move nor
        // be destroyed while the load is under way.
        _preloader->LoadAsync(characterControllerAsset, [this, report](bool loaded) {
            // Combining with the old value keeps an earlier success when a later load of the same
            // asset fails.
            _riderLoaded = _riderLoaded || loaded;
            report();
        });
    }
    if (_preloader == nullptr || ghostControllerAsset.empty()) {
        _ghostLoaded = true;
        // Completes the character at once if the rider is already there; otherwise this call does
        // nothing and the rider's callback reports later.
        report();
    } else {
        _preloader->LoadAsync(ghostControllerAsset, [this, report](bool loaded) {
            _ghostLoaded = _ghostLoaded || loaded;
            report();
        });
    }
}

// --- the catalogue

bool SelectableCharactersConfig::IsItemAvailable(const CharacterData& chr, const PlayerUnlocks* ap) {
    return CharacterRules::IsAvailable(chr, ap);
}

bool SelectableCharactersConfig::ValidateCharacterIdx(int64_t input, int& safeIdx,
                                                      const PlayerUnlocks* p) const {
    return CharacterRules::Validate(characters, input, safeIdx, p);
}

int SelectableCharactersConfig::GetRandomCharacter(const CharacterData*& character, const PlayerUnlocks* ap,
                                                   engine::Random& random) const {
    const int index = CharacterRules::RandomUsable(characters, ap, random);
    character = index >= 0 ? &characters[static_cast<size_t>(index)] : nullptr;
    return index;
}

// Picks the character first and then one of its usable skins. With no usable character it returns
// -1 and leaves colorIdx as the caller set it; with a character but no usable skin, colorIdx
// becomes -1.
int SelectableCharactersConfig::RandomCharacter(const PlayerUnlocks* p, engine::Random& random,
                                                int& colorIdx) const {
    const CharacterData* character = nullptr;
    const int index = GetRandomCharacter(character, p, random);
    if (character != nullptr) {
        const CharacterData::CharacterSkin* skin = nullptr;
        colorIdx = character->GetRandomColor(skin, p, random);
    }
    return index;
}

const CharacterData* SelectableCharactersConfig::GetRandomUnlockable(
    const PlayerUnlocks* ap, int& rIdx, engine::Random& random,
    const CharacterPredicate& extraCondition) const {
    const int index = CharacterRules::RandomPrize(characters, ap, random, extraCondition);
    rIdx = index >= 0 ? index : 0;
    return index >= 0 ? &characters[static_cast<size_t>(index)] : nullptr;
}

// Gathers the winnable skins of all usable characters in one list and draws from that. With an
// even draw each skin has the same chance, not each character: if one character offers one skin
// and another four, the first character's skin comes up one time in five.
const CharacterSkin* SelectableCharactersConfig::GetRandomUnlockableColor(
    const PlayerUnlocks* ap, engine::Random& random, const SkinPredicate& extraCondition) const {
    if (ap == nullptr) {
        return nullptr;
    }
    std::vector<const CharacterSkin*> prizes;
    for (const CharacterData& character : characters) {
        // Skins of a character the player cannot use yet are left out, so a prize can be put to
        // use straight away.
        if (!IsItemAvailable(character, ap)) {
            continue;
        }
        for (const CharacterSkin& skin : character.characterSkins) {
            if (SkinRules::IsPrize(skin, ap) && (!extraCondition || extraCondition(skin))) {
                prizes.push_back(&skin);
            }
        }
    }
    if (prizes.empty()) {
        return nullptr;
    }
    // Relies on the upper bound being exclusive: with three prizes the index must be 0, 1 or 2.
    // The empty case has to be gone by here.
    return prizes[static_cast<size_t>(random.Range(0, static_cast<int>(prizes.size())))];
}

const CharacterData* SelectableCharactersConfig::FindCharacterThatOwnsSkin(const CharacterSkin* skin,
                                                                           int& characterIdx,
                                                                           int& skinIdx) const {
    for (size_t c = 0; c < characters.size(); ++c) {
        const auto& skins = characters[c].characterSkins;
        for (size_t s = 0; s < skins.size(); ++s) {
            // Compares addresses, not contents, so the skin must come from this catalogue; a copy
            // with equal fields is not found.
            if (&skins[s] == skin) {
                characterIdx = static_cast<int>(c);
                skinIdx = static_cast<int>(s);
                return &characters[c];
            }
        }
    }
    // Size() is one past the last character, so passing it on to Item throws instead of quietly
    // naming a wrong character.
    characterIdx = Size();
    skinIdx = 0;
    return nullptr;
}

// Call this before StartPreloading, since a character without a loader counts its templates as
// present and loads nothing. Characters added afterwards need their own call.
void SelectableCharactersConfig::SetPreloader(AssetPreloader* preloader) {
    for (CharacterData& character : characters) {
        character.SetPreloader(preloader);
    }
}

void SelectableCharactersConfig::StartPreloading(Completion onComplete) {
    // The flag and the characters are passed by reference and used again when loading ends, so the
    // catalogue must stay in place and its list must not grow or shrink until then.
    PreloadCatalogue(*this, _isPreloaded, characters, std::move(onComplete));
}

// --- data

void ReadConfig(engine::ConfigReader& reader, CharacterSkin& skin) {
    reader.AllowOnly({"skinName", "unlockType", "unlockKey", "textureOverride"});
    reader.Require("skinName", skin.skinName).Read("textureOverride", skin.textureOverride);
    ReadUnlockFields(reader, skin.unlockType, skin.unlockKey);
}

void ReadConfig(engine::ConfigReader& reader, CharacterData& character) {
    reader.AllowOnly({"characterName", "unlockType", "unlockKey", "icon", "characterSkins",
                      "characterControllerAsset", "ghostControllerAsset"});
    reader.Require("characterName", character.characterName)
        .Read("icon", character.icon)
        .Require("characterSkins", character.characterSkins)
        .Read("characterControllerAsset", character.characterControllerAsset)
        .Read("ghostControllerAsset", character.ghostControllerAsset);
    ReadUnlockFields(reader, character.unlockType, character.unlockKey);
    // The array test keeps this message for a list that is really empty; a value of another type
    // is not described as a lack of skins.
    if (reader.Has("characterSkins") && reader.Json().at("characterSkins").is_array() &&
        reader.Json().at("characterSkins").empty()) {
        reader.Member("characterSkins").Fail("a character needs at least one skin");
    }
    // Runs after both the name and the skins have been read, as the data of a skin does not say
    // who owns it.
    for (CharacterSkin& skin : character.characterSkins) {
        skin.ownerCharacterName = character.characterName;
    }
}

void ReadConfig(engine::ConfigReader& reader, SelectableCharactersConfig& config) {
    reader.AllowOnly({"characters", "unlockEvertyhing"});
    reader.Require("characters", config.characters).Read("unlockEvertyhing", config.unlockEvertyhing);
    // Without this return a missing list would also be faulted below for having no usable
    // character. A list that is present but empty does go on and fails there.
    if (!reader.Has("characters")) {
        return;
    }
    // Every player must find something to ride: a Free character, or Loot without a key.
    bool anyUsable = false;
    for (const CharacterData& character : config.characters) {
        // A Loot item with an empty key counts as usable, while one with any key counts as locked.
        anyUsable = anyUsable || (character.unlockType == UnlockType::Free || character.unlockKey.empty());
    }
    if (!anyUsable) {
        reader.Member("characters").Fail("needs at least one character that is not a locked Loot item");
    }
    // The same demand is made of each character's skins, even when the character itself is locked,
    // because once won it needs a colour to be shown in.
    for (size_t i = 0; i < config.characters.size(); ++i) {
        bool anySkin = false;
        for (const CharacterSkin& skin : config.characters[i].characterSkins) {
            anySkin = anySkin || (skin.unlockType == UnlockType::Free || skin.unlockKey.empty());
        }
        // An empty skin list was already refused while the character was read, so it is not
        // reported a second time.
        if (!anySkin && !config.characters[i].characterSkins.empty()) {
            reader.Member("characters")
                .Element(i)
                .Member("characterSkins")
                .Fail("needs at least one skin that is not a locked Loot item");
        }
    }
}

engine::AssetResult<SelectableCharactersConfig> SelectableCharactersConfig::Load(
    const engine::DataFolder& data, const std::string& path) {
    return engine::ConfigFile::Load<SelectableCharactersConfig>(data, path);
}

}  // namespace game
