// Rooms unlock in order, the room list switches between them, and a restart shows every room
// exactly as it was left.
#include "engine/core/image.h"
#include "engine/render/sprite_renderer.h"
#include "home_build/home_build_driver.h"

using namespace engine;

// Tests of room progress, driven by taps and checked against both the panels and the saved keys.
// Index i means the same room throughout: tile i of the list, page i of its scroller and Rooms[i]
// of the panel.
class HomeRooms : public HomeBuildDriver {
  protected:
    ItemRoom* tile(int i) const { return list()->itemRooms[size_t(i)].get(); }
    // Works only while the style panel is up, so calls belong between Clean and CloseStyles.
    void ChooseStyle(int style) {
        TapOn(styles()->itemOptionCleans[size_t(style)]->ButtonSelect.get());
        Frames(2);
    }
    void OpenList() {
        TapOn(panel()->btnList.get());
        Seconds(0.5f);
        // A failed ASSERT leaves only this helper; the calling test carries on with the list not
        // shown.
        ASSERT_TRUE(Shown(list()));
    }
    static int Unlocked() { return Saved<int>(ES3KeyManager::KeyMapUnlock, 0); }
    static bool Notice() { return Saved<bool>(ES3KeyManager::KeyIconNoticationItemRoom, false); }
};

// Follows one unlock from the notice to the chosen room. The unlocked count is also the index of
// the last open room: at 1, tiles 0 and 1 are open and tile 2 is locked.
TEST_F(HomeRooms, FinishingARoomUnlocksTheNextOneAndTheListLeadsThere) {
    Start(200);
    OpenBuild();
    CleanRoom();
    EXPECT_EQ(Unlocked(), 1);
    EXPECT_TRUE(Notice());
    EXPECT_TRUE(panel()->IconNotication->activeSelf());
    // The hand points at the list button over a dimmer.
    EXPECT_TRUE(panel()->IsTut);
    EXPECT_TRUE(panel()->HandTut->activeSelf());
    EXPECT_TRUE(panel()->BgTut->activeSelf());

    OpenList();
    EXPECT_FALSE(panel()->IsTut);
    EXPECT_FALSE(panel()->HandTut->activeSelf());
    EXPECT_EQ(list()->horizontal->CurrentPage(), 1);
    EXPECT_FALSE(tile(0)->Lock->activeSelf());
    EXPECT_FALSE(tile(1)->Lock->activeSelf());
    EXPECT_TRUE(tile(2)->Lock->activeSelf());
    EXPECT_FALSE(tile(2)->btnClick->interactable());
    EXPECT_TRUE(list()->iconNotication->activeSelf());
    // The locked room cannot be chosen; the unlocked one can.
    list()->horizontal->SetPageImmediately(2);
    Frames(2);
    // The page was set to 2 first, so this tap lands on the locked tile itself; the list staying
    // up shows that nothing was chosen.
    Tap(ScreenCentre(tile(2)));
    Frames(2);
    EXPECT_TRUE(Shown(list()));
    list()->horizontal->SetPageImmediately(1);
    Frames(2);
    TapOn(tile(1)->btnClick.get());
    Frames(2);
    EXPECT_FALSE(Shown(list()));
    EXPECT_EQ(room(), panel()->Rooms[1].get());
    EXPECT_TRUE(Shown(room()));
    EXPECT_FALSE(Shown(panel()->Rooms[0].get()));
    // The fallback of -1 is no room's index, so a key that was never written fails here too.
    EXPECT_EQ(Saved<int>(ES3KeyManager::KeyMapSlecet, -1), 1);
    EXPECT_FALSE(Notice());
    EXPECT_FALSE(panel()->IconNotication->activeSelf());

    // The second room raises the count once more and leaves the notice alone.
    CleanRoom();
    EXPECT_EQ(Unlocked(), 2);
    EXPECT_FALSE(Notice());
    EXPECT_FALSE(panel()->IsTut);
    OpenList();
    EXPECT_EQ(list()->horizontal->CurrentPage(), 1);  // the room shown last
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(tile(i)->Lock->activeSelf()) << i;
}

