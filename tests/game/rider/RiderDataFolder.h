#pragma once

#include <gtest/gtest.h>

#include "engine/assets/DataFolder.h"

namespace game::testing {

// The repository's own data folder, as the shipped game reads it.
inline engine::DataFolder ShippedData() {
    auto folder = engine::DataFolder::Open(SPLITSLOPE_SOURCE_DIR "/data");
    EXPECT_TRUE(folder.Ok()) << folder.Error();
    return std::move(folder.Value());
}

}  // namespace game::testing
