#pragma once
// One room: its furniture in page order, of which only the page of the first dirty item is
// clickable.
#include <vector>

#include "engine/engine.h"
#include "home_build/furniture.h"

class RoomController : public engine::Component {
  public:
    static constexpr const char* kTutBuildKey = "TUTBuild";

    std::vector<engine::Ref<Furniture>> furnitures;
    int currentIndex = 0;
    int itemsPerPage = 3;
    engine::Ref<engine::GameObject> LockClick;  // blocks taps on the whole room
    std::string roomName;

    void SetUp();
    void ShowTut();
    void ShowIconClean();
    void HidleAllIconClean();
    bool CheckItCanCleaned() const;
    bool CheckBuildDoneRoom() const;
    void Add();

    // The first item in page order that is still dirty, or -1.
    int FirstDirty() const;

    void Start() override;
};
