#pragma once
// Opens screens by class: one copy per class, made from the first "UI/" template that is one,
// placed under "Canvas_Root"; keeps the back list and hands the back key to the top screen.
#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "foundation/alive.h"
#include "foundation/singleton.h"
#include "foundation/ui_canvas.h"

class UIManager : public UIExample::Singleton<UIManager> {
  public:
    struct Template {
        engine::PrefabRef prefab;
        engine::Ref<UICanvas> asset;  // the template's screen, for the class test
    };
    struct BackAction {
        engine::Ref<UICanvas> canvas;
        std::function<void()> action;
    };

    std::map<std::type_index, engine::PrefabRef> uiCanvasPrefab;
    std::vector<Template> uiResources;
    std::map<std::type_index, engine::Ref<UICanvas>> uiCanvas;
    engine::Ref<engine::Transform> CanvasParentTF;
    std::vector<BackAction> BackActionEvents;
    std::vector<engine::Ref<UICanvas>> backCanvas;

    static constexpr const char* kCanvasRoot = "Canvas_Root";
    static constexpr const char* kFolder = "UI";

    template <class T>
    T* OpenUI() {
        T* ui = GetUI<T>();
        if (!ui) return nullptr;
        ui->Setup();
        ui->Open();
        return ui;
    }
    // The live copy, made from its template when needed; nothing when "UI/" has no template.
    template <class T>
    T* GetUI() {
        if (IsLoaded<T>()) return dynamic_cast<T*>(uiCanvas[typeid(T)].get());
        return dynamic_cast<T*>(
            Create(typeid(T), foundation::FullTypeName<T>(),
                   [](const UICanvas* c) { return dynamic_cast<const T*>(c); }));
    }
    // Adopts a screen that already stands in the scene, unless a live copy is registered.
    template <class T>
    T* InitOnGame(UICanvas* panel) {
        if (!IsLoaded<T>() && panel) {
            panel->Setup();
            panel->Open();
            uiCanvas[typeid(T)] = panel;
        }
        auto it = uiCanvas.find(typeid(T));
        return it == uiCanvas.end() ? nullptr : dynamic_cast<T*>(it->second.get());
    }
    template <class T>
    bool IsLoaded() const {
        auto it = uiCanvas.find(typeid(T));
        return it != uiCanvas.end() && Alive(it->second.get());
    }
    template <class T>
    bool IsOpened() const {
        return IsLoaded<T>() && uiCanvas.at(typeid(T))->gameObject()->activeInHierarchy();
    }
    template <class T>
    void CloseUI() {
        if (IsOpened<T>()) uiCanvas[typeid(T)]->CloseDirectly();
    }
    template <class T>
    void CloseUI(float delayTime) {
        if (IsOpened<T>()) uiCanvas[typeid(T)]->Close(delayTime);
    }
    void CloseAll();

    void AddBackUI(UICanvas* canvas);
    void PushBackAction(UICanvas* canvas, std::function<void()> action);
    void RemoveBackUI(UICanvas* canvas);
    UICanvas* BackTopUI();
    void ClearBackKey();

    void Start() override;
    void LateUpdate() override;

  private:
    // A copy that is being destroyed counts as gone, so the next open makes a fresh one.
    static bool Alive(const UICanvas* c) { return foundation::Alive(c); }
    void LoadResources();
    UICanvas* Create(std::type_index key, const std::string& typeName,
                     const std::function<bool(const UICanvas*)>& isT);
    void PruneBackList();
};
