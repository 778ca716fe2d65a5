/*
 * Turns small level specifications into a running scene, drives it with taps and stepped frames,
 * and reads back what happened. BuildGame makes a prefab of each specification, hands them to the
 * level manager and activates the scene; it has to run before the helpers that go through lm(),
 * hub() or home(), because it fills the references behind them. PlayCore then starts a ladder
 * level and WaitAppeared steps until it can be played. StartAds and CloseAds add the services and
 * clear away what they show, while Events and Shot report logged analytics and the rendered
 * picture.
 */
#include "game_fixture.h"

#include <cstdlib>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/png.h"
#include "engine/render/screenshot.h"
#include "engine/render/shapes.h"
#include "engine/sdk/ad_overlay.h"
#include "engine/sdk/call_log.h"
#include "engine/sdk/settings.h"
#include "engine/storage/save_store.h"
#include "engine/ui/rect_transform.h"
#include "services/native_full_controller.h"
#include "services/services_object.h"

using namespace engine;

void GameFixture::SetUp() {
    EngineTest::SetUp();
}

// Both hooks are static members of AdsManager and would outlive the test, so they are emptied here
// and cannot call into a fixture that is gone.
void GameFixture::TearDown() {
    AdsManager::isShowInterWin = nullptr;
    AdsManager::clearShowInterWin = nullptr;
    EngineTest::TearDown();
}

PrefabRef GameFixture::MakeTemplate(const TemplateSpec& tpl, const std::string& name) {
    // The specification is captured by value, so the builder does not depend on how long the
    // caller's object lives.
    return MakePrefab(name, [tpl](GameObject& root) {
        auto* lc = root.AddComponent<LevelController>();
        lc->typeMiniGame = tpl.type;
        lc->timePlay = tpl.timePlay;
        lc->IsCountDownOverWin = tpl.countDownOverWin;
        // The loop index becomes the difficulty: 3 steps give difficulties 0, 1 and 2, and 0 steps
        // leave the list empty.
        for (int i = 0; i < tpl.steps; ++i)
            lc->difficultyLevel.push_back({TypeDifficulty(i), TypePos::Left, 1.0f});
        // Something to see on the level's picture.
        auto* bg = GameObject::Create("Ground", root.transform())->AddComponent<SpriteRenderer>();
        bg->SetSprite(Sprites::Rectangle(Color::Hex("#E94F37"), 300, 300, 100));
        // Has to sit on the same object as the level controller, because game() looks it up there
        // with GetComponent.
        auto* g = root.AddComponent<TestGame>();
        g->levelController = lc;
    });
}

void GameFixture::BuildGame(std::vector<TemplateSpec> easy, std::vector<TemplateSpec> normal,
                            std::vector<TemplateSpec> hard) {
    GlobalConfig::Ins();
    camera = BuildGameCamera();
    Canvas* canvas = BuildGameCanvas();
    core = BuildCoreGame(canvas->transform(), camera.get());
    LevelManager* m = core.levelManager.get();
    // The number runs on through all three groups: two easy templates and one normal one are named
    // Easy0, Easy1 and Normal2.
    int n = 0;
    for (auto& s : easy)
        m->lvlDataEasy.push_back(MakeTemplate(s, "Easy" + std::to_string(n++)));
    for (auto& s : normal)
        m->lvlDataNormal.push_back(MakeTemplate(s, "Normal" + std::to_string(n++)));
    for (auto& s : hard)
        m->lvlDataHard.push_back(MakeTemplate(s, "Hard" + std::to_string(n++)));
    // Comes after the three lists are filled, since the ladder is built from them in the frame
    // below.
    core.Activate();
    levelManager = m;
    hubRef = core.hub;
    Frames(1);  // first frames: the ladder is built, the game reports itself loaded
}

