/*
 * Loads the palette of rider looks from a config file and resolves names into one look to draw.
 * Load hands the path to ConfigFile, and the ReadConfig overloads follow the nesting of the data:
 * the palette holds characters and boards, and a character holds its skins. Find then searches the
 * filled maps and has no failure result, so a caller gets a drawable look for whatever names it
 * passes.
 */
#include "game/rider/visual/RiderPalette.h"

#include "engine/assets/ConfigFile.h"
#include "engine/assets/ConfigReader.h"

namespace game {

void ReadConfig(engine::ConfigReader& reader, RiderPalette::Skin& skin) {
    reader.AllowOnly({"jacket", "pants", "accent"});
    reader.ReadColor("jacket", skin.jacket).ReadColor("pants", skin.pants).ReadColor("accent", skin.accent);
}

void ReadConfig(engine::ConfigReader& reader, RiderPalette::Character& character) {
    reader.AllowOnly({"height", "bulk", "headwear", "skinTone", "skins"});
    reader.Read("height", character.height).Read("bulk", character.bulk);
    reader.ReadEnum("headwear", character.headwear,
                    {{"beanie", RiderPalette::Headwear::Beanie},
                     {"cap", RiderPalette::Headwear::Cap},
                     {"helmet", RiderPalette::Headwear::Helmet},
                     {"horns", RiderPalette::Headwear::Horns}});
    reader.ReadColor("skinTone", character.skinTone).Read("skins", character.skins);
    // Checked after both reads. The bounds are inclusive: 0.5 and 2 pass, 0.49 fails, and the
    // failure is raised on the member that holds the bad value.
    for (const auto& [field, value] :
         {std::pair{"height", character.height}, std::pair{"bulk", character.bulk}}) {
        if (value < 0.5f || value > 2.0f) {
            reader.Member(field).Fail("expected a scale from 0.5 to 2");
        }
    }
}

void ReadConfig(engine::ConfigReader& reader, RiderPalette::Board& board) {
    reader.AllowOnly({"base", "stripe", "shape"});
    reader.ReadColor("base", board.base).ReadColor("stripe", board.stripe);
    reader.ReadEnum("shape", board.shape,
                    {{"twin", RiderPalette::BoardShape::Twin},
                     {"pointed", RiderPalette::BoardShape::Pointed},
                     {"fish", RiderPalette::BoardShape::Fish}});
}

void ReadConfig(engine::ConfigReader& reader, RiderPalette& palette) {
    reader.AllowOnly({"characters", "boards"});
    reader.Require("characters", palette.characters).Require("boards", palette.boards);
}

engine::AssetResult<RiderPalette> RiderPalette::Load(const engine::DataFolder& data, std::string_view path) {
    return engine::ConfigFile::Load<RiderPalette>(data, path);
}

// Each part falls back by itself. A known character with an unknown skin keeps its build and gets
// the default clothing colours; an unknown character also gets the default skin, because skins are
// only searched inside their character. The board is looked up whatever happened to the other two.
RiderPalette::Look RiderPalette::Find(const std::string& character, const std::string& skin,
                                      const std::string& board) const {
    Look look;
    if (auto c = characters.find(character); c != characters.end()) {
        look.build = c->second;
        if (auto s = c->second.skins.find(skin); s != c->second.skins.end()) {
            look.skin = s->second;
        }
    }
    if (auto b = boards.find(board); b != boards.end()) {
        look.board = b->second;
    }
    return look;
}

}  // namespace game
