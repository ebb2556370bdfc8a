#pragma once
// One parking place of the merge board: locked, for sale, reserved for VIP, or owned
// (empty or holding one car piece). It shows its look and price, sells itself, takes
// its VIP grant, creates the car piece that stands on it and keeps the saved record in
// step with it.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/events/EventBus.h"
#include "engine/render/Sprite.h"
#include "game/Base.h"
#include "game/data/Records.h"

namespace tw {
class Button;
class Image;
class Text;
}  // namespace tw

namespace game {

class Plane;
struct ParkingPlaceInfo;

class ParkingPlace : public tw::Component {
public:
    // The four looks, in the order of Texts::ParkingPlaceSpritePaths.
    enum class Look { Owned = 0, Locked = 1, ForSale = 2, VIP = 3 };

    // Set by the place template.
    tw::Image* ImgPlace = nullptr;
    tw::Button* BtnBuy = nullptr;
    tw::Text* TextCost = nullptr;
    tw::Image* ImgCanMerge = nullptr;
    tw::GameObject* MergeEffect = nullptr;
    tw::GameObject* OpenBoxEffect = nullptr;
    tw::GameObject* UnlockEffect = nullptr;
    std::string PlaneTemplate;  // template path of the car pieces

    // The place's saved record (the very record of UserData::ParkingPlaceInfoDic).
    ParkingPlaceInfo* Info = nullptr;
    Plane* PlaneInstance = nullptr;

    void Init(ParkingPlaceInfo& placeInfo, bool canBuyPlace);
    void InitSprite();
    void UpdateSprite();
    // Puts a new car piece of `level` here (0 clears the place). `animName` and
    // `boxId` may be empty.
    void CreatePlane(int level, std::string_view animName, bool withBox, std::string_view boxId);
    void BindPlane(Plane* plane);
    void ClearPlane(bool destroyPlane);
    void OnClickBuy();
    void UnlockVIPPlace(int unlockId);
    void OnOtherPlaceBought(int boughtId);
    bool IsEmpty() const;
    bool IsVIPPlace() const { return staticInfo.IsVIPExclusive; }
    bool CanBuy() const { return canBuy; }
    const ParkingPlaceStaticData& StaticInfo() const { return staticInfo; }
    Look CurrentLook() const { return look; }
    void OnOtherDragBegin(Plane* plane);
    void OnOtherDragEnd();
    void PlayMergeEffect();
    void PlayGetEffect();
    void PlayOpenBoxEffect();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowLook(Look newLook);
    static void Restart(tw::GameObject* effect);

    ParkingPlaceStaticData staticInfo;
    bool canBuy = false;
    Look look = Look::Locked;
    std::array<tw::SpriteRef, 4> sprites;  // owned, locked, for sale, VIP
    std::vector<tw::Subscription> listeners;
};

}  // namespace game