// Replaces the whole list and touches nothing but the configuration, so it can be called before or
// after BuildGame. A type that no template plays is accepted too.
void GameFixture::SetNormalList(const std::vector<TypeMiniGame>& types) {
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

// Reads the save store and not the level manager, so a test sees what was really saved; 0 when
// nothing was.
int GameFixture::LevelPlaying() const {
    return SaveStore::Load<int>(LevelManager::kLevelPlayingKey, 0);
}
void GameFixture::SetLevelPlaying(int v) {
    SaveStore::Save<int>(LevelManager::kLevelPlayingKey, v);
}

void GameFixture::PlayCore() {
    GlobalConfig* gc = GlobalConfig::Ins();
    // Either flag left set from earlier would keep the input gate shut in the new level.
    gc->isPauseGame = false;
    gc->isOutingGame = false;
    gc->modeGame = MODEGAME::COREMODE;
    gc->IsMiniGameHome = false;
    lm()->InitLvlFollowIndex(false, false);
    home()->gameObject()->SetActive(false);
}

// Gives up at the limit of 2 and fails the test. A fatal assertion in a helper ends only the
// helper, so the caller's next lines still run.
void GameFixture::WaitAppeared() {
    ASSERT_TRUE(eng().StepUntil([this] { return level() && level()->isGameAppeared; }, 2.0f));
}

Vec2 GameFixture::ScreenCentre(Component* c) {
    Vec3 corners[4];
    UiObject::Rect(c)->GetWorldCorners(corners);
    // Corners 0 and 2 are opposite, so their mean is the centre: (100, 200) and (300, 260) give
    // (200, 230).
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

// Taps a screen position and not the element itself, so something lying over it can take the tap.
// A null or inactive element fails the test and no tap is sent.
void GameFixture::TapOn(Component* c) {
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->gameObject()->activeInHierarchy())
        << c->gameObject()->name << " is not on screen";
    Tap(ScreenCentre(c));
}

void GameFixture::StartAds() {
    nlohmann::json settings = {
        {"mediation",
         {{"init_latency", 0},
          {"interstitial", {{"load_latency", 0}}},
          {"rewarded", {{"load_latency", 0}}},
          {"banner", {{"load_latency", 0}}},
          {"mrec", {{"load_latency", 0}}}}},
        {"analytics", {{"check_latency", 0}}},
        {"remote_config", {{"fetch_latency", 0}}},
        {"attribution", {{"conversion_latency", 0}}},
    };
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Reload reads it.
    std::ofstream(dir_->path() / sdk::Settings::kFileName, std::ios::trunc) << settings.dump(2);
    sdk::Settings::Reload();
    // Built once per process and shared by later calls; each call still makes its own instance.
    static const PrefabRef prefab =
        MakePrefab(services::kServicesResource, services::BuildServicesObject);
    services = Instantiate(prefab);
    Frames(2);
    ads()->Init();
    Seconds(1.0f);
    ads()->SetIsShowInter(true);
}

// Either half is skipped when nothing is showing, so tests can call it whether or not a press
// brought up an ad.
void GameFixture::CloseAds() {
    if (sdk::AdOverlay::FullscreenShowing()) {
        sdk::AdOverlay::CloseFullscreen();
        Frames(2);
    }
    if (NativeFullController* native = NativeFullController::I(); native && native->IsShowNative) {
        native->HideNativeFull();
        Frames(1);
    }
}

int GameFixture::Events(const std::string& name) {
    int n = 0;
    // The whole line must match, so a change to the wording of that message would make these
    // events count as 0.
    for (const LogLine& l : Log::Captured())
        if (l.text == "Analytics: no AnalyticsManager, not sent: " + name) ++n;
    for (const sdk::SdkCall& c : sdk::CallLog::Of("analytics"))
        if (c.name == "LogEvent" && !c.args.empty() && c.args[0] == name) ++n;
    return n;
}

int GameFixture::Shot(const std::string& name) {
    Image img = Screenshot::Capture(540);
    std::vector<uint8_t> png = Png::Encode(img);
    std::ofstream(dir_->path() / (name + ".png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    if (const char* keep = std::getenv("LADDER_SHOT_DIR"))
        std::ofstream(std::filesystem::path(keep) / (name + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    std::set<uint32_t> colours;
    // Looks at one pixel in seven (28 bytes apart) and stops at 64 colours, so the result never
    // exceeds 64 and can miss small details. Alpha is ignored: red 1, green 2, blue 3 pack to
    // 0x030201.
    for (size_t i = 0; i + 3 < img.rgba.size() && colours.size() < 64; i += 4 * 7)
        colours.insert(uint32_t(img.rgba[i]) | uint32_t(img.rgba[i + 1]) << 8 |
                       uint32_t(img.rgba[i + 2]) << 16);
    return int(colours.size());
}
