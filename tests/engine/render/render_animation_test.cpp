// Animators, the clip player and the skeletal stand-in, stepped the way the frame steps them.
#include "engine/render/animation.h"
#include "engine/render/animator.h"
#include "engine/render/messages.h"
#include "engine/render/skeleton_animation.h"
#include "render_fixture.h"

using testing_support::ExpectError;

using namespace engine;
using render_test::RenderFixture;

namespace {

// A game component with methods the clips' events name.
struct Receiver : Component {
    // Each entry pairs the message, with its string parameter for Shake, with the engine time at
    // which it arrived, so tests can check both count and moment.
    std::vector<std::pair<std::string, float>> calls;
    void Awake() override {
        Messages::Register(this, "OnMid", [this] { calls.push_back({"OnMid", Time::time()}); });
        Messages::Register(this, "Shake", [this](const MessageArgs& a) {
            calls.push_back({"Shake:" + a.stringParameter, Time::time()});
        });
    }
};

// The state graph has three edges: Idle goes to Hit on the trigger, Hit returns to Idle by itself
// once it has played through, and Idle goes to Outro whenever Open is false.
class RenderAnimator : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        root = GameObject::Create("Panel");
        // The name has to match the path in the clips: "Icon" addresses this child, while an empty
        // path addresses the object that carries the animator.
        child = GameObject::Create("Icon", root->transform());
        recv = root->AddComponent<Receiver>();
        auto outro = MakeClip("Outro", 1.0f);
        outro->Move("Icon", {{0, {0, 0, 0}}, {1, {100, 0, 0}}}).Event(0.5f, "OnMid");
        outro->SetActive("Icon", {{0, true}, {0.9f, false}});
        auto hit = MakeClip("Hit", 0.25f);
        // Both keys hold the same scale, so Hit is recognisable at whatever moment it is sampled.
        hit->Scale("", {{0, {2, 2, 1}}, {0.25f, {2, 2, 1}}});
        auto idle = MakeClip("Idle", 0.5f, WrapMode::Loop);
        idle->Rotate("", {{0, {0, 0, 0}}, {0.5f, {0, 0, 90}}}).Event(0.1f, "Shake", {"idle", 0, 0});
        ctrl = std::make_shared<AnimatorController>("Panel");
        ctrl->AddParameter("Hit", AnimatorControllerParameterType::Trigger);
        ctrl->AddParameter("Open", AnimatorControllerParameterType::Bool);
        ctrl->AddState("Idle", idle);
        ctrl->AddState("Outro", outro);
        ctrl->AddState("Hit", hit);
        ctrl->AddTransition("Idle", "Hit", {{AnimatorConditionMode::If, "Hit", 0}});
        // No conditions, only an exit time. It is a share of the clip's length, so 1.0 means after
        // 0.25 s.
        ctrl->AddTransition("Hit", "Idle", {}, true, 1.0f);
        ctrl->AddTransition("Idle", "Outro", {{AnimatorConditionMode::IfNot, "Open", 0}});
        anim = root->AddComponent<Animator>();
        anim->SetController(ctrl);
        // Needed before the first step: with Open false the IfNot condition holds and Idle would
        // leave for Outro straight away.
        anim->SetBool("Open", true);
    }
    GameObject* root = nullptr;
    GameObject* child = nullptr;
    Receiver* recv = nullptr;
    Animator* anim = nullptr;
    AnimatorControllerPtr ctrl;
};

using RenderClips = RenderFixture;

}  // namespace

TEST_F(RenderAnimator, EventFiresAtItsTimeAndTheStateChangeIsVisible) {
    // Play jumps to the state without a transition, and the new state is already reported before
    // any step.
    anim->Play("Outro", 0, 0);
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).name, "Outro");
    // Stops just short of the event at 0.5 s. The icon moves 100 units in a second, so it should
    // be near 45.
    eng().StepSeconds(0.45f);
    EXPECT_TRUE(std::none_of(recv->calls.begin(), recv->calls.end(),
                             [](auto& c) { return c.first == "OnMid"; }));
    EXPECT_NEAR(child->transform()->localPosition().x, 45, 2);
    eng().StepSeconds(0.1f);
    ASSERT_EQ(std::count_if(recv->calls.begin(), recv->calls.end(),
                            [](auto& c) { return c.first == "OnMid"; }),
              1);
    auto mid = std::find_if(recv->calls.begin(), recv->calls.end(),
                            [](auto& c) { return c.first == "OnMid"; });
    // An event fires on the frame that reaches its time, hence one frame of slack at 60 per
    // second. The stored value is engine time compared with clip time, so nothing may be stepped
    // before Play.
    EXPECT_NEAR(mid->second, 0.5f, 1.0f / 60 + 1e-3);
    EXPECT_TRUE(child->activeSelf());
    // Brings the total to 1.05 s, past both the deactivation key and the end of the clip.
    eng().StepSeconds(0.5f);
    EXPECT_FALSE(child->activeSelf()) << "deactivated by its key at 0.9 s";
    EXPECT_NEAR(child->transform()->localPosition().x, 100, 1e-3) << "held at the end";
    EXPECT_GE(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
    // Playing again starts from the beginning.
    anim->Play("Outro", 0, 0);
    // No step lies between Play and these checks, so Play itself has to apply the first keys,
    // including to a child that is inactive at that point.
    EXPECT_NEAR(child->transform()->localPosition().x, 0, 1e-3);
    EXPECT_TRUE(child->activeSelf());
}

