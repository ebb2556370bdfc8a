#pragma once
// The boosts shop: coins at once for diamonds, as many as the board earns in a number of
// hours at its current speed (4 hours, 1 day, 2 days). Opened on the panel stack, also
// whenever a coin purchase fails for lack of coins.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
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

class BoostsShopItem : public tw::Component {
public:
    // Set by the row's layout.
    tw::Text* TextDesc1 = nullptr;
    tw::Image* ImgIcon = nullptr;
    tw::Text* TextCoinCount = nullptr;
    tw::Text* TextDesc2 = nullptr;
    tw::Button* BtnBuy = nullptr;
    tw::Text* TextPrice = nullptr;

    void Init(const BoostsShopStaticData& record);
    void OnUpdatePrice();
    void OnClickBuy();

    // The coins the boost pays now.
    double CoinCount() const;
    const BoostsShopStaticData* Record() const { return hasRecord ? &currentData : nullptr; }

    void Awake() override;
    // The offer follows the board's current earnings each time the row shows.
    void OnEnable() override;
    void OnDestroy() override;

private:
    void UpdateCoinCount();

    BoostsShopStaticData currentData;
    bool hasRecord = false;
    tw::Subscription diamondChanged;
};

class BoostsShopPanel : public Panel {
public:
    // Set by the panel's layout: where the rows go and how to make one.
    tw::Transform* Content = nullptr;
    std::function<BoostsShopItem*(tw::Transform* parent)> ItemTemplate;

    // One row per built-in boost.
    void InitItems();
    void OnClickBtnClose();

    const std::vector<BoostsShopItem*>& Items() const { return items; }

    // The panel wakes when it first opens: the rows are there in the first frame it shows.
    void Awake() override;

private:
    std::vector<BoostsShopItem*> items;
};

}  // namespace game
