/*
 * Decides which furniture of a room can be clicked. While the tutorial flag is set that is item 0
 * alone; otherwise it is the dirty items on the page of the first dirty one. FirstDirty reads the
 * furniture's Data afresh, and the page, price and room-done checks all rest on it.
 */
#include "home_build/room_controller.h"

#include "engine/storage/save_store.h"
#include "home_build/panel_build_home.h"

using namespace engine;

void RoomController::SetUp() {
    for (auto& f : furnitures)
        if (f) f->SetUp();
}

void RoomController::Start() {
    // A missing key counts as true, so a new save starts with the tutorial.
    if (SaveStore::Load<bool>(kTutBuildKey, true))
        ShowTut();
    else
        ShowIconClean();
}

void RoomController::ShowTut() {
    // The hand points at item 0; once it is clean the tutorial would let it be paid again, so
    // the page rule decides instead.
    if (furnitures.empty() || !furnitures[0] || furnitures[0]->Data.IsClean) {
        ShowIconClean();
        return;
    }
    HidleAllIconClean();
    furnitures[0]->ActiveClick(true);
}

int RoomController::FirstDirty() const {
    for (size_t i = 0; i < furnitures.size(); ++i)
        if (furnitures[i] && !furnitures[i]->Data.IsClean) return int(i);
    return -1;
}

void RoomController::ShowIconClean() {
    const int first = FirstDirty();
    if (first < 0) return;
    HidleAllIconClean();
    // Keeps the division below from dividing by zero.
    const int per = itemsPerPage > 0 ? itemsPerPage : 1;
    // Integer division rounds down to the page's start: first = 4 with 3 per page gives 3, so
    // items 3 to 5 are considered.
    const int p = first / per * per;
    for (int i = p; i < p + per && i < int(furnitures.size()); ++i)
        if (Furniture* f = furnitures[size_t(i)].get(); f && !f->Data.IsClean) f->ActiveClick(true);
}

void RoomController::HidleAllIconClean() {
    for (auto& f : furnitures)
        if (f) f->ActiveClick(false);
}

bool RoomController::CheckItCanCleaned() const {
    const int first = FirstDirty();
    if (first < 0) return false;
    return PanelBuildHome::Tickets() >= furnitures[size_t(first)]->price;
}

bool RoomController::CheckBuildDoneRoom() const {
    return FirstDirty() < 0;
}

void RoomController::Add() {
    furnitures.clear();
    for (Furniture* f : GetComponentsInChildren<Furniture>(true))
        furnitures.emplace_back(f);
}
