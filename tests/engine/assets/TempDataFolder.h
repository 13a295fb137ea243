#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/assets/DataFolder.h"

namespace engine::testing {

// A fresh data folder under the system temp folder, removed afterwards.
class TempDataFolder {
  public:
    TempDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "splitslope-data-XXXXXX").string();
        _base = mkdtemp(pattern.data());
        std::filesystem::create_directories(Root());
    }
    ~TempDataFolder() {
        std::error_code error;
        std::filesystem::remove_all(_base, error);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    // The data folder itself; Base() is its parent, a place "outside" it.
    std::filesystem::path Root() const { return _base / "data"; }
    const std::filesystem::path& Base() const { return _base; }

    void Write(std::string_view relative, std::string_view text) const {
        std::filesystem::path path = Root() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    DataFolder Open() const { return std::move(DataFolder::Open(Root()).Value()); }

  private:
    std::filesystem::path _base;
};

}  // namespace engine::testing
