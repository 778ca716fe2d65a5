/*
 * Plays the game from a test: it builds the scene, starts a level, injects input frame by frame
 * and reads back panels, sounds, saves and analytics. A build call comes first and restarts the
 * engine when the test has already built once; PlayLadder or PlayPick then starts a level, and
 * WaitAppeared holds until it accepts play. Scene objects are looked up afresh through the
 * ManagerGame hub and are null while they do not exist, so pointers should not be kept across a
 * rebuild. An ASSERT in a helper ends only that helper, and the calling test runs on.
 */
#include "support/game_driver.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>

#include "core/native_ad_views.h"
#include "core/panel_loading.h"
#include "engine/audio/audio_mix_core.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/microphone.h"
#include "engine/core/png.h"
#include "engine/events/event_system.h"
#include "engine/render/camera.h"
#include "engine/render/screenshot.h"
#include "engine/sdk/ad_overlay.h"
#include "engine/sdk/call_log.h"
#include "engine/ui/rect_transform.h"
#include "minigames/kit/level_kit.h"
#include "scenes/game_scene.h"
#include "scenes/register.h"
#include "services/native_full_controller.h"
#include "support/instant_services.h"
#include "support/launch.h"

using namespace engine;

const char* PanelName(ShownPanel p) {
    switch (p) {
        case ShownPanel::None:
            return "none";
        case ShownPanel::Step:
            return "step";
        case ShownPanel::Completion:
            return "completion";
        case ShownPanel::Loss:
            return "loss";
    }
    // Reached only by a value outside the enum.
    return "?";
}

void GameDriver::TearDown() {
    // Both hooks are static, so a callback set by one test would otherwise still be in place for
    // the next.
    AdsManager::isShowInterWin = nullptr;
    AdsManager::clearShowInterWin = nullptr;
    EngineTest::TearDown();
}

PrefabRef GameDriver::MakeTemplate(const TemplateSpec& tpl, const std::string& name) {
    // The spec is captured by copy, because the builder may run after the caller's own spec is
    // gone.
    return MakePrefab(name, [tpl](GameObject& root) {
        using namespace level_kit;
        LevelController* lc =
            SetUpLevel(root, tpl.type, {TypeDifficulty::Level1, TypePos::Left, 1.0f},
                       Color::Hex("#FFF3E0"), "Test level");
        // Replaces the single entry passed to SetUpLevel with one per step: steps = 3 gives
        // difficulties 0, 1 and 2. With steps = 0 the list stays empty.
        lc->difficultyLevel.clear();
        for (int i = 0; i < tpl.steps; ++i)
            lc->difficultyLevel.push_back({TypeDifficulty(i), TypePos::Left, 1.0f});
        lc->timePlay = tpl.timePlay;
        lc->IsCountDownOverWin = tpl.countDownOverWin;
        lc->duringFade = tpl.duringFade;
        // Something to see on the level's picture.
        Draw("Ground", root.transform(), {0, 0, 0},
             Paint{.size = {3, 3}, .fill = Color::Hex("#E94F37")}, kScenery);
        auto* g = root.AddComponent<TestGame>();
        g->levelController = lc;
    });
}

void GameDriver::BuildGame(std::vector<TemplateSpec> easy, std::vector<TemplateSpec> normal,
                           std::vector<TemplateSpec> hard) {
    LadderTemplates ladder;
    // The counter runs on across the groups, which keeps the numbers unique: two easy templates
    // and one normal give Easy0, Easy1 and Normal2.
    int n = 0;
    for (auto& s : easy)
        ladder.easy.push_back(MakeTemplate(s, "Easy" + std::to_string(n++)));
    for (auto& s : normal)
        ladder.normal.push_back(MakeTemplate(s, "Normal" + std::to_string(n++)));
    for (auto& s : hard)
        ladder.hard.push_back(MakeTemplate(s, "Hard" + std::to_string(n++)));
    BuildLadder(ladder);
}

void GameDriver::BuildWith(std::vector<PrefabRef> easy) {
    LadderTemplates ladder;
    ladder.easy = std::move(easy);
    BuildLadder(ladder);
}

