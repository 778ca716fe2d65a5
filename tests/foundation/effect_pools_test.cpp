// The effect pools (ParticlePool, MiniPoolFx) and the two plain pools (MiniPool, PoolingObject).
#include "engine/render/particle_system.h"
#include "foundation/mini_pool.h"
#include "foundation/mini_pool_fx.h"
#include "foundation/particle_pool.h"
#include "foundation/pool_controler.h"
#include "foundation/pooling_object.h"
#include "support/harness.h"

using testing_support::ExpectError;

using namespace engine;
using CorvaBase::Base::DesignPattern::PoolingObject;
using testing_support::EngineTest;

namespace {

// Makes a prefab whose run is short: 0.5 s of emission plus 0.3 s of particle life is 0.8 s, so a
// wait of 2 s outlasts it. With disableWhenDone the copy also switches its own object off at the
// end, which is how MiniPoolFx finds it free again.
PrefabRef Burst(const std::string& name, bool disableWhenDone = false) {
    return MakePrefab(name, [disableWhenDone](GameObject& root) {
        auto* ps = root.AddComponent<ParticleSystem>();
        ps->main().duration = 0.5f;
        ps->main().startLifetime = 0.3f;
        if (disableWhenDone) ps->main().stopAction = ParticleSystemStopAction::Disable;
    });
}

class FoundationEffectPools : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Both tables are static and outlive a test, so they are emptied to keep earlier effects
        // and type numbers out of this one.
        ParticlePool::pools.clear();
        ParticlePool::shortcuts.clear();
    }
    // Lists the effects in child order, so an index stands for the copy's place in the pool.
    static std::vector<ParticleSystem*> Copies(Transform* holder) {
        std::vector<ParticleSystem*> out;
        for (Transform* c : holder->children())
            out.push_back(c->GetComponent<ParticleSystem>());
        return out;
    }
};

TEST_F(FoundationEffectPools, ParticlePoolMakesTenOnDemandPlaysInRotationAndGrowsWhenBusy) {
    auto fx = Burst("Spark");
    // Nothing was preloaded, so this first play has to build the pool, its holder and the ten
    // copies.
    ParticlePool::Play(fx, Vec3(1, 2, 0));
    GameObject* holder = GameObject::Find("VFX_Spark");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->transform()->parent(), ParticlePool::Root());
    EXPECT_EQ(ParticlePool::Root()->gameObject()->name, "ParticlePool");
    auto copies = Copies(holder->transform());
    ASSERT_EQ(copies.size(), 10u);
    EXPECT_FALSE(copies[0]->isPlaying());
    // The rotation moves on before it picks, so copy 0 is passed over at first and its turn comes
    // after copy 9.
    EXPECT_TRUE(copies[1]->isPlaying()) << "the first play uses copy 1";
    EXPECT_EQ(copies[1]->transform()->position(), Vec3(1, 2, 0));

    // Play 1 took copy 1. Plays 2 to 9 take copies 2 to 9, play 10 takes copy 0, and play 11 comes
    // back to copy 1.
    for (int i = 0; i < 10; ++i)
        ParticlePool::Play(fx, Vec3());
    // The rotation is back at copy 1, which still plays: one more copy joins the pool.
    EXPECT_EQ(ParticlePool::Find(fx)->Count(), 11);
    // Two seconds outlast the 0.8 s run, so the copies are idle and the next play needs no new
    // one.
    Seconds(2.0f);
    ParticlePool::Play(fx, Vec3());
    EXPECT_EQ(ParticlePool::Find(fx)->Count(), 11) << "a finished copy is reused";
}

