// The height adjuster moves its object and interface element only in the list and event modes.
#include "core/set_ui.h"
#include "core/global_config.h"
#include "support/harness.h"

using namespace engine;

namespace {
using CoreSetUI = testing_support::EngineTest;
}

TEST_F(CoreSetUI, ObjectsMoveToTheirHeightsOnlyInTheListAndEventModes) {
    struct Case {
        MODEGAME mode;
        bool moves;
    };
    for (Case c : {Case{MODEGAME::COREMODE, false}, Case{MODEGAME::SUBMODE, true},
                   Case{MODEGAME::Event, true}}) {
        SCOPED_TRACE(int(c.mode));
        GlobalConfig::Ins()->modeGame = c.mode;
        // Each mode gets fresh objects, so a move made in one case cannot pass for a move in the
        // next.
        GameObject* obj = GameObject::Create("Hint");
        obj->transform()->SetPosition({1.5f, 3, 2});
        GameObject* label = UiObject::Create("Label");
        UiObject::Rect(label)->SetAnchoredPosition({40, -200});
        GameObject* g = GameObject::Create("SetUI");
        // The object stays inactive while its targets and heights are filled in, so SetUI first
        // runs with all four set.
        g->SetActive(false);
        auto* set = g->AddComponent<SetUI>();
        set->objTranfSet = obj->transform();
        set->rectTranfSet = UiObject::Rect(label);
        set->yPosSet = 2.2f;
        set->yRectPosSet = -320;
        g->SetActive(true);
        Frames(1);
        // A move keeps x but also sets z to 0: (1.5, 3, 2) becomes (1.5, 2.2, 0). The label keeps
        // its x of 40 and goes from -200 to -320.
        EXPECT_EQ(obj->transform()->position(), c.moves ? Vec3(1.5f, 2.2f, 0) : Vec3(1.5f, 3, 2));
        EXPECT_EQ(UiObject::Rect(label)->anchoredPosition(),
                  c.moves ? Vec2(40, -320) : Vec2(40, -200));
    }
    // Nothing to move is fine.
    GameObject::Create("Empty")->AddComponent<SetUI>();
    // Both targets are unset here; running the frame without an error is the whole check.
    Frames(1);
}
