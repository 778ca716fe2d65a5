/*
 * Creates screens on demand, remembers one copy per class and routes the back key. OpenUI reaches
 * Create when no live copy exists, then the screen's Setup adds it to backCanvas and its callback
 * to BackActionEvents. LateUpdate takes the last living entry of backCanvas and runs the matching
 * callback. CloseDirectly removes a screen from the back list but leaves its callback for the next
 * opening.
 */
#include "foundation/ui_manager.h"

#include <algorithm>

using namespace engine;

void UIManager::Start() {
    LoadResources();
}

void UIManager::LoadResources() {
    // Create also calls this, so a screen requested before Start still finds its template.
    if (!uiResources.empty()) return;
    for (auto& [prefab, asset] : Resources::LoadAllOfType<UICanvas>(kFolder))
        uiResources.push_back({prefab, asset});
}

UICanvas* UIManager::Create(std::type_index key, const std::string& typeName,
                            const std::function<bool(const UICanvas*)>& isT) {
    // Looked up again whenever the reference is empty, for instance after the old canvas root was
    // destroyed.
    if (!CanvasParentTF) {
        if (GameObject* root = GameObject::Find(kCanvasRoot)) CanvasParentTF = root->transform();
    }
    if (!uiCanvasPrefab.count(key)) {
        LoadResources();
        for (const Template& t : uiResources) {
            // The test is a dynamic_cast, so a template of a derived class matches too, and the
            // first match is remembered for the key.
            if (t.asset && isT(t.asset.get())) {
                uiCanvasPrefab[key] = t.prefab;
                break;
            }
        }
    }
    auto found = uiCanvasPrefab.find(key);
    if (found == uiCanvasPrefab.end()) {
        Log::Errorf("UIManager: no screen template for ", typeName, " in \"", kFolder, "/\"");
        return nullptr;
    }
    GameObject* g = Instantiate(found->second, CanvasParentTF.get());
    UICanvas* copy = g ? g->GetComponent<UICanvas>() : nullptr;
    if (!copy || !isT(copy)) {
        Log::Errorf("UIManager: the template ", found->second->name(), " made no ", typeName);
        return nullptr;
    }
    uiCanvas[key] = copy;
    return copy;
}

void UIManager::CloseAll() {
    // Collected first because closing runs virtual code that may change uiCanvas; the references
    // are tested again since one close may destroy another screen.
    std::vector<Ref<UICanvas>> open;
    for (auto& [key, c] : uiCanvas)
        if (Alive(c.get()) && c->gameObject()->activeInHierarchy()) open.push_back(c);
    for (auto& c : open)
        if (c) c->CloseDirectly();
}

void UIManager::AddBackUI(UICanvas* canvas) {
    if (!canvas) return;
    // A screen already listed keeps its place; only one that was removed first returns on top.
    if (std::find(backCanvas.begin(), backCanvas.end(), canvas) == backCanvas.end())
        backCanvas.push_back(canvas);
}

void UIManager::PushBackAction(UICanvas* canvas, std::function<void()> action) {
    if (!canvas) return;
    // Destroyed screens would otherwise keep their entries for the life of the manager.
    std::erase_if(BackActionEvents, [](const BackAction& b) { return !b.canvas; });
    // The first callback stays; a later one for the same screen is dropped.
    for (const BackAction& b : BackActionEvents)
        if (b.canvas == canvas) return;
    BackActionEvents.push_back({canvas, std::move(action)});
}

void UIManager::RemoveBackUI(UICanvas* canvas) {
    std::erase_if(backCanvas, [&](const Ref<UICanvas>& c) { return c == canvas; });
}

void UIManager::PruneBackList() {
    std::erase_if(backCanvas, [](const Ref<UICanvas>& c) { return !c; });
}

UICanvas* UIManager::BackTopUI() {
    PruneBackList();
    return backCanvas.empty() ? nullptr : backCanvas.back().get();
}

void UIManager::ClearBackKey() {
    // Callbacks stay registered, so a screen works again once Setup relists it.
    backCanvas.clear();
}

void UIManager::LateUpdate() {
    // Held down counts on every frame, not only the frame of the press.
    if (!Input::GetKey(KeyCode::Escape)) return;
    UICanvas* top = BackTopUI();
    // Only the top screen is asked: if it has no callback, the key does not fall through to the
    // one below.
    if (!top) return;
    for (const BackAction& b : BackActionEvents) {
        if (b.canvas == top && b.action) {
            auto action = b.action;  // the action may change the list
            action();
            return;
        }
    }
}
