/*
 * Opens the music stage within the core game and turns slot and spot numbers into real drags.
 * OpenStage must run first, since the other helpers work through the managers it brings up.
 * FreeSlot and LockedSlot choose a slot for DropOn, and CheckLoopsOnTheBar holds the playing loops
 * against the stage's clock.
 */
#include "stage_fixture.h"

#include "engine/audio/audio.h"
#include "minigames/ladder.h"
#include "music_mode/stage_template.h"

using namespace engine;

void StageTest::OpenStage() {
    LadderTemplates ladder;
    ladder.easy = {MakeTemplate({}, "Plain")};
    ladder.specials = {BobzyMode::CoreSpecialStageTemplate()};
    BuildLadder(ladder);
    PlayPick(TypeMiniGame::BobzyMode);
    WaitAppeared();
    ASSERT_NE(cm(), nullptr);
    ASSERT_NE(bm(), nullptr);
    Frames(2);
}

int StageTest::FreeSlot(int from) const {
    for (size_t i = size_t(from); i < bm()->slots.size(); ++i)
        if (SlotAt(int(i))->Unlocked()) return int(i);
    // No such slot; the result must not go on to SlotAt or DropOn.
    return -1;
}

int StageTest::LockedSlot() const {
    for (size_t i = 0; i < bm()->slots.size(); ++i)
        if (!SlotAt(int(i))->Unlocked()) return int(i);
    return -1;
}

void StageTest::DropOn(int slot, int spot) {
    Vec2 from = ScreenCentre(SlotAt(slot)->icon.get());
    Vec3 at = Spot(spot)->transform()->position();
    // Aims one world unit above the spot's own position.
    Vec2 to = ScreenOf({at.x, at.y + 1.0f, 0});
    Drag({from, {(from.x + to.x) / 2, (from.y + to.y) / 2}, to}, 0.2f);
}

int StageTest::CheckLoopsOnTheBar() const {
    const int64_t bar = cm()->BarFrames();
    // The second modulo keeps the phase from going negative: with a bar of 100 frames, a
    // difference of -30 becomes 70.
    const int64_t phase = ((Now() - cm()->BarOrigin()) % bar + bar) % bar;
    int checked = 0;
    for (auto& c : cm()->characters)
        for (auto& s : c->audioSource) {
            if (!s || !s->isPlaying()) continue;
            EXPECT_EQ(s->timeSamples() % bar, phase)
                << s->gameObject()->name << " of spot " << c->id << " is off the bar";
            ++checked;
        }
    return checked;
}
