// The drawn frames of the home screen and of every ladder level stay pixel for pixel what they
// were when the hashes below were recorded: drawing may get faster, never different. A change
// that alters a scene on purpose records the new hash (printed on failure) in the same commit;
// a level without a stored hash prints the line that would keep it.
#include <cstdlib>
#include <fstream>
#include <map>

#include "core/core_game.h"
#include "engine/core/png.h"
#include "engine/render/render_service.h"
#include "engine/render/screenshot.h"
#include "engine/storage/save_store.h"
#include "engine/ui/rect_transform.h"
#include "minigames/ladder.h"
#include "scenes/register.h"
#include "services/ads_manager.h"
#include "support/harness.h"
#include "support/launch.h"

using namespace engine;

namespace {
// FNV-1a over the RGBA bytes of a 540-wide frame.
uint64_t HashOf(const Image& img) {
    uint64_t h = 1469598103934665603ull;
    for (uint8_t b : img.rgba)
        h = (h ^ b) * 1099511628211ull;
    return h;
}

const std::map<std::string, uint64_t> kRecorded = {
    {"home", 0xd385dedb4d49425eull},
    {"CrewMatch@0-curtain", 0xcb40c3cfaac984e6ull},
    {"CrewMatch@0", 0x172f39b947caf4a5ull},
    {"HandCatch@1-curtain", 0x68b9efb193fe4517ull},
    {"HandCatch@1", 0x773fea4f7d952423ull},
    {"DropCandy@2-curtain", 0x9fad1a9b9330f73dull},
    {"DropCandy@2", 0x1b60e7f1cc0e6be3ull},
    {"PlantingRadishes@3-curtain", 0x4f8cac555c84ffecull},
    {"PlantingRadishes@3", 0xcc126b21edf57a15ull},
    {"PourHuman@4-curtain", 0xb756bb6894804604ull},
    {"PourHuman@4", 0x5548d3e7ee589cacull},
    {"CatchBall@5-curtain", 0x42cf16891c5de1a0ull},
    {"CatchBall@5", 0xe25693f91f6c19dfull},
    {"ThrowWord@6-curtain", 0x94716eef34b8c1b2ull},
    {"ThrowWord@6", 0x0cb986ca35e52cefull},
    {"KissPrincess@7-curtain", 0x2a00b65c5276be67ull},
    {"KissPrincess@7", 0x68f2880e1f71a1d2ull},
    {"TeddyBear@8-curtain", 0x288cd346b377f081ull},
    {"TeddyBear@8", 0x3c05268d8b28d01bull},
    {"GiveCoinOnHole@9-curtain", 0x584b0aea0a91f19aull},
    {"GiveCoinOnHole@9", 0x023491ed339a78eaull},
    {"PiercingNeedles@10-curtain", 0xf2d3fd6ad1d2b29bull},
    {"PiercingNeedles@10", 0x9a226076fbfc175cull},
    {"CutHair@11-curtain", 0x74a8ba264770b68aull},
    {"CutHair@11", 0xf0100dd1aa500fecull},
    {"DrillController@12-curtain", 0xf27ad51d154481beull},
    {"DrillController@12", 0xdd2430d95a7a52dfull},
    {"HalfChallenge@13-curtain", 0x3d05523da70db142ull},
    {"HalfChallenge@13", 0xdc60fa1b17eaebf4ull},
    {"CutBread@14-curtain", 0x9d4b13457d21d43cull},
    {"CutBread@14", 0xff9014bbbb3eef72ull},
    {"PerfectBurger@15-curtain", 0x4b68bc456474e136ull},
    {"PerfectBurger@15", 0x2a8185ac50801625ull},
    {"CutMeat62@16-curtain", 0x05495752906cdfc1ull},
    {"CutMeat62@16", 0x84bf8404b4d08b06ull},
    {"HelpTheBoy@17-curtain", 0x4adddd55328a79fcull},
    {"HelpTheBoy@17", 0x83bca46ff21c58f3ull},
    {"CutMeat@18-curtain", 0xb4c4377cdd9bcdf6ull},
    {"CutMeat@18", 0x17fc644cfda114ecull},
    {"Extinguishthefire@19-curtain", 0x3a899ae0b2ea4ae2ull},
    {"Extinguishthefire@19", 0xf965f386f6686ddbull},
    {"CutLineBoom@20-curtain", 0x0b1ead58768efa35ull},
    {"CutLineBoom@20", 0x102f54905703a480ull},
    {"ShapeRotate@21-curtain", 0x0499953ef051d249ull},
    {"ShapeRotate@21", 0xb661b6ca6d3fb1b9ull},
};

class FramePixels : public testing_support::EngineTest {
  protected:
    void TearDown() override {
        AdsManager::isShowInterWin = nullptr;
        AdsManager::clearShowInterWin = nullptr;
        EngineTest::TearDown();
    }
    // A fresh game in a fresh data folder, stepped until the home screen has opened.
    // A returning player's launch, as the executable launches it.
    HomePanel* OpenHome() {
        TearDown();
        SetUp();
        testing_support::ReturningPlayer(dir_->path());
        EXPECT_TRUE(testing_support::LaunchToHome(eng()));
        Seconds(1.5f);
        ManagerGame* hub = ManagerGame::Existing();
        return hub ? hub->homePanel.get() : nullptr;
    }
    void Expect(const std::string& name) {
        Image img = Screenshot::Capture(540);
        uint64_t h = HashOf(img);
        // The window draws the frame in bands on several threads: the same pixels.
        RenderService& rs = RenderService::Get();
        rs.SetRasterThreads(4);
        EXPECT_EQ(HashOf(Screenshot::Capture(540)), h) << name << " drawn on four threads";
        rs.SetRasterThreads(1);
        auto it = kRecorded.find(name);
        char line[96];
        std::snprintf(line, sizeof line, "{\"%s\", 0x%016llxull},", name.c_str(),
                      (unsigned long long)h);
        if (it != kRecorded.end() && it->second == h) return;
        if (it == kRecorded.end()) {
            // A level new to the ladder (or moved along it: its number is on screen).
            std::printf("no stored frame for %s; to keep it as it is now: %s\n", name.c_str(),
                        line);
            return;
        }
        ADD_FAILURE() << name << " drew a different frame; its hash now: " << line;
        std::vector<uint8_t> png = Png::Encode(img);
        std::filesystem::path out =
            std::getenv("LADDER_SHOT_DIR") ? std::getenv("LADDER_SHOT_DIR") : dir_->path().c_str();
        std::ofstream(out / ("pixels-" + name + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    }
};

Vec2 CentreOf(Component* c) {
    Vec3 k[4];
    UiObject::Rect(c->gameObject())->GetWorldCorners(k);
    return {(k[0].x + k[2].x) / 2, (k[0].y + k[2].y) / 2};
}
}  // namespace

TEST_F(FramePixels, HomeAndTheFirstFramesOfEveryLevel) {
    LadderTemplates ladder = GameLadder();
    std::vector<PrefabRef> all = ladder.easy;
    all.insert(all.end(), ladder.normal.begin(), ladder.normal.end());
    all.insert(all.end(), ladder.hard.begin(), ladder.hard.end());
    ASSERT_FALSE(all.empty());
    for (size_t i = 0; i < all.size(); ++i) {
        // The ladder position is part of the key: the level's number is drawn.
        const std::string name = all[i]->name() + "@" + std::to_string(i);
        SCOPED_TRACE(name);
        HomePanel* home = OpenHome();
        ASSERT_NE(home, nullptr);
        if (i == 0) Expect("home");
        SaveStore::Save<int>(LevelManager::kLevelPlayingKey, int(i));
        Tap(CentreOf(home->btnPlay.get()));
        LevelManager* lm = ManagerGame::Existing()->levelManager.get();
        ASSERT_TRUE(eng().StepUntil([&] { return bool(lm->lvlCurrObj); }, 3));
        Frames(6);  // the curtain half faded
        Expect(name + "-curtain");
        ASSERT_TRUE(eng().StepUntil([&] { return lm->lvlCurrObj->isGameAppeared; }, 3));
        Expect(name);
    }
}
