#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include "engine/audio/AudioClip.h"
#include "tools/sounds/SoundRecipes.h"
#include "tools/sounds/WavWriter.h"

namespace tools::sounds {
namespace {

// The effects are short, so rendering them all keeps the test quick.
TEST(SoundRecipes, ClipsRenderTheSameEveryTimeAndReadBackAsWav) {
    std::set<std::string> ids;
    for (const SoundRecipe& recipe : AllSoundRecipes()) {
        EXPECT_TRUE(ids.insert(recipe.id).second) << "duplicate id " << recipe.id;
        const std::vector<std::int16_t> samples = RenderSound(recipe);
        ASSERT_FALSE(samples.empty()) << recipe.id;
        EXPECT_EQ(samples, RenderSound(recipe)) << recipe.id << " is not deterministic";
        int peak = 0;
        for (const std::int16_t s : samples) {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        }
        EXPECT_GT(peak, 3000) << recipe.id << " is nearly silent";
        EXPECT_LT(peak, 32767) << recipe.id << " clips";

        const auto clip = engine::AudioClip::FromWav(recipe.id, EncodeWav16(samples, kSampleRate));
        ASSERT_TRUE(clip.Ok()) << recipe.id << ": " << clip.error;
        EXPECT_EQ(clip.clip->FrameCount(), samples.size());
        EXPECT_EQ(clip.clip->SampleRate(), kSampleRate);
    }
}

TEST(SoundRecipes, LoopsJoinWithoutAClick) {
    for (const char* id : {"rider_cruise", "rider_rail", "prop_ski_lift"}) {
        const SoundRecipe* recipe = FindSoundRecipe(id);
        ASSERT_NE(recipe, nullptr) << id;
        ASSERT_TRUE(recipe->loop);
        const std::vector<std::int16_t> samples = RenderSound(*recipe);
        // The step from the last sample back to the first is no larger than the
        // steps inside the clip.
        int largestStep = 0;
        for (std::size_t i = 1; i < samples.size(); ++i) {
            largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
        }
        EXPECT_LE(std::abs(samples.front() - samples.back()), largestStep) << id;
    }
}

}  // namespace
}  // namespace tools::sounds
