/*
 * Builds high score answers from five fixed records and checks ranks, relationships and selection.
 * Records, Context and a query go into HighScoreAnswer::Build, and the tests look entries up in
 * the JSON that comes back. Scores, countries and friends are chosen together, so changing one
 * record shifts the expected ranks in several scopes.
 */
#include "controller/client/HighScoreAnswer.h"

#include <gtest/gtest.h>

namespace controller {
namespace {

// Best first, as the storage lists them: B and C share second place.
std::vector<HighScoreRecord> Records() {
    auto record = [](const char* uuid, double score) {
        return HighScoreRecord{"Alpine Pass",          "1-6", uuid, std::string("N") + uuid, score, "s",
                               R"({"ghostData":"g"})", 0,     0};
    };
    return {record("a", 3500), record("b", 3400), record("c", 3400), record("d", 3000), record("e", 2900)};
}

HighScoreAnswer::Context Context() {
    // Static because the context keeps only a pointer to it; a plain local would be gone once the
    // context is returned.
    static const CountryNames names;
    HighScoreAnswer::Context context;
    context.countryNames = &names;
    context.consoleCountry = "de";
    context.countryOfUuid = {{"a", "de"}, {"b", "us"}, {"c", "de"}, {"d", "de"}, {"e", "us"}};
    context.friendsOfAsking = {"b"};
    return context;
}

// Looks an entry up by its first uid, so the ranking test does not depend on the answer's order.
// The pointer leads into `answer`, which must outlive it; null means no such entry.
const nlohmann::json* EntryOf(const nlohmann::json& answer, const std::string& uuid) {
    for (const nlohmann::json& entry : answer) {
        if (entry["uids"][0] == uuid) {
            return &entry;
        }
    }
    return nullptr;
}

TEST(HighScoreAnswer, RanksPerScopeWithSharedPlacesForTies) {
    const HighScoreQuery query{"Alpine Pass", "1-6", {"d"}, {"world", "country", "friends"}, 10, 0};
    const nlohmann::json answer = HighScoreAnswer::Build(query, Records(), Context());
    ASSERT_EQ(answer.size(), 5u);
    // b and c tie at 3400 and share world place 2, so d is 4th, not 3rd. The country scope counts
    // only the "de" records a, c and d. The friends scope holds b and the asking d itself, while e
    // is in neither and has a world rank alone.
    const std::pair<const char*, nlohmann::json> expected[] = {
        {"a", {{"world", 1}, {"country", 1}}},
        {"b", {{"world", 2}, {"friends", 1}}},
        {"c", {{"world", 2}, {"country", 2}}},
        {"d", {{"world", 4}, {"country", 3}, {"friends", 2}}},
        {"e", {{"world", 5}}},
    };
    for (const auto& [uuid, ranks] : expected) {
        const nlohmann::json* entry = EntryOf(answer, uuid);
        ASSERT_TRUE(entry) << uuid;
        EXPECT_EQ((*entry)["ranks"], ranks) << uuid;
    }
    const nlohmann::json& d = *EntryOf(answer, "d");
    EXPECT_EQ(d["relationship"], "requested");
    EXPECT_EQ((*EntryOf(answer, "b"))["relationship"], "friend");
    EXPECT_EQ((*EntryOf(answer, "a"))["relationship"], "none");
    EXPECT_EQ(d["score"], 3000);
    EXPECT_EQ(d["nicknames"], nlohmann::json::array({"Nd"}));
    EXPECT_EQ(d["location_country_code"], "de");
    EXPECT_EQ(d["location_country_name"], "Germany");
    EXPECT_EQ(d["data"]["ghostData"], "g");
}

TEST(HighScoreAnswer, TakesTheTopTheAskingAndThenTheNextBestUpToTotal) {
    // Top 1 takes a, the asking d comes next, and the total of 2 is then full, so the better
    // placed b stays out. d keeps world rank 4 because ranks count all records, not places in the
    // answer.
    const HighScoreQuery query{"Alpine Pass", "1-6", {"d"}, {"world"}, 2, 1};
    const nlohmann::json answer = HighScoreAnswer::Build(query, Records(), Context());
    ASSERT_EQ(answer.size(), 2u);
    EXPECT_EQ(answer[0]["uids"][0], "a");
    EXPECT_EQ(answer[1]["uids"][0], "d");
    EXPECT_EQ(answer[1]["ranks"], (nlohmann::json{{"world", 4}}));

    // With no known rank type nothing is listed, although both limits would leave room for all
    // five records.
    const HighScoreQuery unknownType{"Alpine Pass", "1-6", {}, {"galaxy"}, 10, 10};
    EXPECT_TRUE(HighScoreAnswer::Build(unknownType, Records(), Context()).empty());
}

}  // namespace
}  // namespace controller
