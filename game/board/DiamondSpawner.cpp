/*
 * Animates one currency icon along a randomly drawn path and destroys it at the end. Init draws
 * all the values first, then builds a single sequence from them. The icon must already be in place
 * when Init is called, because the path starts from its local position.
 */
#include "game/board/DiamondSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/board/FlyInRandom.h"

namespace game {
namespace {

// The sideways swing and the height of the pop, in canvas pixels.
constexpr float swingMin = 50, swingMax = 100;
constexpr float popMin = 100, popMax = 200;

}  // namespace

void DiamondSpawner::Init(tw::Vector3 targetPosition, DiamondSpawnerType type) {
    if (ImgIcon) {
        ImgIcon->Sprite = type == DiamondSpawnerType::Coin ? SpriteCoin : SpriteDiamond;
    }
    tw::Transform& transform = GetTransform();
    const tw::Vector3 start = transform.LocalPosition();
    positionTemp1 = start;
    positionTemp2 = start;

    upTime = FlyInRandom::Range(UpTimeMin, UpTimeMax);
    downTime = FlyInRandom::Range(DownTimeMin, DownTimeMax);
    stayTime = FlyInRandom::Range(StayTimeMin, StayTimeMax);
    flyTime = FlyInRandom::Range(FlyTimeMin, FlyTimeMax);

    float swing = FlyInRandom::Range(swingMin, swingMax);
    if (FlyInRandom::Range(0, 1) <= 0.5f) {
        swing = -swing;
    }
    // The top of the arc is halfway along the swing, and the drop ends at the starting height.
    // From (0, 0) with a swing of -80 and a rise of 150, the icon goes to (-40, 150), then (-80,
    // 0).
    positionTemp1.x += swing / 2;
    positionTemp1.y += FlyInRandom::Range(popMin, popMax);
    positionTemp2.x += swing;

    tw::GameObject* icon = &GetGameObject();
    tw::Tweens::Sequence(icon)
        .Append(tw::Tweens::LocalMove(transform, positionTemp1, upTime).SetEase(tw::Ease::OutQuad))
        .Append(tw::Tweens::LocalMove(transform, positionTemp2, downTime).SetEase(tw::Ease::InQuad))
        .Append(tw::Tweens::LocalMove(transform, positionTemp2, stayTime))
        .Append(tw::Tweens::Move(transform, targetPosition, flyTime).SetEase(tw::Ease::InOutQuad))
        .AppendCallback([icon] { tw::Object::Destroy(icon); });
}

}  // namespace game