TEST_F(HomeRooms, EveryItemOfEveryRoomOpensFromItsIcon) {
    Start(500);
    OpenBuild();
    // Each pass cleans every item of its room, and finishing the room is what opens the next tile.
    // The order of the rooms therefore matters, and the 500 tickets have to pay for all of them.
    for (size_t r = 0; r < panel()->Rooms.size(); ++r) {
        if (r > 0) {
            OpenList();
            list()->horizontal->SetPageImmediately(int(r));
            Frames(2);
            TapOn(tile(int(r))->btnClick.get());
            Frames(2);
        }
        ASSERT_EQ(room(), panel()->Rooms[r].get());
        for (auto& f : room()->furnitures) {
            TapIcon(f.get());
            ASSERT_TRUE(Shown(box())) << room()->roomName << ": " << f->strName;
            EXPECT_EQ(box()->tmprName->text(), f->strName);
            TapOn(box()->bttn.get());
            ASSERT_GE(SecondsUntil([&] { return Shown(styles()); }, 5), 0) << f->strName;
            CloseStyles();
        }
    }
}

// Guards the count against both simple mistakes when room 0 is finished late. Setting it to the
// room's index plus one would lower 2 to 1, and adding one would raise it to 3, skipping a room.
TEST_F(HomeRooms, FinishingARoomNeverLowersOrSkipsTheUnlockedCount) {
    // Progress from an earlier visit: rooms up to 2 open, room 0 one item short.
    SaveStore::Save<int>(ES3KeyManager::KeyMapUnlock, 2);
    Start(50);
    OpenBuild();
    for (int i = 0; i < 5; ++i) {
        Clean(item(i));
        CloseStyles();
    }
    EXPECT_EQ(Unlocked(), 2);
    Clean(item(5));
    EXPECT_EQ(Unlocked(), 2);
    // No new room was opened, so there is nothing to announce.
    EXPECT_FALSE(Notice());
}

TEST_F(HomeRooms, TheWarningDotAsksTheRoomBeingWorkedOnOrTheNoticeOnceAllAreDone) {
    struct Case {
        int unlocked;
        int tickets;
        bool notice;
        bool dot;
    };
    // The unlocked count picks the room whose next item is priced. With {1, 1, true} the notice is
    // set, but one ticket cannot pay the 2 that room 1 asks, so the dot stays off. At 3 no room is
    // left to work on, and even 99 tickets do not light it.
    const Case cases[] = {
        {0, 0, false, false},                        // room 0's first item costs more
        {0, 1, false, true},   {1, 2, false, true},  // room 1's first item costs 2
        {1, 1, true, false},   {3, 0, true, true},   // every room done: the notice alone decides
        {3, 99, false, false},
    };
    for (const Case& c : cases) {
        // Wiped first so that no case inherits keys from the one before, and saved before Start so
        // that the home screen comes up with these values.
        SaveStore::DeleteAll();
        SaveStore::Save<int>(ES3KeyManager::KeyMapUnlock, c.unlocked);
        SaveStore::Save<bool>(ES3KeyManager::KeyIconNoticationItemRoom, c.notice);
        Start(c.tickets);
        EXPECT_EQ(home()->iconWarringBuild->activeSelf(), c.dot)
            << c.unlocked << " rooms done, " << c.tickets << " tickets";
    }
}

TEST_F(HomeRooms, ASavedRoomBeyondTheUnlockedOnesShowsTheLastUnlockedRoom) {
    struct Case {
        int saved;
        int unlocked;
        int shown;
    };
    // The saved index is held between 0 and the unlocked count: 99 with 1 unlocked becomes 1, and
    // -4 becomes 0. In {1, 5, 1} the index is already in range, so it is kept.
    const Case cases[] = {{99, 0, 0}, {99, 1, 1}, {2, 1, 1}, {-4, 2, 0}, {1, 5, 1}};
    for (const Case& c : cases) {
        SaveStore::DeleteAll();
        SaveStore::Save<int>(ES3KeyManager::KeyMapSlecet, c.saved);
        SaveStore::Save<int>(ES3KeyManager::KeyMapUnlock, c.unlocked);
        Start(0);
        // Cleared after Start so that the check below sees only what opening the build panel logs,
        // not a warning from an earlier case.
        Log::ClearCaptured();
        OpenBuild();
        EXPECT_EQ(room(), panel()->Rooms[size_t(c.shown)].get()) << "saved " << c.saved;
        // The corrected index is also written back, replacing the bad one in the save.
        EXPECT_EQ(Saved<int>(ES3KeyManager::KeyMapSlecet, -1), c.shown);
        EXPECT_EQ(Log::Contains("is not an unlocked room"), c.saved != c.shown) << c.saved;
    }
}

