/*
 * Switches the home screen off and on again, and takes a pooled interface element through spawn
 * and despawn, running frames between the steps. The tests state no expectations of their own, so
 * they can fail only through a step that breaks while it runs.
 */
#include "game_fixture.h"
#include "foundation/simple_pool.h"
#include "core/ui_kit.h"
#include "engine/ui/layout.h"
using namespace engine;
class CoreZz : public GameFixture {};
TEST_F(CoreZz, A2) {
    BuildGame({{TypeMiniGame::Lv3}, {TypeMiniGame::Lv5}});
    home()->gameObject()->SetActive(false);
    Frames(2);
    home()->gameObject()->SetActive(true);
    Frames(2);
}
TEST_F(CoreZz, F) {
    Canvas* c = BuildGameCanvas();
    auto* parent = ui_kit::Node("P", c->transform(), {0.5f,0.5f}, {0,0}, {500,500});
    // With the layout group the element leaves and rejoins a parent that arranges its children; G
    // spawns and despawns under a plain parent.
    parent->AddComponent<ui::HorizontalLayoutGroup>();
    auto* t = SimplePool::Spawn<UIElementMiniGame>(UIElementMiniGame::Template(), parent->transform());
    Frames(1);
    SimplePool::Despawn(t);
    Frames(1);
    t = SimplePool::Spawn<UIElementMiniGame>(UIElementMiniGame::Template(), parent->transform());
    Frames(1);
}
TEST_F(CoreZz, G) {
    Canvas* c = BuildGameCanvas();
    auto* parent = ui_kit::Node("P", c->transform(), {0.5f,0.5f}, {0,0}, {500,500});
    auto* t = SimplePool::Spawn<UIElementMiniGame>(UIElementMiniGame::Template(), parent->transform());
    Frames(1);
    SimplePool::Despawn(t);
    Frames(1);
}
TEST_F(CoreZz, A1) {
    // The list is set before the game is built here, while A2 sets none.
    SetNormalList({TypeMiniGame::Lv3});
    BuildGame({{TypeMiniGame::Lv3}, {TypeMiniGame::Lv5}});
    home()->gameObject()->SetActive(false);
    Frames(2);
    home()->gameObject()->SetActive(true);
    Frames(2);
}
