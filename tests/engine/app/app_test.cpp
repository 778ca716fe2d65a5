// The run loop: arguments, headless frames with a screenshot, and the desktop window (the dummy
// SDL video driver under ctest; a real X server when DISPLAY is set, e.g. under xvfb-run).
#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/app/app.h"
#include "engine/app/window.h"
#include "engine/audio/audio_system.h"
#include "engine/core/png.h"
#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "engine/render/screenshot.h"
#include "engine/render/shapes.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "support/harness.h"

using ::testing::HasSubstr;
using testing_support::ExpectError;

using namespace engine;

namespace {

class AppFixture : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* g = GameObject::Create("Main Camera");
        g->tag = "MainCamera";
        g->transform()->SetPosition({0, 0, -10});
        g->AddComponent<Camera>()->SetBackgroundColor(Color::Black());
        auto* box = GameObject::Create("Box");
        box->transform()->SetLocalScale({2, 2, 1});
        auto* sr = box->AddComponent<SpriteRenderer>();
        sr->SetSprite(Sprites::Rectangle(Color::Red()));
    }
};

// Runs a function on a chosen frame (from inside the frame loop).
struct OnFrame : Component {
    int at = 0;
    std::function<void()> fn;
    int frames = 0;
    int quits = 0, pauses = 0, resumes = 0, focusLost = 0;
    void Update() override {
        if (++frames == at && fn) fn();
    }
    void OnApplicationQuit() override { ++quits; }
    void OnApplicationPause(bool p) override { ++(p ? pauses : resumes); }
    void OnApplicationFocus(bool f) override {
        if (!f) ++focusLost;
    }
};

void Push(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
}
void PushWindow(Uint8 ev) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = ev;
    SDL_PushEvent(&e);
}
void PushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

// The X server when one is there, else SDL's dummy video driver.
class VideoDriver {
  public:
    VideoDriver() {
        const char* old = std::getenv("SDL_VIDEODRIVER");
        if (old) old_ = old;
        if (std::getenv("DISPLAY")) {
            setenv("SDL_VIDEODRIVER", "x11", 1);
        } else if (old_.empty()) {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
        }
    }
    ~VideoDriver() {
        if (old_.empty()) {
            unsetenv("SDL_VIDEODRIVER");
        } else {
            setenv("SDL_VIDEODRIVER", old_.c_str(), 1);
        }
    }

  private:
    std::string old_;
};

using AppRun = AppFixture;
using AppWindow = AppFixture;

}  // namespace