void GameDriver::BuildLadder(const LadderTemplates& ladder) {
    // The first build uses the engine that SetUp made; a later one needs a new engine, or the old
    // scene's objects would still be there. The data folder is kept.
    if (built_) RestartEngine();
    built_ = true;
    core = BuildGameWith(ladder);
    // Taken away before the frames below are stepped, so the prompt cannot pause the game during
    // them.
    if (!ratingPrompt) GlobalConfig::Ins()->panelRating = nullptr;
    // The scene's first frames: the ladder is built and the game reports itself loaded; then the
    // home screen comes, as the loading panel hands over to it.
    ASSERT_TRUE(eng().StepUntil([] { return GlobalConfig::Ins()->isLoadedGame; }, 1.0f));
    Seconds(PanelLoading::kAfterLoaded);
    ASSERT_TRUE(PanelLoading::OpenHomeScreen());
    Frames(1);
}

void GameDriver::LoadGameScene() {
    if (built_) RestartEngine();
    built_ = true;
    // A returning player's launch: no consent form, no terms page.
    testing_support::ReturningPlayer(dir_->path());
    // The launch runs through to the home screen by itself, so the rating prompt can be removed
    // only afterwards, unlike in BuildLadder.
    ASSERT_TRUE(testing_support::LaunchToHome(eng()));
    if (!ratingPrompt) GlobalConfig::Ins()->panelRating = nullptr;
}

void GameDriver::SetNormalList(const std::vector<TypeMiniGame>& types) {
    auto list = std::make_shared<ILevel>();
    list->Mode = MODEGAME::SUBMODE;
    for (TypeMiniGame t : types) {
        InfoLevel e;
        e.nameLevel = TypeMiniGameName(t);
        e.TypeMiniGame = t;
        list->Levels.push_back(e);
    }
    GlobalConfig::Ins()->m_DataLevelNormal = list;
}

void GameDriver::PlayLadder(int index) {
    // A given index overwrites the saved counter, and LevelPlaying() reads it back; a negative one
    // leaves the save as it is.
    if (index >= 0) SetLevelPlaying(index);
    GlobalConfig* gc = GlobalConfig::Ins();
    // State left by an earlier level or pick is reset before the level is made. PlayPick, for one,
    // may have set another mode or IsMiniGameHome.
    gc->isPauseGame = false;
    gc->isOutingGame = false;
    gc->modeGame = MODEGAME::COREMODE;
    gc->IsMiniGameHome = false;
    lm()->InitLvlFollowIndex(false, false);
    // No button is tapped on this road, so the home screen has to be hidden by hand.
    if (HomePanel* h = home()) h->gameObject()->SetActive(false);
}

void GameDriver::PlayLadder(TypeMiniGame type) {
    // Reads the controllers on the prefabs, without instantiating a level. The first match wins,
    // and its position becomes the saved counter: a match at 2 plays and saves 2. Empty slots are
    // skipped.
    const std::vector<PrefabRef>& ladder = lm()->lvlFullSort;
    for (size_t i = 0; i < ladder.size(); ++i) {
        LevelController* lc = ladder[i] ? ladder[i]->AssetComponent<LevelController>() : nullptr;
        if (lc && lc->typeMiniGame == type) return PlayLadder(int(i));
    }
    FAIL() << "no ladder level plays " << TypeMiniGameName(type);
}

void GameDriver::PlayPick(TypeMiniGame type, MODEGAME mode, TypeStart start) {
    GlobalConfig* gc = GlobalConfig::Ins();
    if (HomePanel* h = home()) h->gameObject()->SetActive(false);
    gc->isPauseGame = false;
    gc->isOutingGame = false;
    gc->SetGamePlay(mode, type);
    gc->TypeStart = start;
    // Follows from the start point: true for ATHOME, false for a pick from the list screen.
    gc->IsMiniGameHome = start == TypeStart::ATHOME;
    if (mode == MODEGAME::Event)
        lm()->PlayGameHallowinSelect(type);
    else
        lm()->PlayMiniGameSelect(type);
}

