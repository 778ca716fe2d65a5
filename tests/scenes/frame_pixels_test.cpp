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
    {"home", 0xd4c1b567d0f857f9ull},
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
    {"MatchWings@6-curtain", 0x1b035cf21219c390ull},
    {"MatchWings@6", 0xa397b3451513531dull},
    {"ThrowWord@7-curtain", 0xb726e33b6af5a39full},
    {"ThrowWord@7", 0x7e2501fe51f4e5abull},
    {"KissPrincess@8-curtain", 0xb6837a5319256dacull},
    {"KissPrincess@8", 0xbf38d6d511e90d07ull},
    {"TeddyBear@9-curtain", 0x06494974b1bc3e3bull},
    {"TeddyBear@9", 0xd6b8242a845e8b32ull},
    {"GiveCoinOnHole@10-curtain", 0x72fa6a28ed5a3c96ull},
    {"GiveCoinOnHole@10", 0xb16872fe70c3b18eull},
    {"PiercingNeedles@11-curtain", 0x4aefcce0f03a836aull},
    {"PiercingNeedles@11", 0x3824b5b7b1f90c64ull},
    {"CutHair@12-curtain", 0xfc989d536d392f85ull},
    {"CutHair@12", 0x9740441b291cc330ull},
    {"DrillController@13-curtain", 0xae633cb9d20f451cull},
    {"DrillController@13", 0x50b1bf137a02a623ull},
    {"HalfChallenge@14-curtain", 0xb7d6d3ae60da382bull},
    {"HalfChallenge@14", 0x31fd433f4372260dull},
    {"CutBread@15-curtain", 0xfb0bb1a6f4e306f1ull},
    {"CutBread@15", 0xfcf1ae2a83cf1006ull},
    {"PerfectBurger@16-curtain", 0x81987e44303751d8ull},
    {"PerfectBurger@16", 0xf2ae7a229e57b4a5ull},
    {"CookieGame@17-curtain", 0x6c9848ad45bee7ceull},
    {"CookieGame@17", 0x20de0ba25f321715ull},
    {"BuildBright@18-curtain", 0xf6622b6e857864d6ull},
    {"BuildBright@18", 0x6d8c1b6e48d1c16bull},
    {"CutMeat62@19-curtain", 0xb6b5b95d925ae33aull},
    {"CutMeat62@19", 0xe91a14a54ddaea9dull},
    {"HelpTheBoy@20-curtain", 0xe58f2cc43f98fbfeull},
    {"HelpTheBoy@20", 0x81bfcebcc1fc73c8ull},
    {"CutMeat@21-curtain", 0xe6b1ea71c3a5b9baull},
    {"CutMeat@21", 0xc34d69d0d7b967c7ull},
    {"Extinguishthefire@22-curtain", 0x68209a48cb15de48ull},
    {"Extinguishthefire@22", 0x8821d2b857a18adaull},
    {"CutLineBoom@23-curtain", 0x172cbbedb2d98e50ull},
    {"CutLineBoom@23", 0xcad55c10a1ec8093ull},
    {"ShapeRotate@24-curtain", 0x48b2b6956d412b27ull},
    {"ShapeRotate@24", 0xcb8258fe3092c2d2ull},
    {"CookieMan@25-curtain", 0xf91b5fdfe002c016ull},
    {"CookieMan@25", 0xe636d35b06e39e7dull},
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
