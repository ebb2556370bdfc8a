#pragma once
// One flying icon of a currency burst: it pops up and sideways from where it was put,
// drops a little, stays a moment, flies into the counter and removes itself. The
// timings and the sideways swing are drawn per icon, so a burst spreads out.

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/data/EasyDiamondParameter.h"

namespace game {

class DiamondSpawner : public tw::Component {
public:
    // Set by the icon's template.
    tw::Image* ImgIcon = nullptr;
    tw::SpriteRef SpriteDiamond;
    tw::SpriteRef SpriteCoin;

    // Seconds of each stage, drawn uniformly from [min, max].
    float UpTimeMin = 0.2f, UpTimeMax = 0.3f;
    float DownTimeMin = 0.2f, DownTimeMax = 0.3f;
    float StayTimeMin = 0.2f, StayTimeMax = 0.3f;
    float FlyTimeMin = 0.6f, FlyTimeMax = 0.8f;

    // Starts the flight from the icon's current place to `targetPosition` (scene
    // coordinates). The swing is in canvas pixels of the icon's parent.
    void Init(tw::Vector3 targetPosition, DiamondSpawnerType type);

    // The whole flight, once Init has drawn it.
    float TotalTime() const { return upTime + downTime + stayTime + flyTime; }

private:
    float upTime = 0, downTime = 0, stayTime = 0, flyTime = 0;
    tw::Vector3 positionTemp1, positionTemp2;
};

}  // namespace game