void GameDriver::WaitAppeared() {
    // The level may not exist yet on the first frames, hence the null test. On a timeout the test
    // is marked failed, but the caller still continues.
    ASSERT_TRUE(eng().StepUntil([this] { return level() && level()->isGameAppeared; }, 5.0f));
}

LevelManager* GameDriver::lm() const {
    return ManagerGame::ExistingLevelManager();
}
ManagerGame* GameDriver::hub() const {
    return ManagerGame::Existing();
}
LevelController* GameDriver::level() const {
    LevelManager* m = lm();
    return m ? m->lvlCurrObj.get() : nullptr;
}
MenuGame* GameDriver::menu() const {
    LevelManager* m = lm();
    return m ? m->menuGame.get() : nullptr;
}
HomePanel* GameDriver::home() const {
    ManagerGame* h = hub();
    return h ? h->homePanel.get() : nullptr;
}
GameWin* GameDriver::step() const {
    ManagerGame* h = hub();
    return h ? h->panelWin.get() : nullptr;
}
PanelCompleteMiniGame* GameDriver::complete() const {
    ManagerGame* h = hub();
    return h ? h->panelWinCamera.get() : nullptr;
}
GameLose* GameDriver::lose() const {
    ManagerGame* h = hub();
    return h ? h->panelLose.get() : nullptr;
}
Camera* GameDriver::camera() const {
    return Camera::main();
}

bool GameDriver::GameSeconds(float s, float maxReal) {
    const float end = Time::time() + s;
    // The small tolerance absorbs rounding in the summed frame times, which could otherwise cost
    // one more frame. Game time follows its scale, so 2 s at half speed take 4 real seconds, and a
    // paused game ends at maxReal with false.
    return eng().StepUntil([end] { return Time::time() >= end - 1e-4f; }, maxReal);
}

float GameDriver::SecondsUntil(const std::function<bool()>& pred, float maxSeconds) {
    float start = Time::realtimeSinceStartup();
    // An elapsed time is not negative, so -1 cannot be mistaken for one.
    if (!eng().StepUntil(pred, maxSeconds)) return -1;
    return Time::realtimeSinceStartup() - start;
}

Vec2 GameDriver::ScreenOf(Vec3 world) {
    Camera* cam = Camera::main();
    // Needs a main camera; without one a default Vec2 comes back.
    if (!cam) return {};
    Vec3 p = cam->WorldToScreenPoint(world);
    return {p.x, p.y};
}

Vec2 GameDriver::ScreenCentre(Component* c) {
    Vec3 corners[4];
    UiObject::Rect(c)->GetWorldCorners(corners);
    // Corners 0 and 2 are opposite, so their midpoint is the centre even of a rotated rectangle:
    // (100, 200) and (300, 260) give (200, 230). No camera projection is applied; the corners are
    // taken as screen points already.
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

void GameDriver::TapWorld(Vec3 world) {
    Tap(ScreenOf(world));
}

void GameDriver::TapOn(Component* c) {
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->gameObject()->activeInHierarchy())
        << c->gameObject()->name << " is not on screen";
    // A RectTransform marks an interface element, whose corners are screen points; anything else
    // goes through the camera.
    if (c->gameObject()->GetComponent<RectTransform>())
        Tap(ScreenCentre(c));
    else
        TapWorld(c->transform()->position());
}

void GameDriver::Press(Vec2 screen) {
    InputInjector::PointerDown(screen);
    eng().Step();
    InputInjector::PointerUp(screen);
}

void GameDriver::Hold(Vec2 screen, float seconds) {
    InputInjector::PointerDown(screen);
    // This frame registers the press before the wait starts, so the finger is down for one frame
    // longer than `seconds`.
    eng().Step();
    Seconds(seconds);
    InputInjector::PointerUp(screen);
    eng().Step();
}

