#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetResult.h"
#include "engine/assets/ConfigFile.h"
#include "engine/assets/DataFolder.h"
#include "game/rider/tricks/NumberedCollection.h"

namespace game {

// Reads a collection list file, {"<member>": ["Backflip", "Frontflip", ...]}: asset
// names made of letters, digits, '_' and '-', each listed once, at most 255 of them.
engine::AssetResult<std::vector<std::string>> ReadCollectionNames(const engine::DataFolder& data,
                                                                  std::string_view listPath,
                                                                  std::string_view member);

// Loads a list file and every asset it names from "<folder>/<name>.json". Every problem
// of the list and of each asset is reported; any problem fails the whole load.
template <class T>
engine::AssetResult<NumberedCollection<T>> LoadNumberedCollection(const engine::DataFolder& data,
                                                                  std::string_view listPath,
                                                                  std::string_view member,
                                                                  std::string_view folder) {
    auto names = ReadCollectionNames(data, listPath, member);
    if (!names) {
        return engine::AssetError{names.Error()};
    }
    std::vector<typename NumberedCollection<T>::Entry> entries;
    std::string errors;
    for (const std::string& name : *names) {
        std::string path = std::string(folder) + "/" + name + ".json";
        auto asset = engine::ConfigFile::Load<T>(data, path);
        if (!asset) {
            errors += (errors.empty() ? "" : "\n") + asset.Error();
            continue;
        }
        entries.push_back({name, std::make_shared<const T>(std::move(*asset))});
    }
    if (!errors.empty()) {
        return engine::AssetError{errors};
    }
    return NumberedCollection<T>(std::move(entries));
}

}  // namespace game
