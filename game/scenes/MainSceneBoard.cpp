// The board's templates: a parking place (four looks, the buy button with its price,
// the merge highlight and three effects), a car piece (car, level badge, gift box, the
// clips "BoxDown", "OpenBox", "Merge" and "MergeDone") and the floating lap label.

#include "engine/core/Templates.h"
#include "engine/render/ParticleEffect.h"
#include "engine/tween/Animation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/board/ParkingPlace.h"
#include "game/board/Plane.h"
#include "game/data/Texts.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/UiKit.h"

namespace game::MainScene {
namespace {

constexpr tw::Vector2 CellSize{240, 240};
constexpr tw::Vector2 CarSize{200, 200};

// An effect that plays its clip whenever it is switched on and hides itself after.
tw::GameObject* MakeEffect(tw::Transform* parent, std::string name, std::string_view sprite, float size,
                           float seconds, bool spin, tw::Color sparkle) {
    tw::Image* image = ui::MakeImage(parent, std::move(name), sprite, ui::At({0, 0}, {size, size}));
    image->RaycastTarget = false;
    image->Effects.Additive = true;
    tw::GameObject& object = image->GetGameObject();
    object.AddComponent<tw::CanvasGroup>();
    // A few particles on top of the picture.
    tw::GameObject* particles = tw::GameObject::Create("Particles", &object.GetTransform());
    auto* effect = particles->AddComponent<tw::ParticleEffect>();
    tw::ParticleEffect::MakeSparkle(*effect, sparkle);
    effect->SortingOrder = 1;
    auto* animation = object.AddComponent<tw::Animation>();
    animation->PlayAutomatically = true;
    animation->AddClip("Play", [seconds, spin](tw::GameObject& go) {
        tw::Transform& transform = go.GetTransform();
        auto* group = go.GetComponent<tw::CanvasGroup>();
        transform.SetLocalScale({0.4f, 0.4f, 1});
        transform.SetLocalRotationZ(0);
        group->Alpha = 1;
        tw::TweenSequence clip = tw::Tweens::Sequence(&go);
        clip.Append(tw::Tweens::Scale(transform, 1.15f, seconds * 0.5f).SetEase(tw::Ease::OutBack));
        if (spin) {
            clip.Join(tw::Tweens::LocalRotate(transform, 90, seconds));
        }
        clip.Append(tw::Tweens::Property(
            *group, [](tw::CanvasGroup& g) { return g.Alpha; },
            [](tw::CanvasGroup& g, float a) { g.Alpha = a; }, 0.0f, seconds * 0.5f));
        tw::GameObject* self = &go;
        clip.OnComplete([self] { self->SetActive(false); });
        return clip;
    });
    object.SetActive(false);
    return &object;
}

tw::GameObject* BuildPlace(tw::Transform* parent) {
    tw::GameObject* root = ui::MakeNode(parent, "ParkingPlace", ui::At({0, 0}, CellSize));
    auto* place = root->AddComponent<ParkingPlace>();
    place->PlaneTemplate = std::string(PlaneTemplate);
    place->ImgPlace =
        ui::MakeImage(&root->GetTransform(), "ImgPlace", Texts::ParkingPlaceSpritePaths[0], ui::Fill());
    place->ImgPlace->RaycastTarget = false;
    place->ImgCanMerge =
        ui::MakeImage(&root->GetTransform(), "ImgCanMerge", "Effects/Board/can_merge_highlight", ui::Fill());
    place->ImgCanMerge->RaycastTarget = false;

    // The buy button covers the place; the price sits over the coin at its foot.
    tw::Button* buy = ui::MakeButton(&root->GetTransform(), "BtnBuy", ui::Art::White, ui::Fill(),
                                     [place] { place->OnClickBuy(); });
    if (auto* face = buy->GetGameObject().GetComponent<tw::Image>()) {
        face->Color = {1, 1, 1, 0.01f};  // invisible, but it takes the tap
    }
    place->BtnBuy = buy;
    // "[coin] price" at the foot of the place; the coin is the text's child so it shows and
    // hides with it. The text starts just right of the middle, so the pair stays roughly
    // centred from "5K" to "534.8K".
    place->TextCost =
        ui::MakeText(&buy->GetTransform(), "TextCost", "0", ui::At({45, 22}, {130, 56}, ui::Bottom),
                     {38, ui::Colors::White, tw::TextAnchor::MiddleLeft, true, true});
    place->TextCost->RaycastTarget = false;
    ui::MakeImage(&place->TextCost->GetTransform(), "Coin", ui::Art::Coin,
                  ui::At({-54, 0}, {46, 46}, ui::Left))
        ->RaycastTarget = false;

    place->MergeEffect = MakeEffect(&root->GetTransform(), "MergeEffect", "Effects/Board/merge_flash", 260,
                                    0.4f, false, {1.0f, 0.95f, 0.6f, 1});
    place->OpenBoxEffect = MakeEffect(&root->GetTransform(), "OpenBoxEffect", "Effects/Board/open_box_burst",
                                      280, 0.45f, true, {1.0f, 0.8f, 0.3f, 1});
    place->UnlockEffect = MakeEffect(&root->GetTransform(), "UnlockEffect", "Effects/Board/unlock_rays", 300,
                                     0.8f, true, {0.6f, 1.0f, 0.6f, 1});
    return root;
}

void AddPlaneClips(tw::Animation& animation, Plane& plane) {
    Plane* piece = &plane;
    animation.AddClip(std::string(Plane::AnimBoxDown), [piece](tw::GameObject& go) {
        // The box falls onto the place and bounces.
        tw::Transform& box = piece->ImgBox->GetTransform();
        box.SetLocalPosition({0, 320, 0});
        box.SetLocalScale({0.8f, 0.8f, 1});
        tw::TweenSequence clip = tw::Tweens::Sequence(&go);
        clip.Append(tw::Tweens::LocalMoveY(box, 0, 0.45f).SetEase(tw::Ease::OutBounce));
        clip.Join(tw::Tweens::Scale(box, 1.0f, 0.45f));
        return clip;
    });
    animation.AddClip(std::string(Plane::AnimOpenBox), [piece](tw::GameObject& go) {
        // A shake, then the box swells as it bursts open.
        tw::Transform& box = piece->ImgBox->GetTransform();
        box.SetLocalPosition({0, 0, 0});
        box.SetLocalRotationZ(0);
        tw::TweenSequence clip = tw::Tweens::Sequence(&go);
        clip.Append(tw::Tweens::LocalRotate(box, 12, 0.06f))
            .Append(tw::Tweens::LocalRotate(box, -12, 0.08f))
            .Append(tw::Tweens::LocalRotate(box, 0, 0.06f))
            .Append(tw::Tweens::Scale(box, 1.3f, 0.1f));
        clip.OnComplete([&box] {
            box.SetLocalScale({1, 1, 1});
            box.SetLocalRotationZ(0);
        });
        return clip;
    });
    animation.AddClip(std::string(Plane::AnimMerge), [piece](tw::GameObject& go) {
        // Two cars spring apart and rush together.
        tw::Transform& left = piece->Item1->GetTransform();
        tw::Transform& right = piece->Item2->GetTransform();
        for (tw::Transform* item : {&left, &right}) {
            item->GetGameObject().SetActive(true);
            item->SetLocalPosition({0, 0, 0});
        }
        tw::TweenSequence clip = tw::Tweens::Sequence(&go);
        clip.Append(tw::Tweens::LocalMoveX(left, -70, 0.15f).SetEase(tw::Ease::OutQuad))
            .Join(tw::Tweens::LocalMoveX(right, 70, 0.15f).SetEase(tw::Ease::OutQuad))
            .Append(tw::Tweens::LocalMoveX(left, 0, 0.13f).SetEase(tw::Ease::InQuad))
            .Join(tw::Tweens::LocalMoveX(right, 0, 0.13f).SetEase(tw::Ease::InQuad));
        clip.OnComplete([&left, &right] {
            left.GetGameObject().SetActive(false);
            right.GetGameObject().SetActive(false);
        });
        return clip;
    });
    animation.AddClip(std::string(Plane::AnimMergeDone), [](tw::GameObject& go) {
        tw::Transform& transform = go.GetTransform();
        transform.SetLocalScale({0.5f, 0.5f, 1});
        return tw::Tweens::Scale(transform, 1.0f, 0.3f).SetEase(tw::Ease::OutBack);
    });
}

tw::GameObject* BuildPlane(tw::Transform* parent) {
    tw::GameObject* root = ui::MakeNode(parent, "Plane", ui::At({0, 0}, CarSize));
    auto* plane = root->AddComponent<Plane>();
    // The root image takes the presses (invisible).
    plane->ImgParent = root->AddComponent<tw::Image>();
    plane->ImgParent->Color = {1, 1, 1, 0.01f};
    tw::Transform* t = &root->GetTransform();
    plane->Item1 = ui::MakeImage(t, "Item1", {}, ui::Fill());
    plane->Item2 = ui::MakeImage(t, "Item2", {}, ui::Fill());
    for (tw::Image* item : {plane->Item1, plane->Item2}) {
        item->RaycastTarget = false;
        item->PreserveAspect = true;
        item->GetGameObject().SetActive(false);
    }
    plane->ImgPlane = ui::MakeImage(t, "ImgPlane", {}, ui::Fill());
    plane->ImgPlane->RaycastTarget = false;
    plane->ImgPlane->PreserveAspect = true;
    // The level badge sits on the car picture, so it shows and hides with it.
    // Two digits shrink to stay on the red disc (its inner 38 px, inside the white rim).
    tw::Image* badge = ui::MakeImage(&plane->ImgPlane->GetTransform(), "LevelBadge", ui::Art::Badge,
                                     ui::At({4, -4}, {60, 60}, ui::TopLeft));
    badge->RaycastTarget = false;
    plane->TextLevel = ui::MakeText(&badge->GetTransform(), "TextLevel", "1", ui::Fill(11, 11, 11, 11),
                                    {32, ui::Colors::White, tw::TextAnchor::MiddleCenter, true, true});
    plane->TextLevel->RaycastTarget = false;
    plane->TextLevel->Wrap = false;
    plane->TextLevel->BestFit = true;
    plane->TextLevel->OutlineWidth = 2;
    plane->ImgBox = ui::MakeImage(t, "ImgBox", {}, ui::At({0, 0}, {190, 190}));
    plane->ImgBox->RaycastTarget = false;
    plane->ImgBox->GetGameObject().SetActive(false);
    plane->CoinParent = &ui::MakeNode(t, "CoinParent", ui::At({0, 40}, {10, 10}, ui::Top))->GetTransform();
    plane->CoinTemplate = std::string(GoalCoinTemplate);
    plane->Anim = root->AddComponent<tw::Animation>();
    AddPlaneClips(*plane->Anim, *plane);
    return root;
}

tw::GameObject* BuildGoalCoin(tw::Transform* parent) {
    tw::GameObject* root = ui::MakeNode(parent, "GoalCoin", ui::At({0, 0}, {260, 64}));
    root->AddComponent<tw::CanvasGroup>()->BlocksRaycasts = false;
    // The piece lays the coin and the amount out as a centred pair whenever the amount changes.
    ui::MakeImage(&root->GetTransform(), "Coin", ui::Art::Coin, ui::At({0, 0}, {54, 54}))->RaycastTarget =
        false;
    tw::Text* text = ui::MakeText(&root->GetTransform(), "Text", "0", ui::At({0, 0}, {200, 64}),
                                  {44, ui::Colors::Gold, tw::TextAnchor::MiddleCenter, true, true});
    text->RaycastTarget = false;
    text->Wrap = false;  // its rect is the estimated width of the amount: never break it
    return root;
}

}  // namespace

void RegisterBoardTemplates() {
    tw::Templates::Register(std::string(PlaceTemplate), BuildPlace);
    tw::Templates::Register(std::string(PlaneTemplate), BuildPlane);
    tw::Templates::Register(std::string(GoalCoinTemplate), BuildGoalCoin);
}

}  // namespace game::MainScene
