#pragma once

#include <memory>
#include <string>

#include "controller/storage/Storage.h"

namespace controller {

// The storage a controller service runs on: the SQLite file in the state
// directory (StateDirectory), or, when that directory or file cannot be used
// (no directory, a file in its place, a folder in the file's place, a read-only
// file or mount, a file from a newer version of the game, a full disk), storage
// in memory with one warning saying why and that nothing of this run will be
// kept. The game keeps running either way; a file it could not use is left as
// it was.
class StateStorage {
  public:
    static constexpr const char* c_inMemoryWarning =
        "Storage runs in memory; accounts, progress and high scores of this run will not be kept";

    static std::unique_ptr<Storage> Open(const std::string& stateDirOverride = {});
};

}  // namespace controller
