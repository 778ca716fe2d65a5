// A scripted ladder session in the real game scene, played twice in one process: the same seed,
// clock and taps must give the same objects, save file, panel sequence and last frame, and the
// same fingerprint as the last recorded build on this platform.
#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/game_lose.h"
#include "core/game_win.h"
#include "core/global_config.h"
#include "core/home_panel.h"
#include "core/level_manager.h"
#include "core/manager_game.h"
#include "core/panel_complete_mini_game.h"
#include "engine/core/scene.h"
#include "engine/render/screenshot.h"
#include "engine/sdk/ad_overlay.h"
#include "engine/storage/storage.h"
#include "engine/time/clock.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "minigames/tap_timing/move_loop.h"
#include "scenes/register.h"
#include "support/harness.h"
#include "support/launch.h"

using namespace engine;
using testing_support::ExpectError;

namespace {

// The fingerprint of the session below as built here (x86-64 Linux, GCC). When a change is meant
// to alter what the session shows or saves, check the four parts of the session still agree
// between the two runs, then paste the value the failure prints here.
constexpr uint64_t kGolden = 5060434625158020895ull;

// Taps in order: a win by the target, a miss, then wins and a miss again.
constexpr bool kScript[] = {true, false, true, true, false, true};

struct Session {
    std::string objects, saved, panels;
    uint64_t pixels = 0;
};

uint64_t Fnv(const void* data, size_t n, uint64_t h = 1469598103934665603ull) {
    auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}
uint64_t Fnv(const std::string& s, uint64_t h = 1469598103934665603ull) {
    return Fnv(s.data(), s.size(), h);
}

uint64_t Fingerprint(const Session& s) {
    uint64_t h = Fnv(s.objects);
    h = Fnv(s.saved, h);
    h = Fnv(s.panels, h);
    return Fnv(&s.pixels, sizeof s.pixels, h);
}

std::string Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return std::to_string(u);
}

// Every object of the loaded scenes, inactive ones too: name, activation, local placement and
// which components it has switched on.
void Describe(Transform* t, std::ostringstream& out, int depth) {
    GameObject* g = t->gameObject();
    Vec3 p = t->localPosition(), s = t->localScale();
    Vec3 r = t->localEulerAngles();
    out << std::string(size_t(depth), ' ') << g->name << ' ' << g->activeSelf();
    for (float f : {p.x, p.y, p.z, r.x, r.y, r.z, s.x, s.y, s.z})
        out << ' ' << Bits(f);
    for (auto& c : g->components())
        out << ' ' << typeid(*c).name() << c->enabled();
    out << '\n';
    for (Transform* child : t->children())
        Describe(child, out, depth + 1);
}

std::string Objects() {
    std::ostringstream out;
    for (Scene* s : Engine::Get().LoadedScenes())
        for (GameObject* root : s->GetRootGameObjects())
            Describe(root->transform(), out, 0);
    return out.str();
}

// Both tables of the save file, read as another program would.
std::string Saved() {
    std::string text;
    sqlite3* db = nullptr;
    std::string file = (Paths::DataDir() / Storage::kFileName).string();
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return "unreadable";
    }
    for (const char* sql : {"SELECT 'prefs', key, type, value FROM prefs ORDER BY key",
                            "SELECT 'save', key, type, value FROM save ORDER BY key"}) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) continue;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int i = 0; i < 4; ++i) {
                const unsigned char* v = sqlite3_column_text(st, i);
                text += v ? reinterpret_cast<const char*>(v) : "null";
                text += i < 3 ? '|' : '\n';
            }
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return text;
}

Vec2 CentreOf(Component* c) {
    Vec3 k[4];
    UiObject::Rect(c->gameObject())->GetWorldCorners(k);
    return {(k[0].x + k[2].x) / 2, (k[0].y + k[2].y) / 2};
}

bool Shown(Component* c) {
    return c && c->gameObject()->activeInHierarchy();
}

class LadderSession : public testing_support::EngineTest {
  protected:
    // The panels up this frame, by name.
    std::string PanelsNow(ManagerGame* hub) {
        std::string s;
        if (!hub) return s;
        if (Shown(hub->homePanel.get())) s += "home ";
        if (Shown(hub->panelWin.get())) s += "win ";
        if (Shown(hub->panelWinCamera.get())) s += "complete ";
        if (Shown(hub->panelLose.get())) s += "lose ";
        if (sdk::AdOverlay::FullscreenShowing()) s += "ad ";
        return s;
    }

