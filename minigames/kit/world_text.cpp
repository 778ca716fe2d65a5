#include "minigames/kit/world_text.h"

#include "engine/core/game_object.h"

using namespace engine;

namespace level_kit {

TextMesh* WorldText(const std::string& name, Transform* parent, Vec3 local, const std::string& text,
                    float em, Color color, int order) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(local);
    auto* t = go->AddComponent<TextMesh>();
    t->SetText(text);
    t->SetFontSize(10 * em);  // ten points of size are one world unit per em
    t->SetColor(color);
    t->SetSortingOrder(order);
    return t;
}

}  // namespace level_kit
