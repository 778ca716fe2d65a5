// The stage's bar clock, read on the mixer's own counters: joins start on the frame of their
// bar, loops stay on it for a thousand bars of drops and removals, and time scale 0 holds the
// whole stage on one frame.
#include <random>

#include "app/music_manager.h"
#include "core/core_game.h"
#include "engine/audio/audio.h"
#include "engine/storage/player_prefs.h"
#include "foundation/observer.h"
#include "foundation/observer_name.h"
#include "music_mode/stage_template.h"
#include "stage_fixture.h"

using namespace engine;
using CorvaBase::DesignPattern::Observer;

namespace {

class BarClock : public StageTest {
  protected:
    // A drop's effect on the stage without the finger: the slot goes to spot `spot`.
    void Give(int slot, int spot) {
        cm()->SetTargetCharacter(Spot(spot));
        SlotAt(slot)->OnClickUse();
    }
    void Take(int spot) {
        cm()->SetTargetCharacter(Spot(spot));
        cm()->RemoveTargetSound();
    }
    AudioSource* Sounding(int spot) const {
        for (auto& s : Spot(spot)->audioSource)
            if (s && s->isPlaying()) return s.get();
        return nullptr;
    }
    AudioSystem& audio() { return eng().Service<AudioSystem>(); }
    // Moves the mixer `frames` ahead, then runs one frame of the game without moving time.
    void Advance(int64_t frames) {
        ASSERT_TRUE(audio().AdvanceFrames(frames));
        Frames(1, 0.0f);
    }
    int64_t Bar() const { return cm()->BarFrames(); }
};

TEST_F(BarClock, TheFirstTwoDropsStartAtOnceAndTheThirdJoinsOnTheFrameOfTheBar) {
    OpenStage();
    ASSERT_EQ(Bar(), 230400);
    DropOn(FreeSlot(0), 0);
    ASSERT_NE(Sounding(0), nullptr);
    Advance(48000);
    DropOn(FreeSlot(1), 1);
    // The second restarted the first: both from the same frame.
    ASSERT_NE(Sounding(1), nullptr);
    const int64_t origin = cm()->BarOrigin();
    EXPECT_EQ(Sounding(0)->timeSamples(), Sounding(1)->timeSamples());
    EXPECT_EQ(Sounding(0)->timeSamples(), Now() - origin);

    Advance(48000);
    DropOn(FreeSlot(2), 2);
    EXPECT_EQ(Sounding(2), nullptr) << "the third waits for the bar";
    EXPECT_EQ(cm()->futurePlay.size(), 1u);

    // The bar ends between two frames of the game: the join lands on the bar's frame anyway.
    const int64_t barEnd = origin + Bar();
    Advance(barEnd - Now() + 7919);
    ASSERT_NE(Sounding(2), nullptr);
    EXPECT_EQ(cm()->BarOrigin(), barEnd);
    EXPECT_EQ(Sounding(2)->timeSamples(), Now() - barEnd);
    EXPECT_EQ(Sounding(0)->timeSamples(), Sounding(2)->timeSamples());
    EXPECT_EQ(Sounding(1)->timeSamples(), Sounding(2)->timeSamples());
    EXPECT_EQ(cm()->currentPlay.size(), 3u);
    EXPECT_TRUE(cm()->futurePlay.empty());
    EXPECT_EQ(CheckLoopsOnTheBar(), 3);
}

// The stage alone, without the core game around it, so a thousand bars take seconds.
class BareStage : public BarClock {
  protected:
    void SetUp() override {
        BarClock::SetUp();
        BuildGameCamera();
        Instantiate(BobzyMode::MusicStageTemplate(BobzyMode::Mode::Stage3));
        Frames(2);
    }
};

TEST_F(BareStage, AThousandRandomBarsOfDropsAndRemovalsKeepEveryLoopOnTheBar) {
    std::mt19937 rng(2026);
    const int slots = int(bm()->slots.size());
    const int64_t end = Now() + 1000 * Bar();
    int checked = 0, drops = 0, removals = 0, barJoins = 0, steps = 0;
    while (Now() < end) {
        const int action = int(rng() % 10);
        const int spot = int(rng() % BobzyMode::kStageSpots);
        if (action < 4) {
            int slot = int(rng() % slots);
            if (SlotAt(slot)->Unlocked() && !SlotAt(slot)->SlotIsUse()) {
                Give(slot, spot);
                ++drops;
            }
        } else if (action < 6 && Spot(spot)->CharacterIsActive()) {
            Take(spot);
            ++removals;
        } else if (action == 6 && rng() % 20 == 0) {
            cm()->ResetAll();
        }
        checked += CheckLoopsOnTheBar();
        if (HasFailure()) return;
        // While loops play, a later start of the bar comes whole bars after the last one.
        const int64_t origin = cm()->BarOrigin();
        const bool playing = !cm()->currentPlay.empty();
        // Frames of the game come at any frame of the bar, up to a third of a second apart; in
        // between, the mixer is moved on directly and the stage ends the bars that are due.
        const int64_t chunk = 1 + int64_t(rng() % 16000);
        if (++steps % 8 == 0) {
            Frames(1, float(chunk) / 48000.0f);
        } else {
            ASSERT_TRUE(audio().AdvanceFrames(chunk));
            cm()->DriveBars(Now());
        }
        if (playing && cm()->BarOrigin() != origin) {
            ASSERT_EQ((cm()->BarOrigin() - origin) % Bar(), 0) << "a bar started off the grid";
            ++barJoins;
        }
        checked += CheckLoopsOnTheBar();
        if (HasFailure()) return;
    }
    EXPECT_GT(barJoins, 100);
    EXPECT_GT(drops, 1000);
    EXPECT_GT(removals, 500);
    EXPECT_GT(checked, 10000);
}

TEST_F(BarClock, TimeScaleZeroMidBarHoldsTheStageAndItResumesInStep) {
    OpenStage();
    DropOn(FreeSlot(0), 0);
    DropOn(FreeSlot(1), 1);
    DropOn(FreeSlot(2), 2);  // waits for the bar
    const int64_t origin = cm()->BarOrigin();
    Seconds(2.0f);
    Time::SetTimeScale(0);
    Frames(1);
    const int64_t heldAt = Now();
    const int64_t pos0 = Sounding(0)->timeSamples();
    const float fill = cm()->Fill();
    Seconds(10.0f, 1.0f / 30.0f);
    EXPECT_EQ(Now(), heldAt);
    EXPECT_EQ(Sounding(0)->timeSamples(), pos0);
    EXPECT_EQ(Sounding(1)->timeSamples(), pos0);
    EXPECT_EQ(cm()->Fill(), fill);
    EXPECT_EQ(Sounding(2), nullptr);

    Time::SetTimeScale(1);
    Seconds(3.5f);
    ASSERT_NE(Sounding(2), nullptr);
    EXPECT_EQ(cm()->BarOrigin(), origin + Bar());
    EXPECT_EQ(CheckLoopsOnTheBar(), 3);
}

TEST_F(BarClock, ASoundOfThreeLoopsPlaysThemOneABarInTurn) {
    OpenStage();
    int melody = -1;
    for (int i = 0; i < int(bm()->slots.size()); ++i)
        if (SlotAt(i)->Data()->clips.size() == 3) melody = i;
    ASSERT_GE(melody, 0);
    Give(melody, 0);
    std::vector<std::string> heard;
    for (int bar = 0; bar < 4; ++bar) {
        heard.push_back(Sounding(0)->clip()->name());
        Advance(Bar());
    }
    const auto& clips = SlotAt(melody)->Data()->clips;
    EXPECT_EQ(heard, (std::vector<std::string>{clips[0]->name(), clips[1]->name(), clips[2]->name(),
                                               clips[0]->name()}));
    EXPECT_EQ(CheckLoopsOnTheBar(), 1);
}

TEST_F(BarClock, AWaitingSoundJoinsAtTheNextBarEndOnceThePlayingOnesAreRemoved) {
    OpenStage();
    Give(FreeSlot(0), 0);
    Give(FreeSlot(1), 1);
    Give(FreeSlot(2), 2);
    const int64_t origin = cm()->BarOrigin();
    Take(0);
    Take(1);
    EXPECT_EQ(Sounding(2), nullptr);
    EXPECT_EQ(cm()->Fill(), 0.0f);
    Advance(origin + Bar() - Now());
    ASSERT_NE(Sounding(2), nullptr);
    EXPECT_EQ(cm()->BarOrigin(), origin + Bar());
    EXPECT_EQ(CheckLoopsOnTheBar(), 1);
}

TEST_F(BarClock, TheMusicSwitchSilencesTheStageWithoutMovingItsLoops) {
    OpenStage();
    Give(FreeSlot(0), 0);
    Advance(10000);
    PlayerPrefs::SetInt(MusicManager::kMusicTurnKey, 1);
    Observer::Instance()->Notify(ObserverName::ClickTurnMusic);
    std::vector<float> out(2 * 4800);
    ASSERT_TRUE(audio().MixFrames(out.data(), 4800));
    float peak = 0;
    for (float v : out)
        peak = std::max(peak, std::abs(v));
    EXPECT_EQ(peak, 0.0f);
    Frames(1, 0.0f);
    EXPECT_EQ(CheckLoopsOnTheBar(), 1);

    PlayerPrefs::SetInt(MusicManager::kMusicTurnKey, 0);
    Observer::Instance()->Notify(ObserverName::ClickTurnMusic);
    ASSERT_TRUE(audio().MixFrames(out.data(), 4800));
    peak = 0;
    for (float v : out)
        peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, 0.0f);
}

}  // namespace