TEST_F(RenderAnimator, TriggersBoolsExitTimesAndSpeedDriveTheStates) {
    eng().Step();
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).name, "Idle") << "the default state";
    anim->SetTrigger("Hit");
    eng().Step();
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).name, "Hit");
    EXPECT_FLOAT_EQ(root->transform()->localScale().x, 2);
    // A trigger that stayed set would send Idle back into Hit as soon as it returned, and the
    // check after the next wait would fail.
    EXPECT_FALSE(anim->GetBool("Hit")) << "the trigger was used up";
    eng().StepSeconds(0.3f);
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).name, "Idle") << "back at its exit time";
    anim->SetSpeed(0);
    // Idle turns 180 degrees a second, so 0.2 s at normal speed would add 36 degrees or wrap
    // round.
    float z = root->transform()->localEulerAngles().z;
    eng().StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(root->transform()->localEulerAngles().z, z) << "speed 0 freezes";
    anim->SetSpeed(1);
    anim->SetBool("Open", false);
    eng().Step();
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).name, "Outro");
    // Unknown names change nothing and say so.
    anim->Play("Nope", 0, 0);
    EXPECT_TRUE(Log::Contains("Nope"));
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).name, "Outro");
    anim->SetFloat("Missing", 1);
    EXPECT_TRUE(Log::Contains("Missing"));
}

TEST_F(RenderAnimator, LoopingStateSendsItsEventOncePerLoopAndMissingReceiversAreReported) {
    ExpectError("message 'Shake' sent to Panel has no receiver");
    eng().StepSeconds(1.2f);  // Idle loops every 0.5 s with an event at 0.1 s: 0.1, 0.6, 1.1
    long n = std::count_if(recv->calls.begin(), recv->calls.end(),
                           [](auto& c) { return c.first == "Shake:idle"; });
    EXPECT_EQ(n, 3);
    // The count was taken first, because recv and its list are gone after this and must not be
    // read again. The following half second contains the event at 1.6 s, which now finds nobody.
    DestroyImmediate(recv);
    eng().StepSeconds(0.5f);
    EXPECT_TRUE(Log::Contains("has no receiver"));
    // Disabling the object and enabling it again starts the default state over.
    anim->SetTrigger("Hit");
    eng().Step();
    // Hit lasts 0.25 s, so a single step could not have ended it; finding Idle afterwards shows
    // that the state was reset.
    root->SetActive(false);
    root->SetActive(true);
    eng().Step();
    EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).name, "Idle");
}

TEST_F(RenderClips, ClipPlayerPlaysNamedClipsOnce) {
    auto* g = GameObject::Create("Door");
    auto* a = g->AddComponent<Animation>();
    auto open = MakeClip("Open", 0.5f);
    open->Move("", {{0, {0, 0, 0}}, {0.5f, {0, 3, 0}}});
    a->AddClip(open, "Open");
    EXPECT_FALSE(a->Play("Close"));
    EXPECT_TRUE(Log::Contains("Close"));
    EXPECT_TRUE(a->Play("Open"));
    EXPECT_TRUE(a->IsPlaying("Open"));
    // Half of the clip gives half of the 3 units. The tolerance of 0.1 is the distance covered in
    // one frame at 60 per second.
    eng().StepSeconds(0.25f);
    EXPECT_NEAR(g->transform()->localPosition().y, 1.5f, 0.1f);
    eng().StepSeconds(0.5f);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_NEAR(g->transform()->localPosition().y, 3, 1e-3);
}

TEST_F(RenderClips, SkeletonCompletesOncePerLoopHonoursTimeScaleAndTint) {
    ExpectError("Animation not found: fly");
    auto* g = GameObject::Create("Bobzi");
    auto* sk = g->AddComponent<SkeletonAnimation>();
    sk->AddAnimation("idle", 0.5f);
    sk->AddAnimation("dance", 1.0f);
    int completes = 0;
    // Adds 1 only for idle, so completions of other animations do not disturb the count.
    sk->AnimationState().Complete.AddListener(
        [&](TrackEntry* e) { completes += e->animationName() == "idle"; });
    sk->loop = true;
    sk->SetAnimationName("idle");
    // 1.6 / 0.5 = 3.2, so three loops end, at 0.5, 1.0 and 1.5 s, and the fourth is still running.
    eng().StepSeconds(1.6f);
    EXPECT_EQ(completes, 3);
    sk->SetTimeScale(0);
    eng().StepSeconds(1.0f);
    EXPECT_EQ(completes, 3) << "time scale 0 stops it";
    sk->SetTimeScale(1);
    // An unknown name yields no entry and leaves the current animation in place.
    EXPECT_EQ(sk->AnimationState().SetAnimation(0, "fly", true), nullptr);
    EXPECT_TRUE(Log::Contains("fly"));
    EXPECT_EQ(sk->AnimationName(), "idle");
    // A once-only animation completes once; the figure is drawn in its tint at its order.
    TrackEntry* e = sk->AnimationState().SetAnimation(0, "dance", false);
    int danceDone = 0;
    e->Complete = [&](TrackEntry*) { ++danceDone; };
    // Two and a half lengths of dance: a looping entry would have completed twice.
    eng().StepSeconds(2.5f);
    EXPECT_EQ(danceDone, 1);
    sk->skeleton().SetColor({1, 0, 0, 1});
    sk->SetSortingOrder(5);
    // The box spans y from -0.5 to 2.5 at order 4, one below the figure, so it also lies behind
    // the sampled point. That point is 1.2 units up, 60 % of 2, at 192 pixels per unit; blue there
    // would mean the order was ignored.
    Box(Color::Blue(), {0, 1, 0}, {3, 3}, 4);
    Image img = Capture();
    // The body (a disc at 60 % of the 2-unit height) is drawn in red over the blue box.
    EXPECT_TRUE(IsColor(At(img, {540, 960 + 1.2f * 192}), 255, 0, 0, 20));
}
