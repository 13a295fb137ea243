/*
 * Loads the rider tuning from the data folder once and shares it between tests.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/assets/DataFolder.h"
#include "game/rider/config/PlayerControllerConfig.h"

namespace game::testing {

// The shipped rider tuning.
inline const PlayerControllerConfig& ShippedRiderTuning() {
    // A failed load fails the calling test and leaves a default config, which later callers then
    // get too.
    static const PlayerControllerConfig config = [] {
        const auto data = engine::DataFolder::Open(SPLITSLOPE_SOURCE_DIR "/data");
        auto loaded = PlayerControllerConfig::Load(*data);
        EXPECT_TRUE(loaded.Ok()) << loaded.Error();
        return loaded.Ok() ? *loaded : PlayerControllerConfig{};
    }();
    return config;
}

}  // namespace game::testing
