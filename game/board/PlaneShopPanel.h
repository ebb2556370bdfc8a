#pragma once
// The car shop: every car level in a scrolling list (views only for the rows in sight),
// each row offering exactly one way to get its car by how far the player has come —
// locked, for diamonds, for one video, or for coins at the current price. Bought cars
// arrive boxed on a random empty place. Every third coin purchase of a car at least two
// levels below the best is turned into the free-up offer instead. A second tab lists the
// two upgrade shops, the buyable steps first. Opened on the panel stack.

#include <vector>

#include "engine/core/Component.h"
#include "engine/events/EventBus.h"
#include "game/Base.h"
#include "game/data/Records.h"
#include "game/meta/Panel.h"

namespace tw {
class Button;
class GameObject;
class Image;
class RecyclingList;
class Text;
class Toggle;
class ToggleGroup;
}  // namespace tw

namespace game {

class ParkingPlace;
class PlaneShopPanel;

// One car row of the shop.
class PlaneShopItem : public tw::Component {
public:
    // Set by the row's layout.
    tw::Image* ImgPlane = nullptr;
    tw::Image* ImgShadow = nullptr;
    tw::Image* ImgSale = nullptr;
    tw::Text* TextOffRatio = nullptr;
    tw::Text* TextName = nullptr;
    tw::Text* TextPrice = nullptr;
    tw::Text* TextDiamondPrice = nullptr;
    tw::GameObject* GroupDesc = nullptr;
    tw::Image* ImgAttack = nullptr;
    tw::Image* ImgHP = nullptr;
    tw::Image* ImgCoins = nullptr;
    tw::Button* BtnBuy = nullptr;
    tw::Button* BtnVideoBuy = nullptr;
    tw::Button* BtnDiamondBuy = nullptr;
    tw::GameObject* ImgLocked = nullptr;

    // Shows the car `record` (a car level of the table) for `panel`.
    void Init(PlaneShopPanel* panel, const PlaneStaticData& record);
    // The buy mode for the highest unlocked level `unlockLevel`.
    void UpdateIcon(int unlockLevel);
    void UpdatePrice();
    void UpdatePriceDiamond();
    void UpdateDiscount();

    void OnClickBuy();
    void OnClickVideoBuy();
    void OnClickDiamondBuy();

    // The car level shown, or null before Init.
    const PlaneStaticData* Record() const { return currentPlaneStaticData; }

    void Awake() override;
    void OnDestroy() override;

private:
    // A random empty place, or null after closing the shop and telling the player.
    ParkingPlace* EmptyPlaceOrClose();

    tw::WeakRef<PlaneShopPanel> shopPanel;
    const PlaneStaticData* currentPlaneStaticData = nullptr;  // a row of the loaded car table
    std::vector<tw::Subscription> listeners;
};

class PlaneShopPanel : public Panel {
public:
    // Set by the panel's layout.
    tw::RecyclingList* SushiShopGroup = nullptr;
    tw::RecyclingList* OtherShopGroup = nullptr;
    tw::ToggleGroup* Tab = nullptr;
    tw::Toggle* CarTab = nullptr;
    tw::Toggle* OtherTab = nullptr;

    // Coin purchases since the last free-up offer (with the scene, not stored).
    int BuySushiTimes = 0;

    // Fills the car list and shows the car tab.
    void InitItems();
    void SushiShopUpdateChildren(int index, tw::GameObject& view);
    void OtherShopUpdateChildren(int index, tw::GameObject& view);
    // Puts the upgrade items in display order: next steps, then owned, then later ones.
    void UpdateOtherItemOrder();
    // The upgrade tab: re-orders and refills the upgrade list.
    void OnClickGuideBtnOther();
    // The car tab.
    void OnClickCarTab();
    void OnClickBtnClose();
    // Closes the shop the way its close button does, without the click.
    void Close();

    const std::vector<ShopOthersStaticData>& OtherShopDataList() const { return otherShopDataList; }

    // Wires the lists and fills the car list: the panel wakes when it first opens, so the
    // rows are there in the first frame it shows.
    void Awake() override;

private:
    void ShowPage(bool others);

    std::vector<ShopOthersStaticData> otherShopDataList;
};

}  // namespace game
