/*
 * Checks which state folder is chosen and how it is created, then that StateStorage::Open still
 * gives a working storage when the folder or database is unusable. The fallback cases spoil a
 * temporary folder and pass it to FallsBackWithOneWarning. That helper answers with a number
 * instead of a gtest assertion, because some cases run in a forked child that reports back only
 * through its exit status. In such a child, 77 means that the system did not allow the setup.
 */
#include "controller/storage/StateDirectory.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

#include "controller/storage/SqliteStorage.h"
#include "controller/storage/StateStorage.h"
#include "engine/core/Log.h"
#include "tests/controller/storage/TempStateDir.h"

namespace controller {
namespace {

using testing::TempStateDir;

// Sets an environment variable for one test and puts it back afterwards.
class ScopedEnv {
  public:
    // The pointer to the name is kept, not a copy, so the name must outlive the object, as a
    // literal does. The old value is copied because setenv may invalidate what getenv returned.
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) {
            _old = old;
        }
        // A null value removes the variable, which is not the same as setting it to an empty
        // string.
        value != nullptr ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { _old ? setenv(_name, _old->c_str(), 1) : unsetenv(_name); }

  private:
    const char* _name;
    std::optional<std::string> _old;
};

TEST(StateDirectory, ChoosesOverrideThenXdgThenHome) {
    ScopedEnv home("HOME", "/home/ann");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data");
        // The override is taken as it stands, while the XDG and HOME results get the game's own
        // folder appended.
        EXPECT_EQ(*StateDirectory::Resolve("/elsewhere"), "/elsewhere");
        EXPECT_EQ(*StateDirectory::Resolve(), "/data/splitslope");
    }
    {
        // A relative XDG_DATA_HOME is passed over, so the choice falls through to HOME.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
        EXPECT_EQ(*StateDirectory::Resolve(), "/home/ann/.local/share/splitslope");
    }
    ScopedEnv noXdg("XDG_DATA_HOME", nullptr);
    // Objects are destroyed in reverse order, so this one puts "/home/ann" back before the first
    // one restores the real HOME.
    ScopedEnv noHome("HOME", nullptr);
    EXPECT_FALSE(StateDirectory::Resolve());
}

