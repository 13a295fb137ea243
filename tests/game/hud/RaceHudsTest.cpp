/*
 * Puts four riders' HUDs on one screen and checks in the drawn frame that each nickname stays
 * inside its own quarter and wears its seat's colour. The seat number ties the setup together: it
 * picks the nickname, colour, race data, rectangle and placement, so a mixed-up HUD shows in the
 * results. Lookup by player and clearing are checked on the same four.
 */
#include <gtest/gtest.h>

#include "HudTestRig.h"
#include "engine/core/GameObject.h"
#include "game/ui/hud/RaceHuds.h"

namespace game {
namespace {

TEST(RaceHudsTest, FourHudsDrawEachIntoItsOwnQuarterInTheSeatColour) {
    testing::HudRig rig;
    RaceHuds huds(rig.assets);
    const auto& quarters = testing::c_quarters;
    const engine::Color seats[] = {engine::Color::Magenta(), engine::Color::Green(), engine::Color::Blue(),
                                   engine::Color{1.0f, 0.5f, 0.0f, 1.0f}};
    // Sized up front, because each HUD keeps a pointer to its element and growing the vector would
    // move them.
    std::vector<RaceData> races(4);
    for (int seat = 0; seat < 4; ++seat) {
        auto& rider =
            *rig.scene.CreateObject("Rider" + std::to_string(seat)).AddComponent<testing::FakeRider>();
        HudPlayer player;
        player.nickname = "P" + std::to_string(seat);
        player.color = seats[seat];
        player.raceData = &races[static_cast<size_t>(seat)];
        player.playerId = seat;
        ASSERT_NE(huds.Add(rig.scene, player, rider, quarters[seat], 3,
                           [seat](const engine::Component*) { return seat + 1; }),
                  nullptr);
    }
    rig.Frames(20);
    const engine::RenderFrame frame = rig.Draw();
    int checked = 0;
    for (const auto& list : frame.overlays) {
        for (const auto& element : list.elements) {
            if (element.name != "NickName" || element.kind != engine::UiDrawnElement::Kind::Text) {
                continue;
            }
            // The digit in the nickname gives the seat back: "P2" yields 2.
            const int seat = element.text[1] - '0';
            const engine::ViewportRect& q = quarters[seat];
            // Rectangles are fractions of a 640 by 360 surface: a quarter starting at x 0.5 begins
            // at pixel 320. Half a pixel is allowed for rounding.
            EXPECT_GE(element.rect.x, q.x * 640.0f - 0.5f) << element.text;
            EXPECT_LE(element.rect.x + element.rect.z, (q.x + q.width) * 640.0f + 0.5f) << element.text;
            EXPECT_GE(element.rect.y, q.y * 360.0f - 0.5f) << element.text;
            EXPECT_LE(element.rect.y + element.rect.w, (q.y + q.height) * 360.0f + 0.5f) << element.text;
            EXPECT_EQ(element.color, glm::vec4(seats[seat].r, seats[seat].g, seats[seat].b, 1.0f));
            ++checked;
        }
    }
    // Without this count, a frame with no nicknames would pass the loop above.
    EXPECT_EQ(checked, 4);
    ASSERT_EQ(huds.Huds().size(), 4u);
    EXPECT_EQ(huds.Huds()[2]->ShownRank(), 3);
    PlayerHud* second =
        huds.FindPlayerHud([](const PlayerHud& hud) { return hud.TargetAirPlayer()->nickname == "P1"; });
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->ShownRank(), 2);
    huds.Clear();
    rig.Frames(1);
    EXPECT_TRUE(huds.Huds().empty());
    EXPECT_TRUE(rig.Draw().overlays.empty());
}

}  // namespace
}  // namespace game