TEST_F(FoundationEffectPools, ShortcutsPlayByTypeAndRegisteringATypeAgainReplacesIt) {
    ExpectError("ParticlePool: no effect registered for type 9");
    auto first = Burst("First");
    auto second = Burst("Second");
    ParticlePool::Shortcut(ParticleType(3), first);
    // The same type number is given a second effect. Registering builds no pool, so after the play
    // there is a holder for Second and none for First.
    ParticlePool::Shortcut(ParticleType(3), second);
    ParticlePool::Play(ParticleType(3), Vec3());
    EXPECT_NE(GameObject::Find("VFX_Second"), nullptr);
    EXPECT_EQ(GameObject::Find("VFX_First"), nullptr);
    ParticlePool::Play(ParticleType(9), Vec3());
    EXPECT_TRUE(Log::Contains("no effect registered for type 9"));
}

TEST_F(FoundationEffectPools, ControllerPreloadsStoppedCopiesAndReleaseDestroysThem) {
    auto fx = Burst("Smoke");
    auto* g = GameObject::Create("PoolControler");
    // The controller wakes when its object is switched on, so the object stays off until the
    // Particle list is filled.
    g->SetActive(false);
    auto* ctl = g->AddComponent<PoolControler>();
    auto* holder = GameObject::Create("Smokes", g->transform())->transform();
    // Asks for three stopped copies under holder. The entry also ties type 1 to the effect, which
    // the play by type further down relies on.
    ctl->Particle.push_back({holder, ParticleType(1), fx, 3});
    g->SetActive(true);
    auto copies = Copies(holder);
    ASSERT_EQ(copies.size(), 3u);
    for (auto* p : copies)
        EXPECT_FALSE(p->isPlaying());
    // The effect already has a pool, so the request for five is ignored and the three copies stay.
    ParticlePool::Preload(fx, 5, holder);
    EXPECT_EQ(holder->childCount(), 3) << "a template is preloaded once";
    ParticlePool::Play(ParticleType(1), Vec3());
    EXPECT_TRUE(copies[1]->isPlaying());

    // No frame passes before the checks, so Release must destroy the copies at once as well as
    // drop the pool's entry.
    ParticlePool::Release(fx);
    EXPECT_EQ(holder->childCount(), 0);
    EXPECT_EQ(ParticlePool::Find(fx), nullptr);
}

TEST_F(FoundationEffectPools, ParticlePoolsOfAnUnloadedSceneAreRebuilt) {
    auto fx = Burst("Dust");
    auto* scenePart = GameObject::Create("Effects")->transform();
    ParticlePool::Preload(fx, 2, scenePart);
    // The copies go with their holder while the static table still has an entry for the effect.
    // The next play must notice this and build anew: ten copies under a new holder, not the two
    // asked for here.
    DestroyImmediate(scenePart->gameObject());
    ParticlePool::Play(fx, Vec3());
    GameObject* holder = GameObject::Find("VFX_Dust");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->transform()->childCount(), 10);
}

TEST_F(FoundationEffectPools, MiniPoolFxReusesAnInactiveCopyElseAddsOne) {
    auto fx = Burst("Pop", true);
    auto* g = GameObject::Create("BubbleGame");
    auto* pool = g->AddComponent<MiniPoolFx>();
    pool->fxPrefab = fx;
    GameObject* first = Instantiate(fx, g->transform());
    // The list is seeded by hand with one free copy; being inactive is what marks it as free.
    first->SetActive(false);
    pool->listPool.push_back(first->GetComponent<ParticleSystem>());
    auto* bubbles = GameObject::Create("Bubbles")->transform();

    pool->SpawnAndPlayFx(Vec3(3, 0, 0), bubbles);
    ASSERT_EQ(pool->listPool.size(), 1u) << "the inactive first element is used";
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->transform()->parent(), bubbles);
    EXPECT_EQ(first->transform()->position(), Vec3(3, 0, 0));
    EXPECT_TRUE(pool->listPool[0]->isPlaying());

    // No time has passed, so the first copy is still active and cannot be taken.
    pool->SpawnAndPlayFx(Vec3(4, 0, 0), bubbles);
    ASSERT_EQ(pool->listPool.size(), 2u) << "every copy busy: one more";
    EXPECT_TRUE(pool->listPool[1]->isPlaying());

    Seconds(2.0f);  // the effects switch themselves off when done
    // Both copies are inactive again, so the list stays at two.
    pool->SpawnAndPlayFx(Vec3(), bubbles);
    EXPECT_EQ(pool->listPool.size(), 2u);
}

