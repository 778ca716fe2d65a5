/*
 * Builds the native-ad views out of plain nodes and hands their parts to the service components
 * that fill them. One card builder serves both the pooled list tile and the three sizes of a panel
 * slot, choosing a wide or a tall layout from the proportions it is given. The full-screen panel
 * has its own layout and is tied to its controller at the end. Texts and pictures start empty,
 * with a separate "Ad" placeholder beside the hidden content.
 */
#include "core/native_ad_views.h"
#include "core/ui_kit.h"
#include "engine/ui/layout.h"
#include "engine/ui/raw_image.h"
#include "services/check_show_native_ui.h"
#include "services/native_ads_banner_view.h"
#include "services/native_ads_ui.h"
#include "services/native_full_controller.h"

using namespace engine;
using namespace ui_kit;

namespace {
const Color kAdMark = Color::Hex("#F2B705");

// The image gets no texture here; the view that owns the field has to supply one.
ui::RawImage* Picture(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos,
                      Vec2 size) {
    GameObject* g = Node(name, parent, anchor, pos, size);
    return g->AddComponent<ui::RawImage>();
}

// The small yellow "Ad" mark every native view carries.
void AdMark(Transform* parent, Vec2 anchor, Vec2 pos, float h) {
    // The width follows the height: 34 high gives 47.6 wide, and the sprite is drawn at the whole
    // number 47.
    GameObject* g = Node("AdMark", parent, anchor, pos, {h * 1.4f, h});
    AddImage(g, Color::White(), RoundedSprite(kAdMark, int(h * 1.4f), int(h), 0.3f));
    AddText(Stretch("Label", g->transform()), "Ad", h * 0.62f, Color::White());
}

// A pill with the call to action: the label's parent is what the ad registers.
ui::Text* CallToAction(Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject* pill = Node("CallToAction", parent, anchor, pos, size);
    AddImage(pill, Color::White(), RoundedSprite(palette::kBlue, int(size.x), int(size.y), 0.5f));
    // The text sits in its own child, so its parent is the pill; BuildNativeFullPanel takes the
    // click object from that parent.
    return AddText(Stretch("Label", pill->transform()), "", size.y * 0.45f, Color::White());
}
}  // namespace