TEST(StateDirectory, CreatesMissingFoldersPrivate) {
    TempStateDir dir;
    const auto target = dir.Path() / "a" / "b";
    ASSERT_EQ(StateDirectory::Prepare(target.string()), target);
    // Both levels were missing. Checking the parent too shows that it did not get wider
    // permissions than the target.
    for (const auto& made : {dir.Path() / "a", target}) {
        struct stat info {};
        ASSERT_EQ(::stat(made.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
    }
}

// Runs `body` in a child process with a mount namespace of its own (so it may
// mount a small or read-only file system over a test folder) and returns its
// exit status; 77 when the system does not allow that.
int InChildWithOwnMounts(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        // Making all mounts private keeps what the child mounts from spreading back to the
        // parent's namespace.
        if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            _exit(77);
        }
        // _exit skips the destructors and exit handlers copied from the parent, so the child does
        // not delete the test folder or carry on with the test run.
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal gives -1, which is neither 0 nor 77, so callers count it as a
    // failure.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The checks every case shares, in the child's words: 0 when the storage runs
// in memory with one warning that names the cause, usable all the same.
int FallsBackWithOneWarning(const std::string& stateDir, const std::string& cause) {
    engine::LogCapture log;
    auto storage = StateStorage::Open(stateDir);
    if (!storage || !storage->StoreValue("u", "k", "\"v\"")) {
        return 1;
    }
    if (log.Count(engine::LogLevel::Warning) != 1 || log.Count(engine::LogLevel::Error) != 0) {
        return 2;
    }
    // Exactly one warning was counted above, so both texts have to be in that same message.
    if (!log.Contains(engine::LogLevel::Warning, StateStorage::c_inMemoryWarning) ||
        !log.Contains(engine::LogLevel::Warning, cause)) {
        return 3;
    }
    return 0;
}

std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every way the state folder or its file can be unusable: the game runs on
// storage in memory, says so once, and leaves what is on disk as it was.
TEST(StateStorage, FallsBackToMemoryWithOneWarningWhateverIsWrong) {
    {
        SCOPED_TRACE("the state folder is a file");
        TempStateDir dir;
        std::ofstream(dir.Path() / "file") << "not a folder";
        EXPECT_EQ(FallsBackWithOneWarning((dir.Path() / "file").string(), "not a directory"), 0);
        EXPECT_EQ(FallsBackWithOneWarning((dir.Path() / "file" / "state").string(), "could not be created"),
                  0);
    }
    {
        SCOPED_TRACE("the database path is a folder");
        TempStateDir dir;
        std::filesystem::create_directory(dir.Database());
        EXPECT_EQ(FallsBackWithOneWarning(dir.Path().string(), "could not be opened"), 0);
        EXPECT_TRUE(std::filesystem::is_directory(dir.Database()));
    }
    {
        SCOPED_TRACE("a file from a newer version of the game");
        TempStateDir dir;
        {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(dir.Database().c_str(), &db), SQLITE_OK);
            // The version is set before the snapshot below is taken, so the comparison covers only
            // what the fallback does.
            ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE later (x); PRAGMA user_version = 7", nullptr, nullptr,
                                   nullptr),
                      SQLITE_OK);
            sqlite3_close(db);
        }
        const std::string before = Bytes(dir.Database());
        EXPECT_EQ(FallsBackWithOneWarning(dir.Path().string(), "newer version"), 0);
        EXPECT_EQ(Bytes(dir.Database()), before) << "left untouched";
        // SQLite creates a -wal file beside a database in write-ahead mode. Its absence shows that
        // the refused open left none behind.
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "splitslope.sqlite-wal"));
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "splitslope.sqlite.corrupt-1"));
    }
    {
        SCOPED_TRACE("a read-only file");
        TempStateDir dir;
        ASSERT_TRUE(SqliteStorage::OpenFile(dir.Database()));
        // The folder is opened to everyone so that the child's unprivileged user can work in it.
        // That leaves the mode of the file as the obstacle.
        std::filesystem::permissions(dir.Path(), std::filesystem::perms::all);
        std::filesystem::permissions(
            dir.Database(), std::filesystem::perms::owner_read | std::filesystem::perms::others_read);
        // Root writes to read-only files, so the child plays as nobody.
        const int result = InChildWithOwnMounts([&] {
            // The owner has to change before setuid, because afterwards the process no longer has
            // the right to do it. A run that did not start as root keeps its own user.
            if (::geteuid() == 0 &&
                (::chown(dir.Database().c_str(), 65534, 65534) != 0 || ::setuid(65534) != 0)) {
                return 77;
            }
            return FallsBackWithOneWarning(dir.Path().string(), "read-only");
        });
        // A 77 passes over this check alone, so the cases below still run.
        if (result != 77) {
            EXPECT_EQ(result, 0);
        }
    }
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "a full disk" : "a read-only mount");
        TempStateDir dir;
        const int result = InChildWithOwnMounts([&] {
            if (mount("tmpfs", dir.Path().c_str(), "tmpfs", 0, full ? "size=64k" : "size=4m") != 0) {
                return 77;
            }
            if (full) {
                std::ofstream filler(dir.Path() / "filler", std::ios::binary);
                const std::string block(4096, 'x');
                // The loop offers 64 blocks of 4096 bytes, 256 KiB in all, to a mount of 64 KiB,
                // so a write fails well before the count runs out.
                for (int i = 0; i < 64 && filler.write(block.data(), block.size()); ++i) {
                }
            } else {
                // The database must be created while the mount is still writable. The 4 keeps a
                // failed setup apart from the codes 1 to 3 of the shared checks.
                if (!SqliteStorage::OpenFile(dir.Database())) {
                    return 4;
                }
                if (mount(nullptr, dir.Path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
                    return 77;
                }
            }
            // "could not be" is loose on purpose: it fits both "could not be created" and "could
            // not be opened".
            return FallsBackWithOneWarning(dir.Path().string(), full ? "full" : "could not be");
        });
        if (result == 77) {
            GTEST_SKIP() << "no mount namespace here";
        }
        EXPECT_EQ(result, 0);
    }
}

}  // namespace
}  // namespace controller
