#include <gtest/gtest.h>

#include "game/core/input/InputAction.h"

namespace game {
namespace {

TEST(InputAction, AfterResetAHeldControlCountsOnlyOnceReleased) {
    InputAction jump;
    jump.SetState(true);
    EXPECT_TRUE(jump.State());
    jump.Reset();
    EXPECT_FALSE(jump.State());
    jump.SetState(true);  // still held from before
    EXPECT_FALSE(jump.State());
    jump.SetState(false);  // released: listening again
    jump.SetState(true);
    EXPECT_TRUE(jump.State());
}

}  // namespace
}  // namespace game
