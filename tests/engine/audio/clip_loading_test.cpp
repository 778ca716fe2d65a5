// Clip data made on a worker: the caller goes on at once, a later load waits for the same making
// instead of starting another, and a making that goes wrong leaves the clip failed.
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "engine/audio/audio_clip.h"
#include "support/harness.h"

using namespace engine;

namespace {
class ClipLoading : public testing_support::EngineTest {};
}  // namespace

TEST_F(ClipLoading, AMakingOnAWorkerIsWaitedForOnceAndNeverRepeated) {
    struct Case {
        const char* name;
        size_t values;  // what the generator gives for 4 stereo frames (8 is right)
        bool loads;
    };
    for (const Case& c : {Case{"right size", 8, true}, Case{"wrong size", 3, false}}) {
        SCOPED_TRACE(c.name);
        std::promise<void> release;
        std::shared_future<void> gate = release.get_future().share();
        std::atomic<int> made{0};
        AudioClipPtr clip = AudioClip::CreateSynthesized("Song", 4, 2, 48000, [&, gate] {
            gate.wait();
            ++made;
            return std::vector<float>(c.values, 0.5f);
        });
        if (!c.loads) testing_support::ExpectError(testing::HasSubstr("synthesis gave 3 values"));
        clip->LoadAudioDataAsync();
        EXPECT_EQ(clip->loadState(), AudioDataLoadState::Loading);  // the caller did not wait
        clip->LoadAudioDataAsync();                                 // already under way
        std::future<bool> waiting =
            std::async(std::launch::async, [&] { return clip->LoadAudioData(); });
        EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(20)), std::future_status::timeout);
        release.set_value();
        EXPECT_EQ(waiting.get(), c.loads);
        EXPECT_EQ(made.load(), 1);
        EXPECT_EQ(clip->loadState(),
                  c.loads ? AudioDataLoadState::Loaded : AudioDataLoadState::Failed);
        if (c.loads) {
            float out[8] = {};
            ASSERT_TRUE(clip->GetData(out, 8, 0));
            EXPECT_EQ(out[7], 0.5f);
        }
    }
}

TEST_F(ClipLoading, PlayingInAWindowGoesOnAtOnceWhileAHeadlessRunWaitsForTheData) {
    for (bool headless : {false, true}) {
        SCOPED_TRACE(headless ? "headless" : "window");
        engine_.reset();
        engine_ = std::make_unique<Engine>(EngineOptions{.headless = headless});
        std::promise<void> release;
        std::shared_future<void> gate = release.get_future().share();
        // Held until the test lets it go (or a while, should a caller wrongly wait for it).
        AudioClipPtr clip = AudioClip::CreateSynthesized("Song", 4, 2, 48000, [gate] {
            gate.wait_for(std::chrono::seconds(2));
            return std::vector<float>(8, 0.5f);
        });
        if (headless) release.set_value();
        clip->LoadForPlaying();
        EXPECT_EQ(clip->loadState(),
                  headless ? AudioDataLoadState::Loaded : AudioDataLoadState::Loading);
        if (!headless) release.set_value();
        EXPECT_TRUE(clip->LoadAudioData());
    }
}
