/*
 * Hands out copies in list order. index is both the next slot to use and the number of slots used
 * since the last Collect. Despawn only deactivates a copy and leaves index alone, so its slot
 * comes round again only after Collect. After OnInit with an amount of 2, three spawns use slots 0
 * and 1 and then add slot 2.
 */
#pragma once
// A plain index-based pool of component copies: spawns walk the list, Collect rewinds it.
#include <vector>

#include "engine/engine.h"

template <class T>
class MiniPool {
  public:
    std::vector<engine::Ref<T>> listActives;
    int index = 0;
    engine::PrefabRef prefab;
    engine::Ref<engine::Transform> parent;

    void OnInit(engine::PrefabRef prefab_, int amount, engine::Transform* parent_) {
        prefab = std::move(prefab_);
        parent = parent_;
        index = 0;
        for (int i = 0; i < amount; ++i) {
            // A copy that cannot be made is skipped, so the list may start shorter than amount.
            if (T* t = Make()) {
                t->gameObject()->SetActive(false);
                listActives.push_back(t);
            }
        }
    }

    T* Spawn() {
        T* t = nullptr;
        size_t i = size_t(index);
        if (i < listActives.size()) {
            t = listActives[i].get();
            // A copy destroyed from outside is replaced where it stood, so Collect still
            // reaches every copy handed out.
            if (!t && (t = Make())) listActives[i] = t;
        } else if ((t = Make())) {
            listActives.push_back(t);
        }
        // index has not moved yet, so after a failure the next Spawn tries the same slot again.
        if (!t) return nullptr;
        ++index;
        t->gameObject()->SetActive(true);
        return t;
    }
    T* Spawn(engine::Vec3 position, engine::Quat rotation) {
        T* t = Spawn();
        if (t) {
            t->transform()->SetPosition(position);
            t->transform()->SetRotation(rotation);
        }
        return t;
    }
    void Despawn(T* t) {
        if (t && t->gameObject()->activeSelf()) t->gameObject()->SetActive(false);
    }
    void Collect() {
        // Only slots below index were handed out; the size check covers a list shortened from
        // outside, since it is public.
        for (int i = 0; i < index && size_t(i) < listActives.size(); ++i)
            Despawn(listActives[size_t(i)].get());
        index = 0;
    }
    void Release() {
        Collect();
        for (auto& t : listActives)
            if (t) engine::DestroyImmediate(t->gameObject());
        // prefab and parent are kept, so Spawn can fill the pool again.
        listActives.clear();
        index = 0;
    }

  private:
    T* Make() {
        engine::GameObject* g = engine::Instantiate(prefab, parent.get());
        T* t = g ? g->GetComponent<T>() : nullptr;
        // The copy exists but has no T, so it is destroyed here instead of being left in the
        // scene.
        if (g && !t) {
            engine::Log::Errorf("MiniPool: the template ", prefab->name(),
                                " lacks the pooled component");
            engine::Destroy(g);
        }
        return t;
    }
};
