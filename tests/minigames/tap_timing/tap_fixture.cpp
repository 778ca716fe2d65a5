/*
 * Builds a whole core game around the templates under test and plays it through injected input.
 * BuildWith comes first, then PlayLevel, then WaitAppeared; the helpers that read the sweep need
 * the level that these leave in the level manager. Taps go through the real event system, and
 * results are read from the hub's panels, so a test sees what a player would.
 */
#include "tap_fixture.h"

#include <cstdlib>
#include <fstream>
#include <set>

#include "engine/core/png.h"
#include "engine/events/event_system.h"
#include "engine/render/camera.h"
#include "engine/render/screenshot.h"
#include "engine/storage/save_store.h"
#include "engine/tween/game_tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

using namespace engine;

void TapFixture::BuildWith(std::vector<PrefabRef> templates) {
    if (built_) RestartEngine();
    built_ = true;
    GlobalConfig::Ins();
    camera = BuildGameCamera();
    Canvas* canvas = BuildGameCanvas();
    core = BuildCoreGame(canvas->transform(), camera.get());
    // The ladder is filled before Activate, so the level manager already has its levels when the
    // core starts running.
    for (auto& t : templates)
        core.levelManager->lvlDataEasy.push_back(t);
    core.Activate();
    Frames(1);
}

void TapFixture::PlayLevel(int index) {
    // InitLvlFollowIndex is given no index, so the saved one has to be written before that call.
    engine::SaveStore::Save<int>(LevelManager::kLevelPlayingKey, index);
    GlobalConfig* gc = GlobalConfig::Ins();
    gc->isPauseGame = false;
    gc->isOutingGame = false;
    gc->modeGame = MODEGAME::COREMODE;
    gc->IsMiniGameHome = false;
    lm()->InitLvlFollowIndex(false, false);
    if (HomePanel* home = hub()->homePanel.get()) home->gameObject()->SetActive(false);
}

void TapFixture::WaitAppeared() {
    ASSERT_TRUE(eng().StepUntil([this] { return level() && level()->isGameAppeared; }, 2.0f));
}

// Null while no level exists, so predicates can poll it on every frame.
MoveLoop* TapFixture::game() const {
    LevelController* lc = level();
    return lc ? lc->GetComponentInChildren<MoveLoop>(true) : nullptr;
}

// Asks for activeInHierarchy, so a panel under a hidden parent does not count as shown.
bool TapFixture::WinShown() const {
    auto* p = hub()->panelWinCamera.get();
    return p && p->gameObject()->activeInHierarchy();
}

bool TapFixture::LoseShown() const {
    auto* p = hub()->panelLose.get();
    return p && p->gameObject()->activeInHierarchy();
}

namespace {
constexpr Vec2 kPlayPoint{540, 700};
}

void TapFixture::TapPlayArea() {
    // A covered point would turn the tap into one on the interface, so the test stops here with a
    // clear message instead.
    ASSERT_TRUE(EventSystem::current()->RaycastAll(kPlayPoint).empty())
        << "the play area is covered by the interface";
    Tap(kPlayPoint);
}

void TapFixture::TapPlayAreaDown() {
    ASSERT_TRUE(EventSystem::current()->RaycastAll(kPlayPoint).empty())
        << "the play area is covered by the interface";
    InputInjector::PointerDown(kPlayPoint);
    eng().Step();
    InputInjector::PointerUp(kPlayPoint);
}

Vec2 TapFixture::InterfacePoint() const {
    Component* button = lm()->menuGame->btnSetting.get();
    Vec3 c[4];
    UiObject::Rect(button->gameObject())->GetWorldCorners(c);
    // Corners 0 and 2 are diagonal, so their mean is the button's centre: (100, 200) and (180,
    // 260) give (140, 230).
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

void TapFixture::TapInterface() {
    Vec2 p = InterfacePoint();
    ASSERT_FALSE(EventSystem::current()->RaycastAll(p).empty())
        << "no interface element under the menu button";
    Tap(p);
}

bool TapFixture::DriveUntilWithin(float d, float maxSeconds) {
    return eng().StepUntil([&] { return game() && game()->CheckDistance() <= d; }, maxSeconds);
}

bool TapFixture::DriveUntilBeyond(float d, float maxSeconds) {
    return eng().StepUntil([&] { return game() && game()->CheckDistance() > d; }, maxSeconds);
}

// With the target at x = 2, `d` = 0.5 and the check point 0.3 left of the origin, the origin goes
// to 2 + 0.5 + 0.3 = 2.8 and the point to 2.5. A negative `d` lands on the other side.
float TapFixture::PlaceAt(float d) {
    MoveLoop* g = game();
    GameTween::KillAll(false);
    Vec3 target = g->posTargetCheck->position();
    Vec3 offset = g->objCheck->position() - g->transform()->position();
    Vec3 p = g->transform()->position();
    // The sweep runs along x when the snap keeps y (CheckY), along y otherwise.
    if (g->typeRangeCheck == TypeRangeCheck::CheckY)
        p.x = target.x + d - offset.x;
    else
        p.y = target.y + d - offset.y;
    g->transform()->SetPosition(p);
    return g->CheckDistance();
}

float TapFixture::SecondsUntil(const std::function<bool()>& pred, float maxSeconds) {
    float start = Time::realtimeSinceStartup();
    if (!eng().StepUntil(pred, maxSeconds)) return -1;
    return Time::realtimeSinceStartup() - start;
}

int TapFixture::Shot(const std::string& name) {
    Image img = Screenshot::Capture(540);
    std::vector<uint8_t> png = Png::Encode(img);
    auto write = [&](const std::filesystem::path& file) {
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    };
    write(dir_->path() / (name + ".png"));
    // The variable names a folder that receives a second copy, for pictures wanted after the run.
    if (const char* keep = std::getenv("LADDER_SHOT_DIR"))
        write(std::filesystem::path(keep) / (name + ".png"));
    std::set<uint32_t> colours;
    // Looks at every fifth pixel (4 bytes each, so steps of 20) and stops at 256 colours, which is
    // therefore the highest result. Alpha is left out of the key.
    for (size_t i = 0; i + 3 < img.rgba.size() && colours.size() < 256; i += 4 * 5)
        colours.insert(uint32_t(img.rgba[i]) | uint32_t(img.rgba[i + 1]) << 8 |
                       uint32_t(img.rgba[i + 2]) << 16);
    return int(colours.size());
}