    void Frame(ManagerGame* hub, Session& out) {
        Frames(1);
        std::string now = PanelsNow(hub);
        if (now != lastPanels_) {
            out.panels += std::to_string(Time::frameCount()) + ": " + now + '\n';
            lastPanels_ = now;
        }
    }

    // Steps until pred holds (or a generous time passes), recording the panels as they change.
    bool Until(ManagerGame* hub, Session& out, const std::function<bool()>& pred,
               float seconds = 10) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (pred()) return true;
            Frame(hub, out);
        }
        return pred();
    }

    // Waits out a panel's opening, then taps the button, closing any full-screen ad it brings.
    void Press(ManagerGame* hub, Session& out, ui::Button* button) {
        for (int i = 0; i < 90; ++i)
            Frame(hub, out);
        Tap(CentreOf(button));
        for (int i = 0; i < 120; ++i) {
            if (sdk::AdOverlay::FullscreenShowing()) sdk::AdOverlay::CloseFullscreen();
            Frame(hub, out);
        }
    }

    Session Play() {
        Session out;
        lastPanels_.clear();
        Clock::Set(DateTime::FromLocal(2026, 5, 4, 10, 0, 0, 0), 0);
        // A returning player's launch, so no consent form or terms page stands in the way.
        testing_support::ReturningPlayer(dir_->path());
        EXPECT_TRUE(testing_support::LaunchToHome(eng()));
        ManagerGame* hub = ManagerGame::Existing();
        if (!hub) return out;
        // The rating prompt stays out of this session: it pauses the level starts it picks.
        GlobalConfig::Ins()->panelRating = nullptr;
        for (int i = 0; i < 120; ++i)
            Frame(hub, out);  // the home screen's opening, and the ads' start-up behind it
        Tap(CentreOf(hub->homePanel->btnPlay.get()));
        LevelManager* lm = hub->levelManager.get();
        for (bool win : kScript) {
            SCOPED_TRACE(std::string(win ? "win" : "miss") + " at frame " +
                         std::to_string(Time::frameCount()));
            MoveLoop* game = nullptr;
            bool ready = Until(hub, out, [&] {
                LevelController* level = lm->lvlCurrObj.get();
                game = level && level->isGameAppeared && !level->isGameDone
                           ? level->GetComponentInChildren<MoveLoop>()
                           : nullptr;
                return game != nullptr;
            });
            if (!ready) {
                ADD_FAILURE() << "no level to play";
                break;
            }
            const float radius = game->distanceMatch;
            EXPECT_TRUE(Until(hub, out, [&] {
                float d = game->CheckDistance();
                return win ? d <= radius * 0.5f : d >= radius * 3;
            }));
            Tap({540, 700});
            EXPECT_EQ(game->isWin, win);
            EXPECT_TRUE(Until(hub, out, [&] {
                return Shown(hub->panelWin.get()) || Shown(hub->panelWinCamera.get()) ||
                       Shown(hub->panelLose.get());
            }));
            if (Shown(hub->panelLose.get()))
                Press(hub, out, hub->panelLose->btnRetry.get());
            else if (Shown(hub->panelWinCamera.get()))  // on the ladder its "Next" plays on
                Press(hub, out, hub->panelWinCamera->btnPlayAgain.get());
            else if (Shown(hub->panelWin.get()))
                Press(hub, out, hub->panelWin->btnNext.get());
        }
        out.objects = Objects();
        out.saved = Saved();
        Image frame = Screenshot::Capture();
        out.pixels = Fnv(frame.rgba.data(), frame.rgba.size());
        return out;
    }

    std::string lastPanels_;
};

}  // namespace

TEST_F(LadderSession, TheSameScriptGivesTheSameSessionTwiceAndAsRecorded) {
    ExpectError(MoveLoop::kWinLog);
    ExpectError(MoveLoop::kLoseLog);
    Session first = Play();
    // A fresh start in the same process, on a new data folder, as the next test would get.
    TearDown();
    SetUp();
    Session second = Play();

    EXPECT_FALSE(first.panels.empty());
    EXPECT_NE(first.saved.find(LevelManager::kLevelPlayingKey), std::string::npos);
    EXPECT_EQ(first.panels, second.panels);
    EXPECT_EQ(first.saved, second.saved);
    EXPECT_EQ(first.objects, second.objects);
    EXPECT_EQ(first.pixels, second.pixels);
    EXPECT_EQ(Fingerprint(first), kGolden)
        << "panels:\n"
        << first.panels << "saved:\n"
        << first.saved << "fingerprint to record: " << Fingerprint(first);
}
