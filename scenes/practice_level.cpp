/*
 * Provides two small templates and the timing game that runs on them. A template wires its shapes
 * and LevelController into PracticeStopGame, which slides the marker each frame and judges a tap
 * by the marker's distance from the centre. The current step lives in the LevelManager and sets
 * both the marker's speed and the zone's width, so the two get harder together.
 */
#include "scenes/practice_level.h"

#include <cmath>

#include "app/sound_controller.h"
#include "core/level_manager.h"
#include "core/manager_game.h"
#include "engine/render/shapes.h"

using namespace engine;

namespace {
SpriteRenderer* Shape(GameObject& parent, const char* name, SpritePtr sprite, Vec3 pos, int order,
                      Color tint = Color::White()) {
    GameObject* g = GameObject::Create(name, parent.transform());
    g->transform()->SetLocalPosition(pos);
    auto* r = g->AddComponent<SpriteRenderer>();
    r->SetSprite(std::move(sprite));
    r->SetSortingOrder(order);
    r->SetColor(tint);
    return r;
}

PrefabRef MakeTemplate(const char* name, TypeMiniGame type, int steps, Color ground) {
    return MakePrefab(name, [type, steps, ground](GameObject& root) {
        auto* lc = root.AddComponent<LevelController>();
        lc->typeMiniGame = type;
        lc->timePlay = 15;
        lc->isActiveCam = false;
        // Speed grows by 1.1 per step: a three-step template runs at 2.2, 3.3 and 4.4.
        for (int i = 0; i < steps; ++i)
            lc->difficultyLevel.push_back({TypeDifficulty(i), TypePos::Left, 2.2f + 1.1f * float(i)});
        Shape(root, "Background", Sprites::Rectangle(ground, 600, 1000, 100), {0, 0, 0}, 0);
        ShapeSpec bar;
        bar.kind = ShapeKind::RoundedRectangle;
        bar.width = 480;
        bar.height = 70;
        bar.fill = Color::Hex("#2D2A4A");
        bar.cornerRadius = 0.5f;
        Shape(root, "Track", Sprites::Shape(bar), {0, -0.5f, 0}, 1);
        auto* zone = Shape(root, "Zone", Sprites::Rectangle(Color::Hex("#34C47C"), 100, 70, 100), {0, -0.5f, 0}, 2);
        auto* marker = Shape(root, "Marker", Sprites::Circle(Color::Hex("#FFC93C"), 90, 100), {-2.2f, -0.5f, 0}, 3);
        ShapeSpec hint;
        hint.kind = ShapeKind::RoundedRectangle;
        hint.width = 500;
        hint.height = 110;
        hint.fill = Color(1, 1, 1, 0.85f);
        hint.label = "Tap on green!";
        hint.labelColor = Color::Hex("#2D2A4A");
        Shape(root, "Hint", Sprites::Shape(hint), {0, 1.6f, 0}, 1);
        // Order 100 puts the curtain above the other shapes, which use 0 to 3. Its sprite is
        // white, so the renderer's tint alone gives it its dark colour.
        auto* curtain = Shape(root, "Curtain", Sprites::Rectangle(Color::White(), 700, 1100, 100), {0, 0, 0}, 100,
                              Color(0.05f, 0.05f, 0.12f, 1));
        lc->spriteAnimBG = curtain;
        auto* game = root.AddComponent<PracticeStopGame>();
        game->levelController = lc;
        game->marker = marker->transform();
        game->zone = zone->transform();
        game->objChangeColor = {marker, zone};
    });
}
}  // namespace

std::vector<PrefabRef> PracticeLadder() {
    return {MakeTemplate("PracticeStop", TypeMiniGame::Lv1, 1, Color::Hex("#8FD3F4")),
            MakeTemplate("PracticeStopSteps", TypeMiniGame::Lv2, 3, Color::Hex("#FFD6A5"))};
}

// Half widths are 0.75, 0.6 and 0.45 for steps 0, 1 and 2. The result would reach zero at step 5,
// so longer ladders need another formula.
float PracticeStopGame::ZoneHalfWidth() const {
    LevelManager* lm = ManagerGame::Ins()->levelManager.get();
    int step = lm ? lm->typeDifficultyCur : 0;
    return 0.75f - 0.15f * float(step);
}

void PracticeStopGame::SetUpStep() {
    // The drawn zone takes its width from the same function that Update uses to judge a tap, so
    // what looks like a hit counts as one.
    if (zone) zone->SetLocalScale({ZoneHalfWidth() * 2.0f, 1, 1});
}

void PracticeStopGame::Start() {
    IGamePrepare::Start();
    SetUpStep();
    ManagerGame::Ins()->levelManager->callNextStep = [this] { NextStep(); };
}

void PracticeStopGame::NextStep() {
    LevelManager* lm = ManagerGame::Ins()->levelManager.get();
    // The step must rise first, because the progress display and SetUpStep below both read it.
    lm->typeDifficultyCur += 1;
    lm->SetTimeGame(levelController->timePlay);
    ManagerGame::Ins()->SetProcessLevel(lm->typeDifficultyCur);
    // Update returns early while the game is marked done, so clearing this sets the marker moving
    // again.
    levelController->SetIsGameDone(false);
    SetUpStep();
    lm->RunCountDown();
}

void PracticeStopGame::Update() {
    LevelManager* lm = ManagerGame::Ins()->levelManager.get();
    if (!marker || !lm || levelController->isGameDone) return;
    // The step is clamped to the last entry of the list. An empty list gives -1, and the speed
    // falls back to 2.2.
    int step = std::min(lm->typeDifficultyCur, levelController->StepCount() - 1);
    float speed = step >= 0 ? levelController->difficultyLevel[size_t(step)].Speed : 2.2f;
    Vec3 p = marker->localPosition();
    p.x += direction * speed * Time::deltaTime();
    if (std::abs(p.x) > halfTrack) {
        // Putting the marker back on the edge keeps it from still being outside on the next frame
        // and turning round again. At 2.25 moving right, it is set to 2.2 and then heads left.
        p.x = std::copysign(halfTrack, p.x);
        direction = -direction;
    }
    marker->SetLocalPosition(p);
    if (!Input::GetMouseButtonDown(0) || GameNotReady()) return;
    SoundController::Ins()->PlayOneShot(SoundType::SFX_Tapbutton, 1.0f);
    // The tap is judged at the position just set for this frame, and the edge of the zone counts
    // as a hit.
    if (std::abs(p.x) <= ZoneHalfWidth())
        GameWin(1.0f);
    else
        GameLose(1.0f);
}
