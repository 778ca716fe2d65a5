#pragma once
// One piece of a room: dirty until the player pays to clean it, then shown in one of its styles.
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "home_build/data_furniture.h"

class Furniture : public engine::Component {
  public:
    static constexpr const char* kStateClean = "clean";
    static constexpr const char* kStateChange = "ChangeFurniture";
    static constexpr const char* kEventShowUI = "ShowUIChooseClean";
    static constexpr const char* kSetUILog = "check SetUI";

    std::string keyData;
    engine::Ref<engine::GameObject> dirty;
    engine::Ref<engine::GameObject> clean;  // also holds the restyle tap target
    engine::Ref<engine::GameObject> cleanIcon;
    engine::Ref<engine::Animator> animator;
    std::vector<engine::SpritePtr> sprsCleanOption;
    std::vector<engine::Ref<engine::GameObject>> objsCleanOption;
    engine::Ref<engine::Collider2D> boxCollider2D;  // the dirty item's tap area
    int price = 1;
    std::string strName;
    DataFurniture Data;

    // Loads the saved record and shows the item dirty or clean.
    void SetUp();
    void ActiveClick(bool isActive);
    void SetUI();
    void SaveDataClean();
    virtual void Clean();
    virtual void SetOptionClean(int idOption);
    void ShowCleanObjOptionChoose();
    void ChangeFurniture();
    void ShowObjClean();
    void UnLockAds();
    void ShowUIChooseClean();

    void Awake() override;
    void OnMouseDown() override;

  protected:
    // A clean item's look as loaded, after its style object is shown.
    virtual void ShowLoadedStyle() {}
    void SaveData() const { Data.Save(keyData); }
    int StyleCount() const { return int(objsCleanOption.size()); }
};

// An item with an effect (dust, flies) shown while it is dirty.
class FurnitureContrast : public Furniture {
  public:
    engine::Ref<engine::GameObject> fx;
    void Clean() override;
    void Start() override;
};

// A wall: its style sets overlap, and the chosen set is drawn above the others and outside the
// wall's mask (the window).
class FurnitureWall : public Furniture {
  public:
    static constexpr const char* kEventHideDirty = "HidelDity";

    std::vector<engine::Ref<engine::SpriteRenderer>> sprsOption1, sprsOption2, sprsOption3;
    int OrderInLayerWall = 2;

    void Clean() override;
    void SetOptionClean(int idOption) override;
    // Sorting orders are set, not nudged, so calling it twice changes nothing.
    void SetUpMaskSpr(int idOption);
    void HidelDity();

    void Awake() override;

  protected:
    void ShowLoadedStyle() override { SetUpMaskSpr(Data.IdCleanOption); }

  private:
    // Each renderer's order above its set's first renderer, read once from the template.
    std::vector<std::vector<int>> offsets_;
};

// The tap target of a clean item's look: opens the restyle panel.
class FurnitureClean : public engine::Component {
  public:
    static constexpr const char* kNameLog = "Name : ";
    engine::Ref<Furniture> furniture;
    void OnMouseDown() override;
};

// The room's background: a tap there closes the info box.
class InputBgRoom : public engine::Component {
  public:
    void OnMouseDown() override;
};
