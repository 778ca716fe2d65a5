/*
 * Mirrors the visible ads and the current toast onto one canvas. Sync builds that canvas once
 * there is something to show, then has Refresh bring it up to date on each call. Refresh gives ad
 * i the pooled panel i, hides the panels left over and puts the toast on top. Taps go the other
 * way, from the target on a panel to AdOverlay.
 */
#include "engine/app/overlay_view.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/device/toast.h"
#include "engine/events/event_data.h"
#include "engine/sdk/ad_overlay.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {
namespace {
constexpr int kTopSortingOrder = 32000;

// With anchors and pivot at the bottom-left corner, x and y are plain offsets from the parent's
// corner and the size delta is the size itself.
void Place(GameObject* g, Rect r) {
    RectTransform* rt = UiObject::Rect(g);
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetAnchoredPosition({r.x, r.y});
    rt->SetSizeDelta({r.width, r.height});
}

void Fill(GameObject* g) {
    RectTransform* rt = UiObject::Rect(g);
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
}

ui::Text* MakeText(GameObject* parent, const char* name, float size) {
    GameObject* g = UiObject::Create(name, parent->transform());
    Fill(g);
    auto* t = g->AddComponent<ui::Text>();
    t->SetFontSize(size);
    t->SetAlignment(TextAnchor::MiddleCenter);
    t->SetColor(Color::Black());
    // Text must not catch taps: on a panel they belong to the background, and on the toast they
    // pass through.
    t->SetRaycastTarget(false);
    return t;
}

std::string Caption(const sdk::VisibleAd& ad) {
    std::string s = ad.label;
    if (!ad.detail.empty()) s += "\n" + ad.detail;
    // Adding 0.999 before the cut to int rounds up, so 4.2 seconds left reads as 5. The line goes
    // away once the close button shows.
    if (ad.kind == sdk::OverlayKind::Fullscreen && !ad.closeButtonShown && ad.countdown > 0)
        s += "\n" + std::to_string(int(ad.countdown + 0.999f));
    return s;
}

// This engine's copy: a new Engine starts from here.
struct World {
    Ref<OverlayView> view;
};
World& W() {
    return Engine::CurrentLocal<World>();
}
}  // namespace

void OverlayView::Sync() {
    // The view is stored per engine, so without a current one there is nowhere to look it up.
    if (!Engine::Current()) return;
    if (!W().view) {
        bool anything = !sdk::AdOverlay::Visible().empty() || Toast::Current().has_value();
        if (!anything) return;
        GameObject* root = UiObject::Create("Overlays");
        auto* canvas = root->AddComponent<Canvas>();
        canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
        canvas->SetSortingOrder(kTopSortingOrder);
        auto* scaler = root->AddComponent<CanvasScaler>();
        scaler->SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
        // Ad and toast rects are placed in this canvas's units without conversion.
        scaler->SetReferenceResolution({1080, 1920});
        root->AddComponent<GraphicRaycaster>();
        // Keeps the layer and its pooled panels across scene changes.
        DontDestroyOnLoad(root);
        W().view = root->AddComponent<OverlayView>();
    }
    W().view->Refresh();
}

// Grows the pool until panel i exists and never shrinks it. The reference points into the vector,
// so a later call that adds a panel can invalidate it; don't hold it across calls.
OverlayView::Panel& OverlayView::PanelAt(size_t i) {
    while (panels_.size() <= i) {
        GameObject* g = UiObject::Create("Overlay", gameObject()->transform());
        Panel p;
        p.root = g;
        p.background = g->AddComponent<ui::Image>();
        g->AddComponent<OverlayTapTarget>();
        p.label = MakeText(g, "Label", 44);
        GameObject* close = UiObject::Create("Close", g->transform());
        auto* x = close->AddComponent<ui::Image>();
        x->SetColor(Color(0.15f, 0.15f, 0.15f, 0.9f));
        x->SetRaycastTarget(false);  // the panel's own target passes the tap on
        ui::Text* xt = MakeText(close, "X", 40);
        xt->SetText("X");
        xt->SetColor(Color::White());
        p.close = close;
        panels_.push_back(p);
    }
    return panels_[i];
}

void OverlayView::Refresh() {
    std::vector<sdk::VisibleAd> ads = sdk::AdOverlay::Visible();
    for (size_t i = 0; i < ads.size(); ++i) {
        Panel& p = PanelAt(i);
        const sdk::VisibleAd& ad = ads[i];
        p.root->SetActive(true);
        // Siblings draw in order, so an ad later in the list covers an earlier one.
        p.root->transform()->SetSiblingIndex(int(i));
        Place(p.root.get(), ad.rect);
        p.background->SetColor(ad.background);
        // Dark ads get light writing, light ads dark writing.
        float luma = 0.299f * ad.background.r + 0.587f * ad.background.g + 0.114f * ad.background.b;
        // Pure red has a luma of 0.299 and gets white text, pure green 0.587 and gets black.
        p.label->SetColor(luma < 0.5f ? Color::White() : Color::Black());
        p.label->SetText(Caption(ad));
        p.close->SetActive(ad.closeButtonShown);
        if (ad.closeButtonShown) {
            // The button is a child of the panel, so its rect is made relative to the ad's corner:
            // a button at x 900 on an ad at x 100 goes to 800.
            Rect local{ad.closeButton.x - ad.rect.x, ad.closeButton.y - ad.rect.y,
                       ad.closeButton.width, ad.closeButton.height};
            Place(p.close.get(), local);
        }
    }
    // With three panels pooled and one ad showing, panels 1 and 2 are switched off and kept for
    // reuse.
    for (size_t i = ads.size(); i < panels_.size(); ++i)
        if (panels_[i].root) panels_[i].root->SetActive(false);

    std::optional<ToastView> toast = Toast::Current();
    if (toast && !toast_) {
        GameObject* g = UiObject::Create("Toast", gameObject()->transform());
        // Centred across the 1080 reference width: 140 + 800 + 140.
        Place(g, {140, 220, 800, 110});
        auto* bg = g->AddComponent<ui::Image>();
        bg->SetColor(Color(0.1f, 0.1f, 0.1f, 0.85f));
        bg->SetRaycastTarget(false);
        toastText_ = MakeText(g, "Text", 40);
        toastText_->SetColor(Color::White());
        toast_ = g;
    }
    if (toast_) {
        toast_->SetActive(toast.has_value());
        if (toast) {
            toastText_->SetText(toast->text);
            // Panels added after the toast would otherwise come later in the sibling order and
            // cover it.
            toast_->transform()->SetAsLastSibling();
        }
    }
}

void OverlayTapTarget::OnPointerClick(PointerEventData& e) {
    sdk::AdOverlay::Tap(e.position);
}

}  // namespace engine
