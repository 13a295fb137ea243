#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace testsupport {

// A fresh, empty folder for one test under the system temp folder
// ("splitslope-<kind>-XXXXXX"), removed with everything in it afterwards.
class TempDir {
  public:
    explicit TempDir(const std::string& kind) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("splitslope-" + kind + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make the test folder " + pattern);
        }
        _path = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return _path; }

  private:
    std::filesystem::path _path;
};

}  // namespace testsupport
