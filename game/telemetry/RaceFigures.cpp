/*
 * Turns the match records of a race's players into one set of averages, rates and shares. Of sums
 * the players' own values and lets Counts tally their attempts and checkpoints, then divides once
 * at the end. Rates therefore come from the pooled attempts, not from an average of each player's
 * rate.
 */
#include "game/telemetry/RaceFigures.h"

#include <array>
#include <cmath>
#include <string>

namespace game {

namespace {

// The order must match the abstract types: type 1 is index 0 here and in the arrays of Counts.
constexpr std::array<const char*, 3> c_colours = {"blue", "red", "black"};

struct Counts {
    std::array<int, 3> tricks{};     // attempts of abstract type blue, red, black
    std::array<int, 3> successes{};  // and the landed ones
    std::array<int, 3> paths{};      // checkpoint entries naming the colour
    int spins = 0;
    int spinSuccesses = 0;
    int grabs = 0;

    void Add(const TrackedData& record) {
        for (const TrackedData::TrickAttempt& trick : record.tricks) {
            const int type = trick.abstractType;  // blue 1, red 2, black 3
            // Attempts of another type are left out entirely, so their grabs do not count either.
            if (type < 1 || type > 3) {
                continue;
            }
            ++tricks[type - 1];
            if (trick.result) {
                ++successes[type - 1];
                grabs += trick.grab ? 1 : 0;
            }
        }
        for (const TrackedData::SpinAttempt& spin : record.spins) {
            ++spins;
            if (spin.result) {
                ++spinSuccesses;
                grabs += spin.grab ? 1 : 0;
            }
        }
        for (const std::string& id : record.checkpointsPath) {
            for (size_t c = 0; c < c_colours.size(); ++c) {
                // The colour may stand anywhere in the id, in lower case; an id naming two colours
                // counts for both.
                paths[c] += id.find(c_colours[c]) != std::string::npos ? 1 : 0;
            }
        }
    }
};

int Sum(const std::array<int, 3>& values) {
    return values[0] + values[1] + values[2];
}

}  // namespace

// Multiplies as double, so a large count cannot overflow int. 2 of 3 is 66.67 and gives 66.
int PercentOf(int a, int b) {
    if (b == 0) {
        return 0;
    }
    return static_cast<int>(std::floor(static_cast<double>(a) * 100.0 / static_cast<double>(b)));
}

RaceFigures RaceFigures::Of(const std::vector<PlayerRaceFigures>& players) {
    RaceFigures figures;
    Counts counts;
    int experience = 0;
    double raceTime = 0.0;
    int boostFromTricks = 0;
    int boostFromSpins = 0;
    for (const PlayerRaceFigures& player : players) {
        // A player without a record is left out of the sums and of the divisor alike.
        if (player.record == nullptr) {
            continue;
        }
        ++figures.players;
        experience += player.experience;
        raceTime += player.totalRaceTime;
        boostFromTricks += player.record->totalBoostFromTricks;
        boostFromSpins += player.record->totalBoostFromSpins;
        counts.Add(*player.record);
    }
    // Leaves all figures at 0 and keeps the averages below from dividing by zero.
    if (figures.players == 0) {
        return figures;
    }
    const int n = figures.players;
    // Integer division drops the fraction: experiences of 5 and 8 give 13 / 2 = 6.
    figures.avgPlayerExp = experience / n;
    figures.avgRaceTime = TrackedData::Whole(raceTime / n);
    figures.boostFromTricks = boostFromTricks / n;
    figures.boostFromSpins = boostFromSpins / n;
    const int trickSuccesses = Sum(counts.successes);
    figures.trickSuccessRate = PercentOf(trickSuccesses, Sum(counts.tricks));
    figures.spinSuccessRate = PercentOf(counts.spinSuccesses, counts.spins);
    figures.grabUsageRate = PercentOf(counts.grabs, trickSuccesses + counts.spinSuccesses);
    // Shares are fractions, not percentages: 3 blue entries and 1 red give 0.75, 0.25 and 0.
    if (const int paths = Sum(counts.paths); paths > 0) {
        figures.bluePathRate = static_cast<double>(counts.paths[0]) / paths;
        figures.redPathRate = static_cast<double>(counts.paths[1]) / paths;
        figures.blackPathRate = static_cast<double>(counts.paths[2]) / paths;
    }
    figures.blueSuccessRate = PercentOf(counts.successes[0], counts.tricks[0]);
    figures.redSuccessRate = PercentOf(counts.successes[1], counts.tricks[1]);
    figures.blackSuccessRate = PercentOf(counts.successes[2], counts.tricks[2]);
    return figures;
}

}  // namespace game
