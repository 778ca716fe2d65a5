#pragma once
// The native-ad views of the core screens: the card (list cells, panel slots), the slot that
// picks its card by free space, and the full-screen panel after interstitials.
#include "engine/engine.h"

class NativeAdsUI;
class CheckShowNativeUI;
class NativeFullController;

// A card of `size` canvas units anchored at `anchor` of parent, offset by `pos`.
NativeAdsUI* BuildNativeCard(const std::string& name, engine::Transform* parent,
                             engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size);
// The native-ad cell of the mini-game lists (pooled).
engine::PrefabRef NativeAdTileTemplate();
// A slot of three cards whose top edge stands `top` units below the panel's top; the free space
// reaches down to `bottom` units above the panel's bottom.
CheckShowNativeUI* BuildNativeSlot(engine::Transform* panel, float top, float bottom);
// The full-screen panel, hidden, over `canvas`; its close button closes it through `controller`.
void BuildNativeFullPanel(engine::Transform* canvas, NativeFullController* controller);
