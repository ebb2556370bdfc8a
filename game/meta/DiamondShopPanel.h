#pragma once
// The diamond shop: diamond packs paid in videos watched in the shop (one shared counter;
// a pack spends its videos when claimed), and the cycle reward, which counts every
// rewarded video anywhere and pays 400 diamonds and three days of earnings every 20.
// Opened on the panel stack whenever a feature reports a lack of diamonds.

#include <functional>
#include <vector>

#include "engine/events/EventBus.h"
#include "game/Base.h"
#include "game/data/Records.h"
#include "game/meta/Panel.h"

namespace tw {
class Button;
class Image;
class Text;
class Transform;
}  // namespace tw

namespace game {

class DiamondShopItem : public tw::Component {
public:
    // Set by the row's layout.
    tw::Text* TextDesc = nullptr;
    tw::Text* TextDiamondCount = nullptr;
    tw::Image* ImgIcon = nullptr;
    tw::Text* TextAlready = nullptr;
    tw::Button* BtnGet = nullptr;
    tw::Button* BtnVideo = nullptr;

    void Init(const DiamondShopStaticData& data);
    void OnVideoCountChange();
    void OnClickVideo();
    void OnClickGet();

    const DiamondShopStaticData& Data() const { return currentData; }

    void Awake() override;
    void OnDestroy() override;

private:
    DiamondShopStaticData currentData;
    tw::Subscription videoChanged;
};

class DiamondShopPanel : public Panel {
public:
    // Set by the panel's layout.
    tw::Text* TextDiamond = nullptr;
    tw::Text* TextEarningTime = nullptr;
    tw::Text* TextDesc = nullptr;
    tw::Image* ImgProgress = nullptr;
    tw::Text* TextTimes = nullptr;
    tw::Button* BtnGet = nullptr;
    tw::Transform* Content = nullptr;
    std::function<DiamondShopItem*(tw::Transform* parent)> ItemTemplate;

    void OnVideoCountChange();
    void OnClickGetCycleReward();
    void OnClickBtnClose();

    const std::vector<DiamondShopItem*>& Items() const { return items; }

    void Awake() override;
    void Start() override;
    // Counts may have moved while the panel was hidden.
    void OnEnable() override;
    void OnDestroy() override;

private:
    std::vector<DiamondShopItem*> items;
    tw::Subscription videoCountChanged;
};

}  // namespace game
