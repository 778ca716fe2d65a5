/*
 * Moves two objects to set heights once, at start, and only in the SUBMODE and Event modes.
 */
#include "core/set_ui.h"

#include "core/global_config.h"

using namespace engine;

void SetUI::Start() {
    MODEGAME mode = GlobalConfig::Ins()->modeGame;
    if (mode != MODEGAME::SUBMODE && mode != MODEGAME::Event) return;
    // Only x is kept; z becomes 0.
    if (objTranfSet) objTranfSet->SetPosition({objTranfSet->position().x, yPosSet, 0});
    if (rectTranfSet) {
        Vec2 p = rectTranfSet->anchoredPosition();
        rectTranfSet->SetAnchoredPosition({p.x, yRectPosSet});
    }
}
