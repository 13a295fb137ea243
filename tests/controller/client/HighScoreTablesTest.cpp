/*
 * Checks how a flat list of high score entries is sorted into one table per rank type, and how
 * ghosts to race against are picked from it. Entry builds the input and Uids reduces a result to
 * its uids, so that order and membership are compared in one step.
 */
#include "controller/client/HighScoreTables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace controller {
namespace {

nlohmann::json Entry(const std::string& uid, double score, nlohmann::json ranks,
                     const char* relationship = "none") {
    return {{"uids", {uid}},
            {"score", score},
            {"ranks", std::move(ranks)},
            {"relationship", relationship},
            {"location_country_name", "Germany"}};
}

// Keeps the order of the entries, which is what the ghost tests compare.
std::vector<std::string> Uids(const nlohmann::json& entries) {
    std::vector<std::string> uids;
    for (const nlohmann::json& entry : entries) {
        uids.push_back(entry["uids"][0]);
    }
    return uids;
}

TEST(HighScoreTables, ToTablesFilesEachEntryUnderEveryRankTypeWithItsTitle) {
    // An entry is filed once per rank type it carries, so a lands in both world and country. The
    // unknown "galaxy" still gets a table, only without a title, and the string that is no object
    // is skipped.
    const nlohmann::json entries = {Entry("a", 3, {{"world", 1}, {"country", 1}}),
                                    Entry("b", 2, {{"world", 2}, {"friends", 1}}),
                                    Entry("c", 1, {{"galaxy", 9}}), nlohmann::json("junk")};
    const nlohmann::json tables = HighScoreTables::ToTables(entries);
    EXPECT_EQ(Uids(tables["world"]["highscores"]), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(tables["world"]["title"], "World");
    EXPECT_EQ(tables["friends"]["title"], "Friends");
    // The country table takes its title from the entry's location_country_name, not from a fixed
    // word.
    EXPECT_EQ(tables["country"]["title"], "Germany");
    EXPECT_EQ(Uids(tables["galaxy"]["highscores"]), (std::vector<std::string>{"c"}));
    EXPECT_FALSE(tables["galaxy"].contains("title"));
}

TEST(HighScoreTables, BestGhostsPreferOwnRunsNearOwnBestAndFriends) {
    const nlohmann::json entries = {
        Entry("x", 1000, {{"world", 9}}),                  // 1: far below the own best
        Entry("c", 5000, {{"country", 2}}),                // 2: far above
        Entry("w", 3200, {{"world", 3}}),                  // 1 + 10
        Entry("f", 3100, {{"world", 2}, {"friends", 1}}),  // 5 + 10
        Entry("r", 3000, {{"world", 1}}, "requested"),     // 1 + 10 + 20
    };
    // The entry marked "requested" sets the own best of 3000, so 0.75 and 1.5 span 2250 to 4500.
    // That band holds 3200 and 3100 but neither 1000 nor 5000. The sums noted above give r 31, f
    // 15, w 11, c 2 and x 1.
    EXPECT_EQ(Uids(HighScoreTables::SelectBestGhosts(entries, 3, 0.75, 1.5, 7)),
              (std::vector<std::string>{"r", "f", "w"}));
    EXPECT_EQ(Uids(HighScoreTables::SelectBestGhosts(entries, 10, 0.75, 1.5, 7)),
              (std::vector<std::string>{"r", "f", "w", "c", "x"}));
    EXPECT_TRUE(HighScoreTables::SelectBestGhosts(entries, 0, 0.75, 1.5, 7).empty());

    // Without an own run only the rank types count; ties fall the same way for the same seed.
    const nlohmann::json strangers = {Entry("p", 1, {{"world", 1}}), Entry("q", 1, {{"world", 2}}),
                                      Entry("s", 1, {{"friends", 1}})};
    const auto first = Uids(HighScoreTables::SelectBestGhosts(strangers, 3, 0.75, 1.5, 42));
    // p and q both weigh 1, whatever their world rank, so their order hangs on the seed and only
    // the friend's first place is fixed.
    EXPECT_EQ(first.front(), "s");
    EXPECT_EQ(first, Uids(HighScoreTables::SelectBestGhosts(strangers, 3, 0.75, 1.5, 42)));
}

}  // namespace
}  // namespace controller
