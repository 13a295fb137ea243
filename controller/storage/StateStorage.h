#pragma once

#include <memory>
#include <string>

#include "controller/storage/Storage.h"

namespace controller {

// The storage a controller service runs on: the SQLite file in the state
// directory (StateDirectory), or, when that directory or file cannot be used,
// storage in memory with an error log line saying that nothing of this run will
// be kept. The game keeps running either way.
class StateStorage {
  public:
    static std::unique_ptr<Storage> Open(const std::string& stateDirOverride = {});
};

}  // namespace controller