TEST_F(HomeRooms, ARestartShowsEveryRoomExactlyAsItWasLeft) {
    Start(200);
    OpenBuild();
    // Room 0 finished in a mix of styles, the wall in its second one.
    for (int i = 0; i < 6; ++i) {
        Clean(item(i));
        if (i == 0 || i == 3) ChooseStyle(1);
        if (i == 4) {  // there and back
            ChooseStyle(1);
            ChooseStyle(0);
        }
        CloseStyles();
    }
    OpenList();
    // Finishing room 0 brought the list up on room 1, so its tile can be tapped without turning
    // the page.
    TapOn(tile(1)->btnClick.get());
    Frames(2);
    // Room 1 part-cleaned: the bed restyled, the nightstand clean.
    Clean(item(0));
    ChooseStyle(1);
    CloseStyles();
    Clean(item(1));
    CloseStyles();
    // Read after the last purchase and handed to the second Start, so that the ticket count is the
    // same in the pictures before and after.
    const int tickets = Tickets();

    auto picture = [&](int roomIndex) {
        panel()->ShowRoom(roomIndex);
        // Lets the room settle, since a picture taken in mid-animation could differ from its pair.
        Seconds(1.0f);
        return Screenshot::Capture(540);
    };
    Image before0 = picture(0);
    Image before1 = picture(1);  // and room 1 is the room shown last

    Start(tickets);
    OpenBuild();
    EXPECT_EQ(room(), panel()->Rooms[1].get());
    Seconds(1.0f);
    // Taken before any ShowRoom call, so it shows the room the restart chose by itself.
    Image after1 = Screenshot::Capture(540);
    Image after0 = picture(0);
    // Counts pixels whose red, green or blue differ, stepping four bytes at a time and ignoring
    // alpha. Pictures of unequal size give -1, which fails the comparison with 0 instead of
    // reading past the shorter one.
    auto differing = [](const Image& a, const Image& b) {
        if (a.rgba.size() != b.rgba.size()) return -1;
        int n = 0;
        for (size_t i = 0; i < a.rgba.size(); i += 4)
            if (a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] ||
                a.rgba[i + 2] != b.rgba[i + 2])
                ++n;
        return n;
    };
    EXPECT_EQ(differing(before0, after0), 0) << "room 0";
    EXPECT_EQ(differing(before1, after1), 0) << "room 1";
    // Each picture really shows its room: the two rooms differ.
    EXPECT_GT(differing(before0, before1), 1000);
    EXPECT_EQ(Tickets(), tickets);
    EXPECT_EQ(panel()->Rooms[0]->furnitures[3]->Data.IdCleanOption, 1);
}

TEST_F(HomeRooms, BackFromTheListShowsTheSameRoomAgain) {
    SaveStore::Save<int>(ES3KeyManager::KeyMapUnlock, 1);
    Start(0);
    OpenBuild();
    OpenList();
    EXPECT_FALSE(Shown(room()));
    // Room 1 is open as well, yet the list starts on the room that was on screen.
    EXPECT_EQ(list()->horizontal->CurrentPage(), 0);
    TapOn(list()->btnBack.get());
    Frames(2);
    EXPECT_FALSE(Shown(list()));
    EXPECT_TRUE(Shown(panel()->Rooms[0].get()));
    EXPECT_EQ(Events(PopupListBuild::kBackEvent), 1);
}

TEST_F(HomeRooms, NoStainOfADirtyRoomShowsThroughTheTicketCounter) {
    Start(0);
    OpenBuild();
    Seconds(0.5f);
    Vec3 c[4];
    UiObject::Rect(panel()->txtStiker->transform()->parent()->gameObject())->GetWorldCorners(c);
    // Corners 0 and 2 are diagonally opposite, so they give the low and high ends of the counter's
    // box.
    const Vec2 lo{c[0].x, c[0].y}, hi{c[2].x, c[2].y};
    int stains = 0;
    for (SpriteRenderer* s : FindObjectsOfType<SpriteRenderer>()) {
        // Finding the text at position 0 makes this a prefix test, so numbered stains match too.
        if (s->gameObject()->name.rfind("Stain", 0) != 0) continue;
        ++stains;
        const Bounds b = s->bounds();
        const Vec2 a = ScreenOf(b.min()), z = ScreenOf(b.max());
        // The boxes overlap only if they do so on both axes; merely touching edges do not count.
        const bool overlaps = a.x < hi.x && z.x > lo.x && a.y < hi.y && z.y > lo.y;
        EXPECT_FALSE(overlaps) << s->transform()->parent()->parent()->gameObject()->name << " "
                               << s->gameObject()->name;
    }
    // Without this the test would pass when the search finds no stains at all.
    EXPECT_GT(stains, 0);
}
