#pragma once

#include <functional>
#include <string>

namespace game {

// Loads a content asset (a rider, ghost or board template) by its reference and
// answers once, possibly frames later, whether it arrived. The rider and board
// code take the loaded templates from the loader's own store.
class AssetPreloader {
  public:
    using Done = std::function<void(bool loaded)>;
    virtual ~AssetPreloader() = default;
    virtual void LoadAsync(const std::string& assetReference, Done done) = 0;
};

}  // namespace game
