#pragma once
// Scene helpers for the 2D physics tests: bodies and colliders built the way level templates do,
// and a component that records every contact handler call with the names involved.
#include <optional>
#include <string>
#include <vector>

#include "engine/physics2d/physics2d.h"
#include "support/harness.h"

namespace physics2d_testing {

using namespace engine;

// One shared log so the order across objects is visible: "Ball:TriggerEnter:Zone".
inline std::vector<std::string>& Events() {
    static std::vector<std::string> log;
    return log;
}

class ContactLog : public Component {
  public:
    void OnTriggerEnter2D(Collider2D* o) override { Add("TriggerEnter", o); }
    void OnTriggerStay2D(Collider2D* o) override { Add("TriggerStay", o); }
    void OnTriggerExit2D(Collider2D* o) override { Add("TriggerExit", o); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        last = c;
        Add("CollisionEnter", c.collider);
    }
    void OnCollisionStay2D(const Collision2D& c) override { Add("CollisionStay", c.collider); }
    void OnCollisionExit2D(const Collision2D& c) override { Add("CollisionExit", c.collider); }

    int Count(const std::string& kind) const {
        int n = 0;
        for (auto& e : mine)
            if (e == kind || e.rfind(kind + ":", 0) == 0) ++n;
        return n;
    }
    std::vector<std::string> mine;  // "Kind:Other"; Count("Kind") or Count("Kind:Other")
    std::optional<Collision2D> last;

  private:
    void Add(const std::string& kind, Collider2D* o) {
        std::string other = o ? o->gameObject()->name : "<null>";
        mine.push_back(kind + ":" + other);
        Events().push_back(gameObject()->name + ":" + kind + ":" + other);
    }
};

class Physics2DTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Events().clear();
    }

    // A box collider at pos; with a body of the given type when asked.
    GameObject* Box(const std::string& name, Vec2 pos, Vec2 size,
                    std::optional<RigidbodyType2D> body = std::nullopt, bool trigger = false) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPosition({pos.x, pos.y, 0});
        auto* c = g->AddComponent<BoxCollider2D>();
        c->SetSize(size);
        c->SetIsTrigger(trigger);
        if (body) g->AddComponent<Rigidbody2D>()->SetBodyType(*body);
        return g;
    }
    GameObject* Ball(const std::string& name, Vec2 pos, float radius,
                     std::optional<RigidbodyType2D> body = RigidbodyType2D::Dynamic,
                     bool trigger = false) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPosition({pos.x, pos.y, 0});
        auto* c = g->AddComponent<CircleCollider2D>();
        c->SetRadius(radius);
        c->SetIsTrigger(trigger);
        if (body) g->AddComponent<Rigidbody2D>()->SetBodyType(*body);
        return g;
    }
    static ContactLog* Record(GameObject* g) { return g->AddComponent<ContactLog>(); }
    static Vec2 Pos(GameObject* g) { return g->transform()->position(); }
};

}  // namespace physics2d_testing
