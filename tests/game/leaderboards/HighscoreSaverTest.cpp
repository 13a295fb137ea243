/*
 * Follows a finished run from the recorder to the high-score store. SetUp records a short ride,
 * SaveHighscore hands its work to PolledThreads through the saver's lambda, and the completion
 * runs on the test's own thread when Poll finds the work ended. The store call then lands in the
 * fake service, where the test decodes the ghost text again and compares it with the run. Until
 * Poll is called, nothing reaches the service.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/ghosts/GhostRecorder.h"
#include "game/race/leaderboards/HighscoreSaver.h"
#include "tests/game/leaderboards/LeaderboardFakes.h"

namespace game {
namespace {

// Worker threads as the mode runs them: the work on its own thread, the completion
// only when the main loop polls and finds the thread ended.
class PolledThreads {
  public:
    // Threads are joined here and not in Poll. Destroying a std::thread that is still joinable
    // ends the program, so this must run before the vector goes.
    ~PolledThreads() {
        for (Job& job : _jobs) {
            job.thread.join();
        }
    }
    void Start(std::function<void()> work, std::function<void()> onComplete) {
        // The flag is shared between the job and its thread because the vector may move its jobs
        // when it grows. The release store pairs with the acquire load in Poll, so whatever the
        // work wrote is visible to the completion.
        auto done = std::make_shared<std::atomic<bool>>(false);
        _jobs.push_back({std::thread([work = std::move(work), done] {
                             work();
                             done->store(true, std::memory_order_release);
                         }),
                         done, std::move(onComplete)});
    }
    // One main-loop frame: completions of ended threads run; answers how many still run.
    size_t Poll() {
        size_t running = 0;
        for (Job& job : _jobs) {
            if (job.onComplete && job.done->load(std::memory_order_acquire)) {
                // The callback is moved out and the member set to null before the call. Null marks
                // the job as completed, so later polls neither run it again nor count it as
                // running.
                auto complete = std::move(job.onComplete);
                job.onComplete = nullptr;
                complete();
            } else if (job.onComplete) {
                ++running;
            }
        }
        return running;
    }

  private:
    struct Job {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
        std::function<void()> onComplete;
    };
    std::vector<Job> _jobs;
};

class HighscoreSaverTest : public ::testing::Test {
  protected:
    void SetUp() override {
        recorder = runtime.Scenes().ActiveScene().CreateObject("Rider").AddComponent<GhostRecorder>();
        recorder->SetSampleSource([] { return GhostRiderSample{}; });
        recorder->SetRecordingStartPosIdx(2);
        recorder->StartRecording();
        // Forty steps of 0.02 s make 0.8 s of recording, far from the 83.5 s the test later
        // reports as race time.
        for (int i = 0; i < 40; ++i) {
            recorder->FixedUpdate(0.02f);
        }
    }

    engine::Runtime runtime;
    GhostRecorder* recorder = nullptr;
    testing::HighscoreAirCon airCon;
    PolledThreads threads;
    HighscoreSaver saver{airCon,
                         [this](auto work, auto done) { threads.Start(std::move(work), std::move(done)); }};
    const HighscoreTrack track = HighscoreTrack::Of("Pinewood Run", 1);
};

TEST_F(HighscoreSaverTest, EncodesOnAWorkerAndStoresFromTheMainLoop) {
    engine::LogCapture log;
    const HighscoreRun run{"uid-7", "Zoe", 83.5f, 1, 2, 3};
    ASSERT_TRUE(saver.SaveHighscore(run, *recorder, track));
    EXPECT_FALSE(recorder->IsRecording());
    // The response is counted as pending from the moment of the save, before the store has been
    // sent.
    EXPECT_EQ(saver.PendingResponses(), 1);
    EXPECT_TRUE(airCon.stores.empty()) << "nothing is stored before the main loop sees the thread end";

    // Poll returns 0 on the pass that runs the last completion, so the store has been made once
    // this loop ends.
    while (threads.Poll() > 0) {
        std::this_thread::yield();
    }
    ASSERT_EQ(airCon.stores.size(), 1u);
    const auto& store = airCon.stores[0];
    EXPECT_EQ(store.level, "Pinewood Run");
    EXPECT_EQ(store.version, "1-6");
    EXPECT_DOUBLE_EQ(store.score, 3600.0 - 83.5);
    EXPECT_EQ(store.uid, "uid-7");
    EXPECT_EQ(store.scoreText, "83.5 seconds");
    EXPECT_TRUE(log.Contains("Send ghost data"));

    GhostData stored(1.0f);
    // The text replaces what the new GhostData held. The duration, names and rider ids in the
    // header come from the run and the track, while place 2 comes from the recorder's start
    // position set in SetUp.
    ASSERT_TRUE(stored.OverrideFromText(store.data.at("ghostData").get<std::string>(), true));
    const GhostData::Metadata& header = stored.RecordingMetadata();
    EXPECT_EQ(header.duration, 83.5f);
    EXPECT_EQ(header.mapName, "Pinewood Run");
    EXPECT_EQ(header.mapVersion, 1);
    EXPECT_EQ(header.spawnPointIdx, 2);
    EXPECT_EQ(header.playerName, "Zoe");
    EXPECT_EQ(header.characterId, 1);
    EXPECT_EQ(header.colorId, 2);
    EXPECT_EQ(header.boardId, 3);
    EXPECT_EQ(stored.recordedData.size(), recorder->CurrentRecording().recordedData.size());

    // The fake service sends no answers, so the test delivers the response by hand to bring the
    // pending count back to 0.
    saver.OnHighScoreStored(nlohmann::json::object());
    EXPECT_EQ(saver.PendingResponses(), 0);
    EXPECT_TRUE(log.Contains("Ghost data stored"));
}

TEST_F(HighscoreSaverTest, GuestsAreNotStored) {
    // An empty uid is what marks a guest here. The save is refused at once: no thread is started
    // and no response is awaited.
    EXPECT_FALSE(saver.SaveHighscore(HighscoreRun{"", "Guest", 60.0f}, *recorder, track));
    EXPECT_EQ(saver.PendingResponses(), 0);
    EXPECT_EQ(threads.Poll(), 0u);
    EXPECT_TRUE(airCon.stores.empty());
}

}  // namespace
}  // namespace game
