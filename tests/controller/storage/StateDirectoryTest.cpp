/*
 * Checks how the state folder is chosen and created, and that storage still opens when the folder
 * can't be used. The choice depends on process-wide environment variables, so the tests set them
 * through ScopedEnv objects whose scopes decide which values are in force. The folder tests work
 * on real paths inside a TempStateDir.
 */
#include "controller/storage/StateDirectory.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <optional>

#include "controller/storage/StateStorage.h"
#include "engine/core/Log.h"
#include "tests/controller/storage/TempStateDir.h"

namespace controller {
namespace {

using testing::TempStateDir;

// Sets an environment variable for one test and puts it back afterwards.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // The old value is copied, because the pointer from getenv may stop being valid once the
        // variable is changed.
        if (const char* old = std::getenv(name)) {
            _old = old;
        }
        // A null value means the variable is to be unset for the scope.
        value != nullptr ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { _old ? setenv(_name, _old->c_str(), 1) : unsetenv(_name); }

  private:
    // Kept as a pointer and read again in the destructor, so the name must outlive the object. The
    // tests pass string literals.
    const char* _name;
    std::optional<std::string> _old;
};

TEST(StateDirectory, ChoosesOverrideThenXdgThenHome) {
    ScopedEnv home("HOME", "/home/ann");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data");
        EXPECT_EQ(*StateDirectory::Resolve("/elsewhere"), "/elsewhere");
        EXPECT_EQ(*StateDirectory::Resolve(), "/data/splitslope");
    }
    {
        // A relative path is passed over as if the variable were unset, and the choice falls to
        // HOME.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
        EXPECT_EQ(*StateDirectory::Resolve(), "/home/ann/.local/share/splitslope");
    }
    ScopedEnv noXdg("XDG_DATA_HOME", nullptr);
    ScopedEnv noHome("HOME", nullptr);
    // With no override and neither variable set there is nothing to choose from, and the result is
    // empty.
    EXPECT_FALSE(StateDirectory::Resolve());
}

TEST(StateDirectory, CreatesMissingFoldersPrivate) {
    TempStateDir dir;
    // Two levels are absent, and both must end up 0700. Checking the last alone would miss an
    // intermediate folder made with wider permissions.
    const auto target = dir.Path() / "a" / "b";
    ASSERT_EQ(StateDirectory::Prepare(target.string()), target);
    for (const auto& made : {dir.Path() / "a", target}) {
        struct stat info {};
        ASSERT_EQ(::stat(made.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
    }
}

TEST(StateStorage, FallsBackToMemoryWhenTheFolderCannotBeUsed) {
    TempStateDir dir;
    // A regular file stands where a parent folder is needed, so creating the folder fails even for
    // root, which a permission-based setup would not ensure.
    std::ofstream(dir.Path() / "file") << "not a folder";
    engine::LogCapture log;
    auto storage = StateStorage::Open((dir.Path() / "file" / "state").string());
    ASSERT_TRUE(storage);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "in memory"));
    EXPECT_TRUE(storage->StoreValue("u", "k", "\"v\""));
}

}  // namespace
}  // namespace controller
