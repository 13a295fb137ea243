#include "app/InstallLayout.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/TempDir.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// An install under a temp prefix: the executable in games/, its files in
// share/splitslope (the layout cmake/Install.cmake makes), and what a test adds.
class InstallLayoutTest : public ::testing::Test {
  protected:
    testsupport::TempDir _dir{"install-layout"};
    fs::path _games = _dir.Path() / "games";
    fs::path _shared = (_games / InstallLayout::SharedFromExecutable()).lexically_normal();

    void SetUp() override { fs::create_directories(_games); }
    void MakeFolder(const fs::path& folder, bool withPage = false) {
        fs::create_directories(folder);
        if (withPage) {
            std::ofstream(folder / "index.html") << "<!doctype html>";
        }
    }
};

TEST_F(InstallLayoutTest, TheDataFolderIsLookedForBesideTheExecutableThenInTheInstall) {
    EXPECT_EQ(_shared, _dir.Path() / "share" / "splitslope");
    EXPECT_EQ(InstallLayout::DataFolderPlaces(_games),
              (std::vector<fs::path>{_games / "data", _shared / "data"}));

    // Installed: found from the executable's own place, wherever the prefix is.
    MakeFolder(_shared / "data");
    auto installed = InstallLayout::OpenDataFolder("", _games);
    ASSERT_TRUE(installed.Ok()) << installed.Error();
    EXPECT_EQ(installed->Root(), fs::canonical(_shared / "data"));

    // A build tree's folder beside the executable comes first, --data-dir before both.
    MakeFolder(_games / "data");
    EXPECT_EQ(InstallLayout::OpenDataFolder("", _games)->Root(), fs::canonical(_games / "data"));
    MakeFolder(_dir.Path() / "mine");
    EXPECT_EQ(InstallLayout::OpenDataFolder((_dir.Path() / "mine").string(), _games)->Root(),
              fs::canonical(_dir.Path() / "mine"));
}

TEST_F(InstallLayoutTest, AMissingDataFolderNamesEveryPlaceLookedAt) {
    auto missing = InstallLayout::OpenDataFolder("", _games);
    ASSERT_FALSE(missing.Ok());
    EXPECT_EQ(missing.Error(), "data folder not found (looked in " + (_games / "data").string() + ", " +
                                   (_shared / "data").string() + ")");

    // A bad --data-dir is an error of its own: the game does not go looking elsewhere.
    MakeFolder(_shared / "data");
    auto named = InstallLayout::OpenDataFolder((_dir.Path() / "nowhere").string(), _games);
    ASSERT_FALSE(named.Ok());
    EXPECT_NE(named.Error().find((_dir.Path() / "nowhere").string()), std::string::npos) << named.Error();
}

TEST_F(InstallLayoutTest, PhonePagesComeFromBesideTheDataFolderElseFromTheInstall) {
    const fs::path ownData = _dir.Path() / "mods" / "data";
    std::string error;
    EXPECT_FALSE(InstallLayout::FindPhonePages(ownData, _games, error));
    EXPECT_EQ(error, "The phone pages (index.html) were not found (looked in " +
                         (_dir.Path() / "mods/web").string() + ", " + (_games / "web").string() + ", " +
                         (_shared / "web").string() + ")");

    // A folder without the page does not count.
    MakeFolder(_games / "web");
    MakeFolder(_shared / "web", true);
    EXPECT_EQ(InstallLayout::FindPhonePages(ownData, _games, error), _shared / "web");
    MakeFolder(_dir.Path() / "mods" / "web", true);
    EXPECT_EQ(InstallLayout::FindPhonePages(ownData, _games, error), _dir.Path() / "mods" / "web");
}

}  // namespace
}  // namespace app