class Coin : public Component {
  public:
    int enables = 0;
    void OnEnable() override { ++enables; }
};
PrefabRef CoinPrefab() {
    return MakePrefab("Coin", [](GameObject& root) { root.AddComponent<Coin>(); });
}

TEST_F(FoundationEffectPools, MiniPoolWalksItsListAndCollectRewindsIt) {
    auto* parent = GameObject::Create("Coins")->transform();
    MiniPool<Coin> pool;
    pool.OnInit(CoinPrefab(), 2, parent);
    ASSERT_EQ(pool.listActives.size(), 2u);
    for (auto& c : pool.listActives)
        EXPECT_FALSE(c->gameObject()->activeSelf());

    // The three spawns hand out slot 0, then slot 1, then run past the two prepared copies, so a
    // third is made under the same parent.
    Coin* a = pool.Spawn();
    Coin* b = pool.Spawn(Vec3(2, 0, 0), Quat());
    Coin* c = pool.Spawn();
    EXPECT_EQ(a, pool.listActives[0].get());
    EXPECT_EQ(b, pool.listActives[1].get());
    EXPECT_EQ(b->transform()->position(), Vec3(2, 0, 0));
    EXPECT_EQ(pool.listActives.size(), 3u);
    EXPECT_EQ(c->transform()->parent(), parent);

    pool.Collect();
    EXPECT_EQ(pool.index, 0);
    for (auto& x : pool.listActives)
        EXPECT_FALSE(x->gameObject()->activeSelf());
    // Slot 0 now refers to a dead object. Spawn must fill that slot and not append, so that the
    // next Spawn still finds b in slot 1.
    DestroyImmediate(pool.listActives[0]->gameObject());
    Coin* again = pool.Spawn();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(pool.listActives[0].get(), again) << "a destroyed copy is replaced in place";
    EXPECT_EQ(pool.Spawn(), b);

    // The Ref outlives the emptied list and shows that Release destroys the copies and does not
    // merely forget them.
    Ref<Coin> kept(b);
    pool.Release();
    EXPECT_TRUE(pool.listActives.empty());
    EXPECT_FALSE(kept);
}

TEST_F(FoundationEffectPools, PoolingObjectParksByClassNameOnlyOnceItsListExists) {
    auto& pooling = *PoolingObject::Instance();
    // The dictionary is static, so it is cleared to be sure that no list for Coin exists yet.
    PoolingObject::dic_PoolingObject.clear();
    auto* g = GameObject::Create("Coin");
    auto* coin = g->AddComponent<Coin>();
    Ref<Coin> ref(coin);

    EXPECT_EQ(pooling.createPooling(coin), nullptr) << "no list yet: one is made";
    EXPECT_TRUE(PoolingObject::dic_PoolingObject.count("Coin"));
    EXPECT_EQ(pooling.createPooling(coin), nullptr) << "empty list";
    // Parking the same object twice must leave one entry, or it could later be handed out to two
    // users.
    PoolingObject::DestroyPooling(coin);
    PoolingObject::DestroyPooling(coin);
    EXPECT_FALSE(g->activeSelf());
    EXPECT_EQ(PoolingObject::dic_PoolingObject["Coin"].size(), 1u);
    // The argument picks the list by its class. What comes back is the parked object, still
    // inactive, so the caller has to switch it on.
    EXPECT_EQ(pooling.createPooling(coin), coin);
    EXPECT_FALSE(g->activeSelf()) << "handed back inactive";

    // With the list gone there is nowhere to park, so the object is destroyed, and a frame is
    // allowed for that.
    PoolingObject::dic_PoolingObject.clear();
    PoolingObject::DestroyPooling(coin);
    Frames(1);
    EXPECT_FALSE(ref) << "no list: destroyed";
}

}  // namespace
