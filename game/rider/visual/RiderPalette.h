#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/assets/AssetResult.h"
#include "engine/core/MathTypes.h"

namespace engine {
class ConfigReader;
class DataFolder;
}  // namespace engine

namespace game {

// How a rider is drawn, from data/Rider/Looks.json: each character's build,
// headwear and skin tone with the clothing colours of each of its skins, and
// each board's colours and shape. Names are the catalogue's (characterName,
// skinName, boardName); anything missing is drawn in the fallback look.
struct RiderPalette {
    enum class Headwear { Beanie, Cap, Helmet, Horns };
    enum class BoardShape { Twin, Pointed, Fish };

    struct Skin {
        engine::Vec4 jacket{0.9f, 0.3f, 0.3f, 1.0f};
        engine::Vec4 pants{0.2f, 0.22f, 0.3f, 1.0f};
        engine::Vec4 accent{1.0f, 0.9f, 0.4f, 1.0f};
    };
    struct Character {
        float height = 1.0f;  // scale of the whole body
        float bulk = 1.0f;    // scale of its width
        Headwear headwear = Headwear::Beanie;
        engine::Vec4 skinTone{0.95f, 0.78f, 0.65f, 1.0f};
        std::map<std::string, Skin> skins;
    };
    struct Board {
        engine::Vec4 base{0.7f, 0.5f, 0.3f, 1.0f};
        engine::Vec4 stripe{0.4f, 0.25f, 0.15f, 1.0f};
        BoardShape shape = BoardShape::Twin;
    };
    // One rider's resolved look.
    struct Look {
        Character build;
        Skin skin;
        Board board;
    };

    static constexpr std::string_view c_defaultPath = "Rider/Looks.json";

    std::map<std::string, Character> characters;
    std::map<std::string, Board> boards;

    static engine::AssetResult<RiderPalette> Load(const engine::DataFolder& data,
                                                  std::string_view path = c_defaultPath);
    Look Find(const std::string& character, const std::string& skin, const std::string& board) const;
};

void ReadConfig(engine::ConfigReader& reader, RiderPalette& palette);
void ReadConfig(engine::ConfigReader& reader, RiderPalette::Character& character);
void ReadConfig(engine::ConfigReader& reader, RiderPalette::Skin& skin);
void ReadConfig(engine::ConfigReader& reader, RiderPalette::Board& board);

}  // namespace game