void GameDriver::Drag(const std::vector<Vec2>& path, float seconds) {
    if (path.empty()) return;
    InputInjector::PointerDown(path.front());
    eng().Step();
    // Equal time per frame along the path's length.
    std::vector<float> at{0};
    // Running distance at each point: the path (0,0), (30,0), (30,40) gives 0, 30, 70.
    for (size_t i = 1; i < path.size(); ++i)
        at.push_back(at.back() + Vec2::Distance(path[i - 1], path[i]));
    const float length = at.back();
    // Rounded to the nearest frame at 60 per second, so 0.5 s gives 30. At least one frame keeps
    // the division below valid when seconds is 0.
    const int frames = std::max(1, int(seconds * 60.0f + 0.5f));
    size_t seg = 1;
    for (int f = 1; f <= frames; ++f) {
        const float d = length * float(f) / float(frames);
        // Moves on to the segment that holds distance d, passing several short ones in one frame
        // if need be. In the example, frame 15 of 30 has d = 35, which lies beyond 30, so seg
        // becomes 2.
        while (seg + 1 < path.size() && at[seg] < d)
            ++seg;
        Vec2 p = path.back();
        // A path of one point has no segment, and one of zero length would divide by zero; in both
        // cases the finger stays on the last point. In the example t = (35 - 30) / 40 = 0.125,
        // which puts it at (30, 5).
        if (seg < path.size() && at[seg] > at[seg - 1]) {
            const float t = std::clamp((d - at[seg - 1]) / (at[seg] - at[seg - 1]), 0.0f, 1.0f);
            p = path[seg - 1] + (path[seg] - path[seg - 1]) * t;
        }
        InputInjector::PointerMove(p);
        eng().Step();
    }
    InputInjector::PointerUp(path.back());
    eng().Step();
}

void GameDriver::TapPlayArea() {
    ASSERT_TRUE(EventSystem::current()->RaycastAll(kPlayPoint).empty())
        << "the play area is covered by the interface";
    Tap(kPlayPoint);
}

void GameDriver::PressPlayArea() {
    ASSERT_TRUE(EventSystem::current()->RaycastAll(kPlayPoint).empty())
        << "the play area is covered by the interface";
    Press(kPlayPoint);
}

Vec2 GameDriver::InterfacePoint() const {
    // The level box: interface that does nothing when tapped (a button would open its screen).
    return ScreenCentre(lm()->menuGame->topMiddle->transform());
}

void GameDriver::TapInterface() {
    Vec2 p = InterfacePoint();
    ASSERT_FALSE(EventSystem::current()->RaycastAll(p).empty())
        << "no interface element under the menu's level box";
    Tap(p);
}

void GameDriver::SetMicLevel(float level) {
    // Negative levels count as silence too.
    if (level <= 0)
        MicrophoneTest::Inject(MicrophoneSignal::Silence());
    else
        MicrophoneTest::Inject(MicrophoneSignal::Constant(level));
}

ShownPanel GameDriver::PanelUp() const {
    // The order matters to WaitPanel: while the step panel is still shown, a wait for Completion
    // goes on even if that panel is up as well.
    if (Shown(step())) return ShownPanel::Step;
    if (Shown(complete())) return ShownPanel::Completion;
    if (Shown(lose())) return ShownPanel::Loss;
    return ShownPanel::None;
}

bool GameDriver::WaitPanel(ShownPanel panel, float maxSeconds) {
    return eng().StepUntil([this, panel] { return PanelUp() == panel; }, maxSeconds);
}

namespace {
// Notes, at the end of every frame, the one-shots that began sounding since the last one.
class SoundRecorder : public Component {
  public:
    // Not owned: it points at the driver's list, which has to outlive this component, and must be
    // set before the first LateUpdate.
    std::vector<std::string>* heard = nullptr;
    void LateUpdate() override {
        std::set<std::pair<const AudioClip*, int64_t>> now;
        AudioSystem* audio = Engine::Get().FindService<AudioSystem>();
        if (!audio || !audio->core()) return;
        AudioMixCore& mix = *audio->core();
        // The mixer's own lock is held while its voices are walked, so the lists cannot change
        // under the loop.
        std::lock_guard<std::mutex> lock(mix.mu);
        for (const auto& voice : mix.voices)
            for (const AudioPlayhead& shot : voice->shots) {
                // The start value tells two plays of one clip apart: starts 100 and 400 are two
                // sounds, while a shot still sounding keeps its key and is not noted again.
                std::pair<const AudioClip*, int64_t> key{shot.clip.get(), shot.start};
                now.insert(key);
                if (!seen_.count(key) && shot.clip) heard->push_back(shot.clip->name());
            }
        // Replaced, not merged, so shots that have ended drop out and the set does not grow over a
        // long test.
        seen_ = std::move(now);
    }

