/*
 * Checks reading and listing through DataFolder, and that paths leading outside its root are
 * refused. Each test fills its own temporary folder and opens it. Failures come back as messages
 * in an AssetResult, mostly compared as whole strings.
 */
#include "engine/assets/DataFolder.h"

#include <gtest/gtest.h>

#include "tests/engine/assets/TempDataFolder.h"

namespace engine {
namespace {

using testing::TempDataFolder;

TEST(DataFolderTest, ReadsFilesByRelativePath) {
    TempDataFolder temp;
    temp.Write("Localization/fallbackTranslations.json", "{}");
    // The explicit length keeps the zero byte, which would otherwise end the text after one byte.
    temp.Write("Replays/b.replay", std::string_view("\x01\x00\xff", 3));
    temp.Write("Replays/a.replay", "x");
    temp.Write("Replays/notes.txt", "x");
    DataFolder data = temp.Open();

    AssetResult<std::string> text = data.ReadText("Localization/fallbackTranslations.json");
    ASSERT_TRUE(text.Ok()) << text.Error();
    EXPECT_EQ(*text, "{}");
    // The leading "./" and the doubled slash are normalised away.
    AssetResult<std::vector<std::uint8_t>> bytes = data.ReadBinary("./Replays//b.replay");
    ASSERT_TRUE(bytes.Ok()) << bytes.Error();
    EXPECT_EQ(*bytes, (std::vector<std::uint8_t>{0x01, 0x00, 0xff}));

    // The listing is filtered by extension and sorted, and its paths start at the data root, so
    // they can be passed back to the read calls.
    AssetResult<std::vector<std::string>> replays = data.ListFiles("Replays", ".replay");
    ASSERT_TRUE(replays.Ok()) << replays.Error();
    EXPECT_EQ(*replays, (std::vector<std::string>{"Replays/a.replay", "Replays/b.replay"}));
}

TEST(DataFolderTest, MissingFilesAndFoldersAreClearErrors) {
    TempDataFolder temp;
    DataFolder data = temp.Open();
    EXPECT_FALSE(data.Exists("Config/rider.json"));
    EXPECT_EQ(data.ReadText("Config/rider.json").Error(), "data/Config/rider.json: file not found");
    // A folder now exists at that path, but reading it as a file gives the same error as a missing
    // one.
    std::filesystem::create_directories(temp.Root() / "Config");
    EXPECT_EQ(data.ReadText("Config").Error(), "data/Config: file not found");
    EXPECT_FALSE(data.ListFiles("Replays").Ok());

    AssetResult<DataFolder> missing = DataFolder::Open(temp.Base() / "nowhere");
    ASSERT_FALSE(missing.Ok());
    EXPECT_NE(missing.Error().find("data folder not found"), std::string::npos);
}

TEST(DataFolderTest, PathsCannotLeaveTheFolder) {
    TempDataFolder temp;
    temp.Write("Config/rider.json", "{}");
    { std::ofstream(temp.Base() / "secret.txt") << "outside"; }
    // "link/secret.txt" contains no "..", so it can be refused only by resolving the link. The
    // target file really exists, so the refusal is not just a failed lookup.
    std::filesystem::create_directory_symlink(temp.Base(), temp.Root() / "link");
    DataFolder data = temp.Open();

    struct Case {
        const char* path;
        const char* error;
    };
    const Case cases[] = {
        {"../secret.txt", "data/../secret.txt: path leaves the data folder"},
        {"Config/../../secret.txt", "data/Config/../../secret.txt: path leaves the data folder"},
        {"Config/..", "data/Config/..: path leaves the data folder"},
        {"/etc/passwd", "/etc/passwd: absolute paths are not allowed in the data folder"},
        {"link/secret.txt", "data/link/secret.txt: path leaves the data folder"},
        {"", "empty path in the data folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(data.ReadText(c.path).Error(), c.error);
        EXPECT_FALSE(data.Exists(c.path));
    }
    // 17 characters of path, a zero byte and 4 more make 22. A C file call would stop at the zero
    // byte and open the existing rider.json, so such a path must be refused.
    EXPECT_FALSE(data.ReadText(std::string("Config/rider.json\0../x", 22)).Ok());
    EXPECT_FALSE(data.ListFiles("..").Ok());
}

}  // namespace
}  // namespace engine
