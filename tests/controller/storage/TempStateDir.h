/*
 * Gives each test its own folder on disk for as long as the object lives, and names the database
 * path inside it without creating that file.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace controller::testing {

// A fresh folder under the system temp folder, removed afterwards.
class TempStateDir {
  public:
    TempStateDir() {
        // mkdtemp writes the unique name over the six X characters, so it needs a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "splitslope-state-XXXXXX").string();
        _path = mkdtemp(pattern.data());
    }
    ~TempStateDir() {
        std::error_code error;
        // The error_code overload reports failure without throwing, which matters in a destructor.
        std::filesystem::remove_all(_path, error);
    }
    // A copy would remove the same folder a second time, possibly while the first owner still uses
    // it.
    TempStateDir(const TempStateDir&) = delete;
    TempStateDir& operator=(const TempStateDir&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path Database() const { return _path / "splitslope.sqlite"; }

  private:
    std::filesystem::path _path;
};

}  // namespace controller::testing