// Loading starts visible and Content hidden. Both fill the same root, so whoever shows one should
// hide the other.
NativeAdsUI* BuildNativeCard(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos,
                             Vec2 size) {
    GameObject* root = Node(name, parent, anchor, pos, size);
    const int w = int(size.x), h = int(size.y);
    AddImage(root, Color::White(), RoundedSprite(Color::White(), w, h, 0.12f, palette::kGrey));
    auto* card = root->AddComponent<NativeAdsUI>();

    GameObject* loading = Stretch("Loading", root->transform());
    Label("Label", loading->transform(), {0.5f, 0.5f}, {0, 0}, {size.x - 20, 60}, "Ad", 40,
          palette::kGrey);
    card->_loading = loading;

    GameObject* content = Stretch("Content", root->transform(), false);
    Transform* c = content->transform();
    card->_content = content;
    // A card is wide when its width exceeds 1.5 times its height. The slot's 900 by 520 card
    // passes, since 780 is below 900; the 220 by 280 tile does not, since it would need more than
    // 330.
    const bool wide = size.x > size.y * 1.5f;
    const float pad = 14;
    // The offsets are half of the mark's size plus the padding, which puts its corner about 14
    // units in from the card's corner.
    AdMark(c, {0, 1}, {pad + 24, -pad - 17}, 34);
    card->_adChoices = Picture("AdChoices", c, {1, 1}, {-pad - 14, -pad - 14}, {28, 28});
    if (wide) {
        // Icon left, texts in the middle, the call to action right.
        const float icon = size.y - 2 * pad - 40;
        // In a 900 by 200 card the icon is 200 - 28 - 40 = 132 units, reaching from 54 to 186 on
        // the x axis. The 10 units downward leave room for the mark above.
        card->_icon = Picture("Icon", c, {0, 0.5f}, {pad + 40 + icon / 2, -10}, {icon, icon});
        // The 260 units kept free on the right hold the button. At 900 by 200 the text runs from
        // 206 to 640 and the button from 661 to 881. A taller card has a larger icon and so a
        // narrower text column: 114 units at 900 by 520.
        const float textX = pad + 60 + icon, textW = size.x - textX - 260;
        // The font grows with the card up to a cap: height 200 gives 40, while height 300 would
        // give 60 and is held at 54.
        card->_adHeadline = Label("Headline", c, {0, 0.5f}, {textX + textW / 2, size.y * 0.14f},
                                  {textW, size.y * 0.34f}, "", std::min(54.0f, size.y * 0.2f),
                                  palette::kInk, TextAnchor::MiddleLeft);
        card->_adAdvertiser = Label("Advertiser", c, {0, 0.5f}, {textX + textW / 2, -size.y * 0.2f},
                                    {textW, size.y * 0.24f}, "", std::min(40.0f, size.y * 0.14f),
                                    palette::kGrey, TextAnchor::MiddleLeft);
        card->_adCallToAction =
            CallToAction(c, {1, 0.5f}, {-pad - 115, -10}, {220, std::min(110.0f, size.y * 0.4f)});
    } else {
        // Icon on top, headline and advertiser under it, the call to action at the bottom.
        const float icon = std::min(size.x - 2 * pad, size.y * 0.4f);
        // The width limit keeps the icon inside a narrow card. For the 220 by 280 tile the height
        // decides: min(192, 112) = 112.
        card->_icon = Picture("Icon", c, {0.5f, 1}, {0, -pad - 40 - icon / 2}, {icon, icon});
        // These three parts are stacked from the bottom in fractions of the height: the button
        // takes 0.025 to 0.175, the advertiser 0.19 to 0.29 and the headline 0.29 to 0.43.
        // Changing one fraction means checking its neighbours.
        card->_adHeadline =
            Label("Headline", c, {0.5f, 0}, {0, size.y * 0.36f}, {size.x - 2 * pad, size.y * 0.14f},
                  "", size.y * 0.085f, palette::kInk);
        card->_adAdvertiser =
            Label("Advertiser", c, {0.5f, 0}, {0, size.y * 0.24f},
                  {size.x - 2 * pad, size.y * 0.1f}, "", size.y * 0.06f, palette::kGrey);
        card->_adCallToAction =
            CallToAction(c, {0.5f, 0}, {0, size.y * 0.1f}, {size.x * 0.78f, size.y * 0.15f});
    }
    return card;
}

PrefabRef NativeAdTileTemplate() {
    // The static makes the prefab once, on the first call; later calls return the same one.
    static PrefabRef prefab = MakePrefab("NativeAdTile", [](GameObject& root) {
        RectTransform* rt = UiObject::Rect(&root);
        rt->SetSizeDelta({220, 280});
        // The preferred size repeats the rect and card sizes, so a layout group reserves the space
        // the card really takes. Change all of them together.
        auto* layout = root.AddComponent<ui::LayoutElement>();
        layout->SetPreferredWidth(220);
        layout->SetPreferredHeight(280);
        root.AddComponent<NativeAdsUIGameObj>();
        BuildNativeCard("NativeAdsUI", root.transform(), {0.5f, 0.5f}, {0, 0}, {220, 280});
    });
    return prefab;
}

CheckShowNativeUI* BuildNativeSlot(Transform* panel, float top, float bottom) {
    GameObject* slot = Stretch("NativeSlot", panel);
    auto* check = slot->AddComponent<CheckShowNativeUI>();
    // The three cards hang from the slot's top edge.
    struct Variant {
        const char* name;
        float height;
        // Address of the field in the slot component that receives this card, which lets one loop
        // build and assign all three.
        Ref<GameObject>* field;
    };
    const Variant variants[] = {{"NativeSmall", 200, &check->native1},
                                {"NativeNormal", 300, &check->nativeNomal},
                                {"NativeBig", 520, &check->native2}};
    for (const Variant& v : variants) {
        // The centre lies half a height below the top edge, so all variants start at the same
        // line. With top 100, the 300-high card is centred at -250 and spans -100 to -400.
        NativeAdsUI* card = BuildNativeCard(v.name, slot->transform(), {0.5f, 1},
                                            {0, -top - v.height / 2}, {900, v.height});
        *v.field = card->gameObject();
    }
    // The space is measured from the small card's centre and doubled: a measuring image is half
    // of what a card reaches below that centre.
    const float small = variants[0].height / 2;
    // With small = 100 the big image is (520 - 100) / 2 = 210 high and the normal one (300 - 100)
    // / 2 = 100. Doubled, they give 420 and 200, the reach of each card below the small card's
    // centre.
    GameObject* big = Node("ImageBig", slot->transform(), {0.5f, 1}, {0, 0},
                           {10, (variants[2].height - small) / 2}, false);
    GameObject* normal = Node("ImageNomal", slot->transform(), {0.5f, 1}, {0, 0},
                              {10, (variants[1].height - small) / 2}, false);
    check->imageBig = UiObject::Rect(big);
    check->imageNomal = UiObject::Rect(normal);
    // Marks the lower end of the free space, `bottom` units above the slot's bottom edge.
    check->Botton = Node("Botton", slot->transform(), {0.5f, 0}, {0, bottom}, {10, 10});
    check->canvas = UiObject::Rect(panel->gameObject());
    return check;
}

