#include "foundation/ui_canvas.h"

#include "foundation/ui_manager.h"

using namespace engine;

void UICanvas::Setup() {
    UIManager* m = UIManager::Ins();
    m->AddBackUI(this);
    m->PushBackAction(this, [this] { BackKey(); });
}

void UICanvas::Open() {
    // A screen opened again while its delayed close is pending must stay open.
    CancelInvoke(kCloseCall);
    gameObject()->SetActive(true);
}

void UICanvas::CloseDirectly() {
    UIManager::Ins()->RemoveBackUI(this);
    gameObject()->SetActive(false);
    if (IsDestroyOnClose) Destroy(gameObject());
}

void UICanvas::Close(float delayTime) {
    Invoke(kCloseCall, delayTime, [this] { CloseDirectly(); });
}
