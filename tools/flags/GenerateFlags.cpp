// splitslope_flags DATA_DIR: draws every flag of the high-score boards into
// DATA_DIR/Icons/Flags/<code>.png and writes DATA_DIR/Content/CountryFlags.json,
// the table the game reads (country code → picture, and the fallback). The
// pictures in data/Icons/Flags are this tool's output.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/PngFile.h"
#include "tools/flags/FlagDesigns.h"

namespace {

// Twice the size of the board's flag holder (48 × 32).
constexpr int c_width = 96;
// Keeps the 3:2 shape of the design coordinates; another ratio would turn discs into ovals.
constexpr int c_height = 64;

}  // namespace

// Returns 2 for wrong arguments and 1 when a folder, picture or table cannot be written. Pictures
// drawn before a failure stay on disk.
int main(int argc, char** argv) {
    using namespace tools::flags;
    if (argc != 2) {
        std::fprintf(stderr, "usage: splitslope_flags DATA_DIR\n");
        return 2;
    }
    const std::filesystem::path data = argv[1];
    const std::filesystem::path folder = data / "Icons" / "Flags";
    std::error_code error;
    // A folder that already exists is no error, so the tool can be run again over its own output.
    // Content is not created here and has to be there already.
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "splitslope_flags: cannot create %s: %s\n", folder.c_str(),
                     error.message().c_str());
        return 1;
    }
    std::string order;
    nlohmann::json pictures = nlohmann::json::array();
    std::string fallback;
    for (const FlagDesign& design : AllFlagDesigns()) {
        // Relative to DATA_DIR with forward slashes, because the same text goes into the table.
        const std::string picture = "Icons/Flags/" + design.code + ".png";
        if (!engine::PngFile::Write((data / picture).string(), PaintFlag(design, c_width, c_height))) {
            return 1;
        }
        // The fallback stays out of both lists, which must grow together so that the i-th code
        // keeps matching the i-th picture.
        if (design.code == "unknown") {
            fallback = picture;
            continue;
        }
        order += (order.empty() ? "" : ",") + design.code;
        pictures.push_back(picture);
    }
    // Each entry is a pair that starts with a string, which is what makes the library build an
    // object here and not an array.
    nlohmann::json table{
        {"comment",
         "Written by splitslope_flags (tools/flags). Flags beside online names: the i-th code of "
         "flagOrder names flags[i]; other codes show fallbackFlag."},
        {"fallbackFlag", fallback},
        {"flagOrder", order},
        {"flags", pictures}};
    std::ofstream file(data / "Content" / "CountryFlags.json");
    file << table.dump(2) << "\n";
    // A stream that failed to open stays failed through the write, so this one check covers a
    // missing Content folder too.
    if (!file) {
        std::fprintf(stderr, "splitslope_flags: cannot write Content/CountryFlags.json\n");
        return 1;
    }
    std::printf("%zu flags and the fallback in %s\n", pictures.size(), folder.c_str());
    return 0;
}
