#pragma once
// Draws what the SDK stand-ins show (full-screen test ads, banners, MRECs, native cards, the
// consent form) and the device toast over the game, as a top-most interface layer, and hands
// taps on them to the stand-ins so the game never sees them.
#include <vector>

#include "engine/core/component.h"
#include "engine/events/event_handlers.h"

namespace engine {

namespace ui {
class Image;
class Text;
}  // namespace ui

class OverlayView : public Component {
  public:
    // Creates the layer on first need (nothing is built while nothing is shown) and refreshes it.
    static void Sync();

  private:
    struct Panel {
        Ref<GameObject> root;
        Ref<ui::Image> background;
        Ref<ui::Text> label;
        Ref<GameObject> close;
    };
    void Refresh();
    Panel& PanelAt(size_t i);
    std::vector<Panel> panels_;
    Ref<GameObject> toast_;
    Ref<ui::Text> toastText_;
};

// Receives taps on an overlay panel and passes them to the stand-ins.
class OverlayTapTarget : public Component, public IPointerClickHandler {
  public:
    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine
