/*
 * Lets the two families fill one set of templates in turn, and finds a tile picture by asking them
 * in the same order before falling back on the shared card.
 */
#include "minigames/ladder.h"

#include <map>

#include "core/tile_icon.h"
#include "minigames/own_sweep/own_sweep_templates.h"
#include "minigames/tap_timing/tap_timing_templates.h"

LadderTemplates GameLadder() {
    LadderTemplates t;
    AddTapTimingTemplates(t);
    AddOwnSweepTemplates(t);
    return t;
}

engine::SpritePtr PlaceholderIcon() {
    static engine::SpritePtr placeholder = [] {
        tile_icon::Layer mark = tile_icon::Shape(
            engine::ShapeKind::Circle, {tile_icon::kWidth / 2.0f, tile_icon::kHeight / 2.0f},
            {120, 120}, engine::Color(1, 1, 1, 0.25f));
        mark.shape.label.assign(1, '?');
        mark.shape.labelColor = engine::Color::White();
        return tile_icon::Draw(engine::Color::Hex("#8D99AE"), {mark});
    }();
    return placeholder;
}

engine::SpritePtr MiniGameIcon(TypeMiniGame type) {
    static std::map<TypeMiniGame, engine::SpritePtr> drawn;
    // The first lookup of a type inserts a null entry, and the reference lets the lines below fill
    // it. Later calls return at once, even when the placeholder was stored.
    engine::SpritePtr& icon = drawn[type];
    if (icon) return icon;
    icon = TapTimingIcon(type);
    if (!icon) icon = OwnSweepIcon(type);
    if (!icon) icon = PlaceholderIcon();
    return icon;
}
