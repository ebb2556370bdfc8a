#pragma once
// The coin and diamond counters of the main scene's top bar, the coin pulse, and the
// lot decoration that shows a full or empty slot.

#include <vector>

#include "engine/core/Component.h"
#include "engine/events/EventBus.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "game/Base.h"

namespace tw {
class Image;
class Text;
}  // namespace tw

namespace game {

class CoinUpdater : public tw::Component {
public:
    tw::Text* TextCoin = nullptr;
    void UpdateCoin();
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    tw::Subscription coinChanged;
};

class DiamondUpdater : public tw::Component {
public:
    tw::Text* TextDiamond = nullptr;
    void UpdateDiamond();
    // The plus button beside the counter: more diamonds in the diamond shop.
    void OnClickMoreDiamond();
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    tw::Subscription diamondChanged;
};

// Pulses the coin counter on every coin change.
class CoinScaleUpdater : public tw::Component {
public:
    Vector3 targetScale{1.2f, 1.2f, 1.2f};
    void UpdateCoinScale();
    void Awake() override;
    void OnDestroy() override;

private:
    tw::TweenSequence currentSeq;
    tw::Subscription coinChanged;
};

// A lot decoration: entry UnlockedBarCounterLevel of `full` or `empty` on its image.
class RunSlot : public tw::Component {
public:
    tw::Image* Image = nullptr;
    std::vector<tw::SpriteRef> full;
    std::vector<tw::SpriteRef> empty;
    void UpdateSprite(bool hasPlane);
};

}  // namespace game
