/*
 * Runs an AudioSystem on a NullAudioDevice through one second of game time, then checks the log
 * that the device kept. The test starts clips on the music voice and on voices of three other
 * kinds, and changes the master volume between runs of fixed-length frames. Plays land in one list
 * in start order, so the indexes read at the end depend on the order of the calls above them.
 */
#include "engine/audio/NullAudioDevice.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSystem.h"

namespace engine {
namespace {

// The constant level of 0.5 gives a nonzero peak whenever the clip is audible; the default 0.1 s
// at 8000 Hz makes 800 mono samples.
std::shared_ptr<const AudioClip> Clip(const std::string& name, double seconds = 0.1) {
    return AudioClip::FromSamples(name, 8000, 1,
                                  std::vector<float>(static_cast<std::size_t>(seconds * 8000), 0.5f))
        .clip;
}

// What a run report needs: the music with its start times, every clip with its
// voice's kind, and the master volume over time, all on the game's unscaled clock.
TEST(NullAudioDevice, RecordsMusicClipsByKindAndTheMasterVolumeOverTime) {
    auto owned = std::make_unique<NullAudioDevice>();
    // Taken before ownership moves into the audio system; the reference is good only while that
    // system keeps the device.
    NullAudioDevice& device = *owned;
    AudioSystem audio(std::move(owned), {8000, 2});
    auto ui = audio.CreateVoice("ui", "interface");
    auto rider = audio.CreateVoice("rider0/body", "rider");
    auto ghost = audio.CreateVoice("ghost0/body", "ghost");
    const double frame = 1.0 / 60.0;
    auto run = [&](double seconds) {
        // Rounding keeps a quotient just short of 30 from losing a frame: 0.5 s gives 30 updates
        // and 0.25 s gives 15.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / frame)); ++i) {
            audio.Update(frame);
        }
    };

    audio.Music().SetClip(Clip("menu", 10));
    audio.Music().Play();
    ui->PlayOneShot(Clip("submit"), 0.8f);
    run(0.5);
    audio.SetMasterVolume(0.0f);  // muted: what plays now is silent
    audio.SetMasterVolume(0.0f);  // no change, nothing recorded
    rider->PlayOneShot(Clip("jump"));
    run(0.25);
    EXPECT_EQ(device.LastPeak(), 0.0f);
    audio.SetMasterVolume(1.0f);
    audio.Music().SetClip(Clip("race 1", 10));
    audio.Music().Play();
    ghost->PlayOneShot(Clip("jump"), 0.5f);
    rider->SetClip(Clip("cruise"));
    rider->SetLoop(true);
    rider->Play();
    run(0.25);
    EXPECT_GT(device.LastPeak(), 0.0f);

    const std::vector<PlayedSound> music = device.PlayedOfKind(AudioSystem::kMusicKind);
    ASSERT_EQ(music.size(), 2u);
    EXPECT_EQ(music[0].clip, "menu");
    EXPECT_NEAR(music[0].time, 0.0, 1e-9);
    // The test sets no loop flag on the music voice, so looping has to be that voice's own
    // default.
    EXPECT_TRUE(music[0].loop);
    EXPECT_EQ(music[1].clip, "race 1");
    EXPECT_NEAR(music[1].time, 0.75, 1e-3);

    const std::map<std::string, std::size_t> kinds{
        {"music", 2}, {"interface", 1}, {"rider", 2}, {"ghost", 1}};
    EXPECT_EQ(device.CountsByKind(), kinds);
    // Start order: menu 0, submit 1, muted jump 2, race 1 at 3, ghost jump 4, cruise 5.
    const PlayedSound& mutedJump = device.Played()[2];
    EXPECT_EQ(mutedJump.kind, "rider");
    EXPECT_EQ(mutedJump.masterVolume, 0.0f);
    const PlayedSound& ghostJump = device.Played()[4];
    EXPECT_EQ(ghostJump.voice, "ghost0/body");
    EXPECT_TRUE(ghostJump.oneShot);
    EXPECT_FLOAT_EQ(ghostJump.volume, 0.5f);
    EXPECT_EQ(device.PlayCount("jump"), 2u);

    const std::vector<MasterVolumeChange>& master = device.MasterVolumes();
    // The first entry is the starting volume, which the test never set; the mute and the restore
    // add the other two.
    ASSERT_EQ(master.size(), 3u);
    EXPECT_NEAR(master[0].time, 0.0, 1e-9);
    EXPECT_EQ(master[0].volume, 1.0f);
    EXPECT_NEAR(master[1].time, 0.5, 1e-3);
    EXPECT_EQ(master[1].volume, 0.0f);
    EXPECT_NEAR(master[2].time, 0.75, 1e-3);
    EXPECT_EQ(master[2].volume, 1.0f);
}

}  // namespace
}  // namespace engine
