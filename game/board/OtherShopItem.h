#pragma once
// One step of an upgrade shop in the car shop's upgrade tab: the bar counter (every car's
// lap earnings rise) or the discount (every car's coin price falls). Steps are bought one
// at a time, in order, for diamonds; a row shows the step as owned, next (with its buy
// button) or locked.

#include "engine/core/Component.h"
#include "engine/events/EventBus.h"
#include "game/Base.h"
#include "game/data/Records.h"

namespace tw {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace tw

namespace game {

class PlaneShopPanel;

class OtherShopItem : public tw::Component {
public:
    // How a row stands against the steps bought so far.
    enum class State { Owned, Next, Locked };

    // Set by the row's layout.
    tw::Image* ImgIcon = nullptr;
    tw::Text* TextTitle = nullptr;
    tw::Text* TextDesc = nullptr;
    tw::Text* TextPrice = nullptr;
    tw::Button* BtnBuy = nullptr;
    tw::GameObject* ImgOwned = nullptr;
    tw::GameObject* ImgLocked = nullptr;

    void Init(const ShopOthersStaticData& record, PlaneShopPanel* shop);
    void UpdatePrice();
    void OnClickBuy();

    State CurrentState() const;
    const ShopOthersStaticData& Record() const { return othersStaticData; }

    void Awake() override;
    void OnDestroy() override;

private:
    tw::WeakRef<PlaneShopPanel> parentPlaneShop;
    ShopOthersStaticData othersStaticData;
    bool hasRecord = false;
    tw::Subscription diamondChanged;
};

}  // namespace game