  private:
    std::set<std::pair<const AudioClip*, int64_t>> seen_;
};
}  // namespace

void GameDriver::RecordSounds() {
    sounds_.clear();
    // A repeated call only empties the list; a second recorder would note each sound twice.
    if (recorder_) return;
    GameObject* g = GameObject::Create("SoundRecorder");
    // Lets the recording go on when the game loads another scene.
    DontDestroyOnLoad(g);
    auto* r = g->AddComponent<SoundRecorder>();
    r->heard = &sounds_;
    recorder_ = r;
}

bool GameDriver::Heard(const std::string& clip) const {
    return std::find(sounds_.begin(), sounds_.end(), clip) != sounds_.end();
}

int GameDriver::LevelPlaying() const {
    // With no save yet the counter reads as 0, the first ladder level.
    return SaveStore::Load<int>(LevelManager::kLevelPlayingKey, 0);
}
void GameDriver::SetLevelPlaying(int v) {
    SaveStore::Save<int>(LevelManager::kLevelPlayingKey, v);
}

// Adds up two sources: the log line written when no AnalyticsManager exists, and the LogEvent
// calls that reached the SDK. A test that starts the services midway thus has both stretches
// counted. The log text is compared whole, so rewording that message in the game would make such
// events count as 0.
int GameDriver::Events(const std::string& name) {
    int n = 0;
    for (const LogLine& l : Log::Captured())
        if (l.text == "Analytics: no AnalyticsManager, not sent: " + name) ++n;
    for (const sdk::SdkCall& c : sdk::CallLog::Of("analytics"))
        if (c.name == "LogEvent" && !c.args.empty() && c.args[0] == name) ++n;
    return n;
}

void GameDriver::StartAds() {
    // The settings have to be in the folder before the services exist, since their components wake
    // as soon as they are instantiated.
    testing_support::UseSdkSettings(dir_->path(), testing_support::InstantSdkSettings());
    services = testing_support::InstantiateServices();
    // The game scene draws the native panel on its own canvas, as the scene does when it is made.
    if (built_)
        if (GameObject* canvas = GameObject::Find("Canvas"))
            BuildNativeFullPanel(canvas->transform(), NativeFullController::I());
    Frames(2);
    ads()->Init();
    // Gives the ads that Init requests time to load before interstitials are switched on.
    Seconds(1.0f);
    ads()->SetIsShowInter(true);
}

void GameDriver::CloseAds() {
    if (sdk::AdOverlay::FullscreenShowing()) {
        sdk::AdOverlay::CloseFullscreen();
        Frames(2);
    }
    // Looked up after the frames above, because the native panel may come up only once the
    // full-screen ad has closed.
    if (NativeFullController* native = NativeFullController::I(); native && native->IsShowNative) {
        native->HideNativeFull();
        Frames(1);
    }
}

int GameDriver::Shot(const std::string& name) {
    Image img = Screenshot::Capture(540);
    std::vector<uint8_t> png = Png::Encode(img);
    auto write = [&](const std::filesystem::path& file) {
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    };
    write(dir_->path() / (name + ".png"));
    // The folder has to exist already, as nothing here creates it.
    if (const char* keep = std::getenv("LADDER_SHOT_DIR"))
        write(std::filesystem::path(keep) / (name + ".png"));
    std::set<uint32_t> colours;
    // Samples every fifth pixel (4 bytes each, so steps of 20) and stops at 256 colours, which is
    // therefore the highest result. Alpha is ignored. A pixel 0x11, 0x22, 0x33 packs to 0x332211.
    for (size_t i = 0; i + 3 < img.rgba.size() && colours.size() < 256; i += 4 * 5)
        colours.insert(uint32_t(img.rgba[i]) | uint32_t(img.rgba[i + 1]) << 8 |
                       uint32_t(img.rgba[i + 2]) << 16);
    return int(colours.size());
}
