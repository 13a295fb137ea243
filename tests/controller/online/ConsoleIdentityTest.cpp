// What a console keeps to reach the online service: the address as a person
// writes it, and the identity (id and secret) in its state folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "controller/online/ConsoleCredentials.h"
#include "controller/online/OnlineSettings.h"
#include "tests/support/TempDir.h"

namespace controller {
namespace {

TEST(OnlineSettings, TheServiceAddressMustBeAPlainHttpOrHttpsUrl) {
    const struct {
        const char* given;
        const char* kept;  // nullptr: refused
    } cases[] = {
        {"http://127.0.0.1:8770", "http://127.0.0.1:8770"},
        {"https://scores.example.org/", "https://scores.example.org"},
        {"https://scores.example.org/splitslope//", "https://scores.example.org/splitslope"},
        {"HTTPS://Scores.Example.org", "HTTPS://Scores.Example.org"},
        {"", nullptr},
        {"scores.example.org", nullptr},
        {"ftp://scores.example.org", nullptr},
        {"file:///etc/passwd", nullptr},
        {"http://", nullptr},
        {"http://user:password@scores.example.org", nullptr},
        {"http://scores.example.org/?level=1", nullptr},
        {"http://scores.example.org/#top", nullptr},
        {"http://scores example.org", nullptr},
    };
    for (const auto& c : cases) {
        std::string problem;
        const std::optional<std::string> kept = OnlineSettings::CheckUrl(c.given, problem);
        if (c.kept == nullptr) {
            EXPECT_FALSE(kept) << c.given;
            EXPECT_NE(problem.find("the online service's address"), std::string::npos) << c.given;
        } else {
            ASSERT_TRUE(kept) << c.given << ": " << problem;
            EXPECT_EQ(*kept, c.kept);
        }
    }
}

TEST(ConsoleCredentials, OneIdentityPerServiceKeptPrivateAndWhole) {
    testsupport::TempDir state("identity");
    std::string problem;
    EXPECT_FALSE(ConsoleCredentials::Load(state.Path(), "http://a", problem));
    EXPECT_TRUE(problem.empty()) << "no file is no identity, not a fault";

    ASSERT_TRUE(ConsoleCredentials::Save(state.Path(), "http://a", {"C1", "secret-a"}, problem)) << problem;
    ASSERT_TRUE(ConsoleCredentials::Save(state.Path(), "http://b", {"C2", "secret-b"}, problem)) << problem;
    ASSERT_TRUE(ConsoleCredentials::Save(state.Path(), "http://a", {"C3", "secret-c"}, problem)) << problem;
    EXPECT_EQ(ConsoleCredentials::Load(state.Path(), "http://a", problem)->consoleId, "C3");
    EXPECT_EQ(ConsoleCredentials::Load(state.Path(), "http://b", problem)->secret, "secret-b");

    const std::filesystem::path file = state.Path() / ConsoleCredentials::c_fileName;
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".new"));
    // Someone widened it: reading narrows it again.
    ::chmod(file.c_str(), 0644);
    EXPECT_TRUE(ConsoleCredentials::Load(state.Path(), "http://b", problem));
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(ConsoleCredentials, ADamagedOrForeignFileIsReportedNotTrusted) {
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    } cases[] = {
        {"not JSON", [](const std::filesystem::path& file) { std::ofstream(file) << "{secret"; }},
        {"not an object", [](const std::filesystem::path& file) { std::ofstream(file) << "[1, 2]"; }},
        {"a folder", [](const std::filesystem::path& file) { std::filesystem::create_directory(file); }},
        {"a link",
         [](const std::filesystem::path& file) { std::filesystem::create_symlink("/etc/hostname", file); }},
    };
    for (const auto& c : cases) {
        testsupport::TempDir state("identity");
        c.make(state.Path() / ConsoleCredentials::c_fileName);
        std::string problem;
        EXPECT_FALSE(ConsoleCredentials::Load(state.Path(), "http://a", problem)) << c.name;
        EXPECT_FALSE(problem.empty()) << c.name;
    }
}

}  // namespace
}  // namespace controller