TEST_F(AppRun, HeadlessFramesEndWithAScreenshotAndTheQuitHandlers) {
    auto* probe = GameObject::Create("Probe")->AddComponent<OnFrame>();
    AppOptions o;
    o.headless = true;
    o.frames = 5;
    o.screenshot = dir_->path() / "shot.png";
    o.screenshotWidth = 270;
    EXPECT_EQ(App::Run(eng(), o), 0);
    EXPECT_EQ(probe->frames, 5);
    EXPECT_EQ(probe->quits, 1);
    std::ifstream in(o.screenshot, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    auto img = Png::Decode(bytes);
    ASSERT_TRUE(img.has_value());
    EXPECT_EQ(img->width, 270);
    EXPECT_EQ(PixelAt(*img, 135, 240), (ImagePixel{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(*img, 10, 10), (ImagePixel{0, 0, 0, 255}));
}

TEST_F(AppWindow, WindowShowsTheFrameAndClosingQuitsOnce) {
    VideoDriver driver;
    auto* probe = GameObject::Create("Probe")->AddComponent<OnFrame>();
    probe->at = 4;
    probe->fn = [] { Push(SDL_QUIT); };
    AppOptions o;
    o.frames = 100;
    int rc = App::Run(eng(), o);
    ASSERT_EQ(rc, 0) << "window did not open (driver "
                     << (SDL_GetCurrentVideoDriver() ? "" : "none") << ")";
    EXPECT_EQ(probe->frames, 4) << "the close request ends the loop before another frame";
    EXPECT_EQ(probe->quits, 1);
    EXPECT_TRUE(eng().quitRequested());
    // The frame the window showed: 540 x 960 for a 540 x 960 window, the box in the middle.
    Surface& s = RenderService::Get().screenSurface();
    ASSERT_EQ(s.width(), 540);
    ASSERT_EQ(s.height(), 960);
    Color mid = s.GetPixel(270, 480);
    EXPECT_EQ(PackColor(mid), PackColor(Color::Red()));
    EXPECT_EQ(PackColor(s.GetPixel(5, 5)), PackColor(Color::Black()));
}

namespace {
// Each frame shown as it is in a `width`-wide window; the 1080 x 1920 screen at half size leaves
// bars of `barWidth` at the sides. One window per test: SDL's video may not start again at once
// in the same process.
void ExpectFramesShown(int width, int barWidth) {
    Window w;
    ASSERT_TRUE(w.Open(width, 960, "frames"));
    for (Color col : {Color(0.2f, 0.4f, 0.6f, 1), Color(0.9f, 0.1f, 0.3f, 1)}) {
        Surface frame(540, 960);
        frame.Clear(col);
        w.Present(frame);
        Surface shown = w.ReadBack();
        ASSERT_EQ(shown.width(), width);
        for (int x : {barWidth, width / 2, width - 1 - barWidth})
            EXPECT_EQ(PackColor(shown.GetPixel(x, 480)), PackColor(col)) << x;
        if (barWidth > 0) {
            EXPECT_EQ(PackColor(shown.GetPixel(barWidth - 1, 480)), PackColor(Color::Black()));
            EXPECT_EQ(PackColor(shown.GetPixel(width - barWidth, 5)), PackColor(Color::Black()));
        }
    }
}
}  // namespace

TEST_F(AppWindow, TheWindowShowsEachFrameAsItIs) {
    VideoDriver driver;
    ExpectFramesShown(540, 0);
}

TEST_F(AppWindow, AWiderWindowShowsEachFrameWithBlackBarsAround) {
    VideoDriver driver;
    ExpectFramesShown(600, 30);
}

TEST_F(AppWindow, MouseIsFingerZeroAndFocusLossPausesTheGame) {
    VideoDriver driver;
    auto* canvasGo = UiObject::Create("Canvas");
    canvasGo->AddComponent<Canvas>();
    canvasGo->AddComponent<CanvasScaler>();
    canvasGo->AddComponent<GraphicRaycaster>();
    auto* bg = UiObject::Create("Button", canvasGo->transform());
    UiObject::Rect(bg)->SetSizeDelta({200, 200});
    bg->AddComponent<ui::Image>();
    int clicks = 0;
    bg->AddComponent<ui::Button>()->onClick.AddListener([&] { ++clicks; });

    auto* probe = GameObject::Create("Probe")->AddComponent<OnFrame>();
    probe->at = 2;
    probe->fn = [] {
        // Window 540 x 960 shows the 1080 x 1920 screen at half size: (270, 480) is its centre.
        PushMouse(SDL_MOUSEBUTTONDOWN, 270, 480);
        PushMouse(SDL_MOUSEBUTTONUP, 270, 480);
        PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    };
    auto* away = GameObject::Create("Away")->AddComponent<OnFrame>();
    away->at = 5;
    away->fn = [] { PushWindow(SDL_WINDOWEVENT_FOCUS_LOST); };
    AppOptions o;
    o.frames = 8;
    ASSERT_EQ(App::Run(eng(), o), 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(probe->pauses, 1);
    EXPECT_EQ(probe->focusLost, 1);
    EXPECT_EQ(probe->resumes, 0);
}

namespace {
// Notes game and real time on every frame, and what the audio output did when the pause came.
struct TimeProbe : Component {
    std::vector<double> gameTimes, realTimes;
    bool audioPausedWithTheGame = false;
    void Update() override {
        gameTimes.push_back(Time::time());
        realTimes.push_back(Time::realtimeSinceStartup());
    }
    void OnApplicationPause(bool paused) override {
        if (auto* audio = Engine::Get().FindService<AudioSystem>(); audio && paused)
            audioPausedWithTheGame = audio->outputPaused();
    }
};
Uint32 PushFocusGained(Uint32, void*) {
    PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    return 0;
}
}  // namespace

TEST_F(AppWindow, InTheBackgroundNoTimePassesForTheGameUntilTheWindowIsBack) {
    VideoDriver driver;
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0);
    eng().Service<AudioSystem>();
    auto* probe = GameObject::Create("Probe")->AddComponent<TimeProbe>();
    auto* trigger = GameObject::Create("Trigger")->AddComponent<OnFrame>();
    trigger->at = 3;
    trigger->fn = [] {
        PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
        PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
        SDL_AddTimer(400, PushFocusGained, nullptr);  // back after 0.4 s away
    };
    AppOptions o;
    o.frames = 30;
    ASSERT_EQ(App::Run(eng(), o), 0);
    EXPECT_EQ(trigger->pauses, 1);
    EXPECT_EQ(trigger->resumes, 1);
    EXPECT_TRUE(probe->audioPausedWithTheGame);
    ASSERT_GT(probe->gameTimes.size(), 4u);
    ASSERT_LT(probe->gameTimes.size(), 30u) << "frames were stepped while away";
    // The first frame back counts its own time only, not the time away.
    EXPECT_LT(probe->gameTimes[3] - probe->gameTimes[2], 0.1);
    EXPECT_LT(probe->realTimes[3] - probe->realTimes[2], 0.1);
    SDL_QuitSubSystem(SDL_INIT_TIMER);
}

TEST_F(AppWindow, AWindowThatNeverHadFocusRunsOn) {
    // A real X server hands the window its focus itself; the dummy driver never does.
    if (std::getenv("DISPLAY")) GTEST_SKIP() << "the X server gives the window focus";
    VideoDriver driver;
    auto* probe = GameObject::Create("Probe")->AddComponent<OnFrame>();
    probe->at = 2;
    probe->fn = [] { PushWindow(SDL_WINDOWEVENT_FOCUS_LOST); };
    AppOptions o;
    o.frames = 6;
    ASSERT_EQ(App::Run(eng(), o), 0);
    EXPECT_EQ(probe->frames, 6);
    EXPECT_EQ(probe->pauses, 0);
}

TEST_F(AppWindow, MinimisingPausesAndRestoringResumes) {
    VideoDriver driver;
    auto* probe = GameObject::Create("Probe")->AddComponent<OnFrame>();
    probe->at = 2;
    probe->fn = [] {
        PushWindow(SDL_WINDOWEVENT_MINIMIZED);
        PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);  // focus alone does not bring it back
    };
    AppOptions o;
    o.frames = 6;
    ASSERT_EQ(App::Run(eng(), o), 0);
    EXPECT_EQ(probe->frames, 2);
    EXPECT_EQ(probe->pauses, 1);
    EXPECT_EQ(probe->resumes, 0);
}
