#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "controller/network/AccountToken.h"
#include "controller/simulated/SimulatedService.h"
#include "controller/storage/StateStorage.h"

namespace testsupport {

// Records that open every locked track for the first four bots in a state folder: a fast time on each
// track that unlocks another.
inline void UnlockEveryTrack(const std::filesystem::path& stateDir) {
    std::unique_ptr<controller::Storage> storage = controller::StateStorage::Open(stateDir.string());
    ASSERT_NE(storage, nullptr);
    for (int bot = 0; bot < 4; ++bot) {
        const std::string uuid =
            controller::AccountToken::DeriveUuid(controller::SimulatedService::BotToken(bot));
        for (const char* track : {"map_pinewood_run", "map_glacier_gully", "map_midnight_pipe"}) {
            ASSERT_TRUE(storage->StoreValue(uuid, std::string("rec_") + track, "\"10000\""));  // 100 s
        }
    }
}

}  // namespace testsupport
