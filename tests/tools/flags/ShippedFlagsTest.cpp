// The flags beside the names on the online boards: the pictures the game ships
// are what splitslope_flags draws, one per country of the table the game reads,
// found by the game's own lookup for the lower-case codes the high scores carry.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "controller/client/CountryNames.h"
#include "engine/assets/DataFolder.h"
#include "engine/render/PngFile.h"
#include "game/services/CountryFlags.h"
#include "game/services/LocalizationManager.h"
#include "tools/flags/FlagDesigns.h"

namespace {

using namespace tools::flags;

// Points into the source tree, so the test reads the pictures and the table as they are kept
// there.
const std::filesystem::path kData = std::filesystem::path(SPLITSLOPE_SOURCE_DIR) / "data";

TEST(ShippedFlags, EveryCountryOfTheTableHasTheToolsPictureAndOthersTheFallback) {
    auto data = engine::DataFolder::Open(kData.string());
    ASSERT_TRUE(data) << data.Error();
    auto table = game::CountryFlags::Load(*data, "Content/CountryFlags.json");
    ASSERT_TRUE(table) << table.Error();
    game::LocalizationManager lookup(*table);
    const controller::CountryNames names;

    std::set<std::string> codes;
    for (const FlagDesign& design : AllFlagDesigns()) {
        // The set serves twice: a failed insert reveals a code drawn twice, and its size is
        // compared with the table at the end.
        EXPECT_TRUE(codes.insert(design.code).second) << "drawn twice: " << design.code;
        const std::string picture = "Icons/Flags/" + design.code + ".png";
        const std::optional<engine::Image> shipped = engine::PngFile::Read((kData / picture).string());
        ASSERT_TRUE(shipped) << picture;
        // Painted at the shipped picture's own size so the pixel arrays can be compared; the
        // expected width is checked separately.
        const engine::Image drawn = PaintFlag(design, shipped->width, shipped->height);
        EXPECT_EQ(shipped->width, 96) << picture;
        EXPECT_EQ(shipped->pixels, drawn.pixels)
            << picture << " is not the tool's output: run splitslope_flags data";
        // The fallback picture belongs to no country, so the name and lookup checks are skipped
        // for it.
        if (design.code == "unknown") {
            EXPECT_EQ(table->fallbackFlag, picture);
            continue;
        }
        // An unknown code would read as itself in capitals.
        const std::string capitals{static_cast<char>(design.code[0] - 32),
                                   static_cast<char>(design.code[1] - 32)};
        EXPECT_NE(names.NameOf(design.code), capitals) << design.code << " is not an ISO 3166-1 country";
        std::string flag;
        EXPECT_TRUE(lookup.GetFlagFromCountryCode(design.code, flag)) << design.code;
        EXPECT_EQ(flag, picture);
    }
    EXPECT_GE(codes.size(), 50u);
    // The extra one is "unknown", which is drawn but has no entry among the flags: 60 entries go
    // with 61 drawn codes.
    EXPECT_EQ(table->flags.size() + 1, codes.size()) << "the table lists every drawn flag";
    std::string flag;
    // A code without a flag returns false, yet the output still receives the fallback picture.
    EXPECT_FALSE(lookup.GetFlagFromCountryCode("aq", flag));
    EXPECT_EQ(flag, table->fallbackFlag);
}

TEST(FlagPainter, ShapesLandWhereTheyAreDrawn) {
    const struct {
        const char* code;
        double x, y;  // flag units: height 1, width 1.5
        Rgb color;
    } cases[] = {
        {"fr", 0.1, 0.5, 0x002395},  {"fr", 0.75, 0.5, 0xffffff}, {"fr", 1.4, 0.5, 0xed2939},
        {"de", 0.75, 0.1, 0x000000}, {"de", 0.75, 0.9, 0xffce00}, {"jp", 0.75, 0.5, 0xbc002d},
        {"jp", 0.1, 0.1, 0xffffff},  {"se", 0.56, 0.1, 0xfecc00}, {"se", 0.2, 0.2, 0x006aa7},
        {"ch", 0.75, 0.5, 0xffffff}, {"ch", 0.2, 0.2, 0xd52b1e},  {"cz", 0.1, 0.5, 0x11457e},
    };
    std::map<std::string, engine::Image> drawn;
    for (const FlagDesign& design : AllFlagDesigns()) {
        // 96 by 64 has the same 3:2 shape as the flag units, so both axes scale by 64.
        drawn.emplace(design.code, PaintFlag(design, 96, 64));
    }
    for (const auto& c : cases) {
        const engine::Image& image = drawn.at(c.code);
        // The point 0.75, 0.5 lands on pixel 48, 32; fractions are cut off, so x = 1.4 gives 89.6
        // and reads column 89.
        const glm::u8vec4 pixel = image.At(static_cast<int>(c.x / 1.5 * 96), static_cast<int>(c.y * 64));
        // Packs the channels as 0xRRGGBB to match the table: red 0x00, green 0x23 and blue 0x95
        // give 0x002395.
        EXPECT_EQ((pixel.r << 16) | (pixel.g << 8) | pixel.b, static_cast<int>(c.color))
            << c.code << " at " << c.x << ", " << c.y;
        EXPECT_EQ(pixel.a, 255);
    }
}

}  // namespace
