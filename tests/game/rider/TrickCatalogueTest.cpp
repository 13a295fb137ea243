/*
 * Guards the numbered catalogues of tricks and poses. An asset's number is its place in the list
 * file, counted from one, and zero stands for none. The first tests read the shipped data and pin
 * its order and content, one builds a collection in memory to test lookups at the edges, and the
 * fixture tests write faulty files to a temporary folder and look for the file and field in the
 * load error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rider/tricks/PosesCollection.h"
#include "game/rider/tricks/TricksCollection.h"
#include "tests/engine/assets/TempDataFolder.h"
#include "tests/game/rider/RiderDataFolder.h"

namespace game {
namespace {

// Ghost recordings made by earlier builds name tricks and poses by these numbers.
// Changing an entry here breaks every stored ghost: only append.
TEST(TrickCatalogueTest, ShippedNumberingIsStable) {
    engine::DataFolder data = testing::ShippedData();
    auto tricks = TricksCollection::Load(data);
    ASSERT_TRUE(tricks.Ok()) << tricks.Error();
    const std::vector<std::string> trickNames = {"Backflip",    "Frontflip", "Shifty",     "Nose Press",
                                                 "Barrel Roll", "Rodeo",     "Double Cork"};
    // Appended tricks are allowed, so the count may be higher; a shorter list stops the test
    // before the loop.
    ASSERT_GE(tricks->Count(), trickNames.size());
    for (size_t i = 0; i < trickNames.size(); ++i) {
        // The index starts at zero and the numbers at one, so "Backflip" is 1 and "Double Cork" is
        // 7. The lookup is checked in both directions.
        const TrickConfig* trick = tricks->GetTrickFromId(static_cast<std::uint8_t>(i + 1));
        ASSERT_NE(trick, nullptr);
        EXPECT_EQ(trick->trickName, trickNames[i]);
        EXPECT_EQ(tricks->GetTrickId(trick), i + 1);
    }

    auto poses = PosesCollection::Load(data);
    ASSERT_TRUE(poses.Ok()) << poses.Error();
    const std::vector<std::string> poseNames = {"Indy", "Melon", "Stalefish", "Method"};
    ASSERT_GE(poses->Count(), poseNames.size());
    for (size_t i = 0; i < poseNames.size(); ++i) {
        const PoseConfig* pose = poses->GetPoseFromId(static_cast<std::uint8_t>(i + 1));
        ASSERT_NE(pose, nullptr);
        EXPECT_EQ(pose->poseName, poseNames[i]);
        EXPECT_EQ(poses->GetPoseId(pose), i + 1);
    }
}

TEST(TrickCatalogueTest, ShippedTricksCoverEveryKind) {
    engine::DataFolder data = testing::ShippedData();
    auto tricks = TricksCollection::Load(data);
    ASSERT_TRUE(tricks.Ok()) << tricks.Error();
    // Counts tricks by the numeric value of their abstract type. Kinds 1 to 3 need at least one
    // trick each, while kind 0 is counted but not required.
    int kinds[4] = {};
    for (const auto& entry : tricks->Entries()) {
        ++kinds[static_cast<int>(entry.asset->abstractType)];
        // A threshold equal to the duration is still accepted.
        EXPECT_LE(entry.asset->trickData.successTimeThreshold, entry.asset->trickData.duration);
    }
    EXPECT_GE(kinds[1], 1);
    EXPECT_GE(kinds[2], 1);
    EXPECT_GE(kinds[3], 1);
    // Find goes by the name in the list file, "DoubleCork", and not by the displayed trickName,
    // "Double Cork".
    EXPECT_EQ(tricks->Find("DoubleCork"), tricks->GetTrickFromId(7));
}

TEST(TrickCatalogueTest, NumbersRunFromOneWithZeroForNone) {
    std::vector<NumberedCollection<TrickConfig>::Entry> entries;
    for (int i = 0; i < 5; ++i) {
        auto trick = std::make_shared<TrickConfig>();
        trick->trickName = "t" + std::to_string(i);
        entries.push_back({trick->trickName, trick});
    }
    TricksCollection tricks{NumberedCollection<TrickConfig>(entries)};
    // A trick that belongs to no list; asking for its number gives 0, the same answer as for null.
    TrickConfig stranger;

    EXPECT_EQ(tricks.GetTrickId(entries[0].asset.get()), 1);
    EXPECT_EQ(tricks.GetTrickId(nullptr), 0);
    EXPECT_EQ(tricks.GetTrickId(&stranger), 0);
    EXPECT_EQ(tricks.GetTrickFromId(0), nullptr);
    // With five entries the valid numbers are 1 to 5, so 5 gives the last entry, while 6 and 255
    // give null instead of reading past the end.
    EXPECT_EQ(tricks.GetTrickFromId(5), entries[4].asset.get());
    EXPECT_EQ(tricks.GetTrickFromId(6), nullptr);
    EXPECT_EQ(tricks.GetTrickFromId(255), nullptr);
}

class TrickCatalogueFiles : public ::testing::Test {
  protected:
    // The trickData text goes into the file unchanged, so a test can spoil that part while the
    // other fields stay valid.
    void WriteTrick(const std::string& name, const std::string& trickData) {
        folder.Write("Rider/Tricks/" + name + ".json",
                     R"({"trickName": ")" + name +
                         R"(", "color": "#ff0000", "abstractType": "red", "trickData": )" + trickData + "}");
    }
    static constexpr const char* c_goodTrick =
        R"({"duration": 1, "successTimeThreshold": 0.8, "trickSuccessChargeBonus": 20})";

    // Tricks named in the list have to be written beforehand, because the folder is opened and
    // loaded right here.
    std::string LoadError(const std::string& list) {
        folder.Write("Rider/TricksCollection.json", list);
        engine::DataFolder data = folder.Open();
        auto tricks = TricksCollection::Load(data);
        EXPECT_FALSE(tricks.Ok());
        return tricks.Error();
    }

    engine::testing::TempDataFolder folder;
};

TEST_F(TrickCatalogueFiles, ErrorsNameFileAndField) {
    WriteTrick("Good", c_goodTrick);
    WriteTrick("Slow", R"({"duration": 1, "successTimeThreshold": 1.5, "trickSuccessChargeBonus": 20})");
    WriteTrick("Typo", R"({"durration": 1, "successTimeThreshold": 0.5, "trickSuccessChargeBonus": 20})");
    // One load has to report the faults of three different files, so loading must go on after the
    // first bad one. The misspelt key in "Typo" gives two errors: an unknown field, and the real
    // field missing.
    std::string error = LoadError(R"({"tricks": ["Good", "Slow", "Typo", "Missing"]})");

    EXPECT_NE(
        error.find("data/Rider/Tricks/Slow.json: field 'trickData.successTimeThreshold': must be at most 1"),
        std::string::npos)
        << error;
    EXPECT_NE(error.find("data/Rider/Tricks/Typo.json: field 'trickData.durration': unknown field"),
              std::string::npos)
        << error;
    EXPECT_NE(error.find("data/Rider/Tricks/Typo.json: field 'trickData.duration': missing"),
              std::string::npos)
        << error;
    EXPECT_NE(error.find("Rider/Tricks/Missing.json"), std::string::npos) << error;
}

TEST_F(TrickCatalogueFiles, ListsThatWouldBreakNumberingAreRefused) {
    WriteTrick("Good", c_goodTrick);
    struct Case {
        std::string list;
        std::string expected;
    };
    std::string tooMany = R"({"tricks": [)";
    // Numbers are stored in eight bits and zero is taken, which leaves 1 to 255; 256 entries is
    // the shortest list that cannot be numbered. The repeated name is also a duplicate, yet the
    // error about the count must still appear.
    for (int i = 0; i < 256; ++i) {
        tooMany += std::string(i ? "," : "") + "\"Good\"";
    }
    tooMany += "]}";
    const std::vector<Case> cases = {
        {R"({"tricks": ["Good", "Good"]})", "field 'tricks[1]': \"Good\" is listed twice"},
        {R"({"tricks": ["../Good"]})", "field 'tricks[0]': expected an asset name"},
        {R"({"trick": ["Good"]})", "field 'tricks': missing"},
        {tooMany, "field 'tricks': more than 255 entries"},
    };
    for (const Case& c : cases) {
        std::string error = LoadError(c.list);
        // The list is cut to 60 characters in the message because the oversized one would flood
        // the output.
        EXPECT_NE(error.find("data/Rider/TricksCollection.json: " + c.expected), std::string::npos)
            << c.list.substr(0, 60) << " -> " << error;
    }
}

// Zero and negative values of the animator's pose parameter already mean something else: the
// animation tests use 0 for plain air, -1 for the shrug and -2 for tricks. A pose with such a
// value would show the wrong state.
TEST_F(TrickCatalogueFiles, PoseNeedsARealAnimatorPose) {
    folder.Write("Rider/Poses/Shrug.json",
                 R"({"poseName": "Shrug", "color": [1, 1, 0],
                     "poseData": {"animatorPoseId": -1, "duration": 4, "halfSpinSuccessChargeBonus": 5,
                                  "trickSuccessChargeBonus": 5}})");
    folder.Write("Rider/PosesCollection.json", R"({"poses": ["Shrug"]})");
    engine::DataFolder data = folder.Open();
    auto poses = PosesCollection::Load(data);
    ASSERT_FALSE(poses.Ok());
    EXPECT_NE(
        poses.Error().find("data/Rider/Poses/Shrug.json: field 'poseData.animatorPoseId': must be above 0"),
        std::string::npos)
        << poses.Error();
}

}  // namespace
}  // namespace game
