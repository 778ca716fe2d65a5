/*
 * Builds the template of a dancing figure and the two-state animator that pops it in and shrinks
 * it away. The animation component and animator sit on the root, the tinted skeleton is its child,
 * and the shop icon hangs from the skeleton. Scaling the root therefore carries body and icon
 * along together.
 */
#include "music_mode/character_figure.h"

#include "engine/render/skeleton_animation.h"
#include "engine/render/sprite_renderer.h"
#include "music_mode/character_animation.h"

using namespace engine;

namespace {
constexpr Color kPalette[] = {
    {0.93f, 0.36f, 0.30f, 1}, {0.98f, 0.66f, 0.22f, 1}, {0.36f, 0.42f, 0.90f, 1},
    {0.30f, 0.72f, 0.52f, 1}, {0.85f, 0.40f, 0.80f, 1}, {0.40f, 0.78f, 0.90f, 1},
    {0.95f, 0.50f, 0.50f, 1}, {0.50f, 0.35f, 0.80f, 1}, {0.55f, 0.85f, 0.40f, 1},
    {0.95f, 0.85f, 0.35f, 1}, {0.75f, 0.60f, 0.45f, 1}, {0.70f, 0.70f, 0.95f, 1},
};
}  // namespace

Color CharacterColor(int id) {
    // Ids past the table wrap round: with 12 colours, id 14 gets entry 2.
    return kPalette[size_t(id) % std::size(kPalette)];
}

AnimatorControllerPtr ShowHideController(const std::string& show, const std::string& hide,
                                         const char* showEvent) {
    auto in = MakeClip(show, 0.4f);
    in->Scale("", {{0, {0, 0, 1}}, {0.3f, {1.15f, 1.15f, 1}}, {0.4f, {1, 1, 1}}});
    // Fires at the peak of the 1.15 overshoot, 0.1 s before the scale settles at 1.
    if (showEvent) in->Event(0.3f, showEvent);
    auto out = MakeClip(hide, 0.3f);
    out->Scale("", {{0, {1, 1, 1}}, {0.3f, {0, 0, 1}}});
    auto c = std::make_shared<AnimatorController>(show);
    c->AddState(show, in);
    c->AddState(hide, out);
    return c;
}

PrefabRef CharacterFigureTemplate(const CharacterData& data) {
    // The entry is captured by value, so the template doesn't depend on the caller's object
    // staying alive.
    return MakePrefab("Figure_" + data.displayName, [data](GameObject& root) {
        auto* anim = root.AddComponent<CharacterAnimation>();
        auto* animator = root.AddComponent<Animator>();
        animator->SetController(ShowHideController(CharacterAnimation::kShowState,
                                                   CharacterAnimation::kHideState,
                                                   CharacterAnimation::kFxEvent));
        anim->Animator = animator;

        auto* body = GameObject::Create("Skeleton", root.transform());
        auto* skel = body->AddComponent<SkeletonAnimation>();
        skel->size = {2.6f, 4.4f};
        skel->material()->color = CharacterColor(data.id);
        // Sounds with several loops also change dance now and then.
        anim->animationName = {"dance_" + data.displayName};
        // Ids 2, 5, 8 and so on get a second loop, since 5 % 3 is 2; the others keep one.
        if (data.id % 3 == 2) anim->animationName.push_back("sway_" + data.displayName);
        for (const auto& n : anim->animationName)
            skel->AddAnimation(n, 0.6f);
        anim->skeletonAnimation = skel;

        auto* hat = GameObject::Create("Icon", body->transform());
        hat->transform()->SetLocalPosition({0, 4.7f, 0});
        hat->transform()->SetLocalScale({1.4f, 1.4f, 1});
        auto* sr = hat->AddComponent<SpriteRenderer>();
        sr->SetSprite(data.iconShop);
        sr->SetSortingOrder(5);
    });
}
