// The race-end analytics computed from the players' records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/telemetry/RaceFigures.h"

namespace game {
namespace {

using Trick = TrackedData::TrickAttempt;
using Spin = TrackedData::SpinAttempt;

// The type is a colour number as listed in the first test, where 0 stands for an unknown trick
// that enters no rate.
Trick T(int type, bool landed, bool grab = false) {
    Trick t;
    t.abstractType = type;
    t.result = landed;
    t.grab = grab;
    return t;
}
// A spin has no colour, so it counts only towards the spin rate and the grab rate.
Spin S(bool landed, bool grab = false) {
    Spin s;
    s.result = landed;
    s.grab = grab;
    return s;
}

struct Player {
    int experience = 0;
    float raceTime = 0.0f;
    std::vector<Trick> tricks;
    std::vector<Spin> spins;
    std::vector<std::string> path;
    int boostFromTricks = 0;
    int boostFromSpins = 0;
};

struct Case {
    const char* name;
    std::vector<Player> players;
    RaceFigures expected;
};

// The order is whole percentages for tricks, spins and grabs, then the path shares as fractions of
// 1, then whole percentages per colour. Averages are not set, as the table test does not compare
// them.
RaceFigures Figures(int trick, int spin, int grab, double blue, double red, double black, int blueOk,
                    int redOk, int blackOk) {
    RaceFigures f;
    f.trickSuccessRate = trick;
    f.spinSuccessRate = spin;
    f.grabUsageRate = grab;
    f.bluePathRate = blue;
    f.redPathRate = red;
    f.blackPathRate = black;
    f.blueSuccessRate = blueOk;
    f.redSuccessRate = redOk;
    f.blackSuccessRate = blackOk;
    return f;
}

TEST(RaceFigures, RatesSharesAndAveragesOfTheRace) {
    constexpr int blue = 1, red = 2, black = 3, unknown = 0;
    const Case cases[] = {
        {"only unknown tricks count for nothing",
         {{0, 0, {T(unknown, true, true), T(unknown, false)}, {}, {}}},
         Figures(0, 0, 0, 0, 0, 0, 0, 0, 0)},
        {"three of four blue tricks landed",
         {{0, 0, {T(blue, true), T(blue, true), T(blue, false), T(blue, true)}, {}, {}}},
         Figures(75, 0, 0, 0, 0, 0, 75, 0, 0)},
        {"rates are rounded down, per colour and over all tricks of both players",
         {{0, 0, {T(red, true), T(red, false), T(red, false)}, {}, {}},
          {0, 0, {T(black, true), T(black, true), T(blue, false)}, {}, {}}},
         Figures(50, 0, 0, 0, 0, 0, 0, 33, 100)},
        {"a path without colour words has no shares",
         {{0, 0, {}, {}, {"cp_1", "cp_2", "finish"}}},
         Figures(0, 0, 0, 0, 0, 0, 0, 0, 0)},
        {"path shares count each colour word, one entry may name two",
         {{0, 0, {}, {}, {"split_blue", "split_red", "split_blue"}},
          {0, 0, {}, {}, {"blue_or_black", "cp_1"}}},
         Figures(0, 0, 0, 0.6, 0.2, 0.2, 0, 0, 0)},
        {"spins: landed over all; grabs of landed tricks and spins over landed tricks and spins",
         {{0, 0, {T(blue, true, true), T(blue, false, true)}, {S(true, true), S(false, true), S(true)}, {}}},
         Figures(50, 66, 66, 0, 0, 0, 50, 0, 0)},
    };
    for (const Case& c : cases) {
        // Sized before the loop because the players keep pointers into it; growing the vector on
        // the way could move the records and leave those pointers dangling.
        std::vector<TrackedData> records(c.players.size());
        std::vector<PlayerRaceFigures> players;
        for (size_t i = 0; i < c.players.size(); ++i) {
            records[i].tricks = c.players[i].tricks;
            records[i].spins = c.players[i].spins;
            records[i].checkpointsPath = c.players[i].path;
            players.push_back({c.players[i].experience, c.players[i].raceTime, &records[i]});
        }
        const RaceFigures f = RaceFigures::Of(players);
        const RaceFigures& e = c.expected;
        // Attempts of all players are pooled before dividing. In the third case 1 of 3 and 2 of 3
        // landed, together 3 of 6, which is 50; averaging the players' 33 and 66 would give 49.
        EXPECT_EQ(f.trickSuccessRate, e.trickSuccessRate) << c.name;
        EXPECT_EQ(f.spinSuccessRate, e.spinSuccessRate) << c.name;
        // In the last case one trick and two spins landed, two of these three with a grab: 66. The
        // grabs of the failed trick and the failed spin do not count.
        EXPECT_EQ(f.grabUsageRate, e.grabUsageRate) << c.name;
        // Shares are taken over the colour words found, not over the checkpoints: blue 3, red 1
        // and black 1 make 5 words, so 0.6, 0.2 and 0.2. "cp_1" adds nothing, and "blue_or_black"
        // adds one to each of its colours.
        EXPECT_DOUBLE_EQ(f.bluePathRate, e.bluePathRate) << c.name;
        EXPECT_DOUBLE_EQ(f.redPathRate, e.redPathRate) << c.name;
        EXPECT_DOUBLE_EQ(f.blackPathRate, e.blackPathRate) << c.name;
        EXPECT_EQ(f.blueSuccessRate, e.blueSuccessRate) << c.name;
        EXPECT_EQ(f.redSuccessRate, e.redSuccessRate) << c.name;
        EXPECT_EQ(f.blackSuccessRate, e.blackSuccessRate) << c.name;
    }
}

TEST(RaceFigures, AveragesDivideTheSumsByThePlayers) {
    std::vector<TrackedData> records(3);
    records[0].totalBoostFromTricks = 5;
    records[1].totalBoostFromTricks = 3;
    records[2].totalBoostFromSpins = 8;
    // The divisor is the number of players, including those who add nothing: the trick boosts 5, 3
    // and 0 are still divided by 3. The fraction is cut off only after the division.
    const RaceFigures f =
        RaceFigures::Of({{10, 100.9f, &records[0]}, {11, 120.5f, &records[1]}, {13, 90.0f, &records[2]}});
    EXPECT_EQ(f.players, 3);
    EXPECT_EQ(f.avgPlayerExp, 11);    // 34 / 3
    EXPECT_EQ(f.avgRaceTime, 103);    // 311.4 / 3 = 103.8
    EXPECT_EQ(f.boostFromTricks, 2);  // 8 / 3
    EXPECT_EQ(f.boostFromSpins, 2);   // 8 / 3
    // An empty race has to come through although there is no player to divide by.
    EXPECT_EQ(RaceFigures::Of({}).players, 0);
}

TEST(RaceFigures, PercentOfIsRoundedDownAndZeroOverNothing) {
    // Each row is the part, the whole and the expected percentage. 2 of 3 gives 66 and not 67, and
    // a whole of 0 gives 0 in place of a division by zero.
    const int cases[][3] = {{3, 4, 75}, {1, 3, 33}, {2, 3, 66}, {5, 5, 100}, {7, 0, 0}, {0, 9, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(PercentOf(c[0], c[1]), c[2]) << c[0] << " of " << c[1];
    }
}

}  // namespace
}  // namespace game