// The controller must not be null, because its fields are written at the end without a test.
void BuildNativeFullPanel(Transform* canvas, NativeFullController* controller) {
    GameObject* root = Stretch("NativeFull", canvas, false);
    Dimmer(root->transform(), Color(0, 0, 0, 0.9f));
    GameObject* frame = Node("View", root->transform(), {0.5f, 0.5f}, {0, 0}, {960, 1500});
    AddImage(frame, Color::White(), RoundedSprite(palette::kCard, 960, 1500, 0.06f));
    auto* view = frame->AddComponent<NativeAdsBannerView>();
    view->isNativeFull = true;
    Transform* f = frame->transform();

    GameObject* bg = Stretch("BG", f);
    Label("Label", bg->transform(), {0.5f, 0.5f}, {0, 0}, {800, 100}, "Ad", 70, palette::kGrey);
    view->BG = bg;

    GameObject* content = Stretch("Content", f, false);
    Transform* c = content->transform();
    view->_content = content;
    AdMark(c, {0, 1}, {80, -60}, 56);
    view->_adChoices = Picture("AdChoices", c, {0, 1}, {170, -60}, {40, 40});
    // The picture is 16 to 9. It is centred 380 below the top and spans about 132 to 628, which
    // leaves the row from 760 on to the icon and texts.
    view->_iconFull = Picture("ImageFull", c, {0.5f, 1}, {0, -130 - 250}, {880, 495});
    view->_icon = Picture("Icon", c, {0, 1}, {150, -760 - 90}, {180, 180});
    // The x value is the left edge plus half the width: 290 + 300 puts the text from 290 to 890,
    // clear of the icon that ends at 240.
    view->_adHeadline = Label("Headline", c, {0, 1}, {290 + 300, -800}, {600, 110}, "", 64,
                              palette::kInk, TextAnchor::MiddleLeft);
    view->_adAdvertiser = Label("Advertiser", c, {0, 1}, {290 + 300, -900}, {600, 80}, "", 46,
                                palette::kGrey, TextAnchor::MiddleLeft);
    view->_adHeadLineClickObject = view->_adHeadline->gameObject();
    view->_adAdvertiserClickObject = view->_adAdvertiser->gameObject();
    view->_adCallToAction = CallToAction(c, {0.5f, 0}, {0, 200}, {760, 150});
    // The text component is on the label child, so one step up reaches the whole pill as the click
    // target.
    view->_adCallToActionClickObject = view->_adCallToAction->transform()->parent()->gameObject();

    // The countdown, then the close button in its place.
    GameObject* time = Node("TextTime", f, {1, 1}, {-80, -80}, {110, 110});
    AddImage(time, Color::White(), CircleSprite(palette::kGrey, 110));
    view->infoText = AddText(Stretch("Label", time->transform()), "3", 60, Color::White());
    view->_textTime = time;
    ui::Button* close = IconButton("BtnClose", f, {1, 1}, {-80, -80}, 110, "\u2715", palette::kInk);
    close->gameObject()->SetActive(false);
    view->_btnClose = close;
    // The listener can outlive the controller; through the Ref a late press then does nothing.
    Ref<NativeFullController> ref(controller);
    close->onClick.AddListener([ref] {
        if (ref) ref->HideNativeFull();
    });
    controller->_nativeFull = root;
    controller->_view = view;
}
