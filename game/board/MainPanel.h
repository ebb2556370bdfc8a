#pragma once
// The heads-up display of the main scene: the buy button with its offered car, price
// and smart-buy toggle, the speed-up timer, the fight buttons (level fight and the
// endless distance fight by ticket or video), the current drone, the badges and the
// buttons that open the other panels (the fight level map among them). It also holds
// the recycle bin.

#include <array>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/events/EventBus.h"
#include "engine/render/Sprite.h"
#include "game/Base.h"
#include "game/data/Records.h"

namespace tw {
class Animation;
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace tw

namespace game {

class MainPanel : public tw::Component {
public:
    // Set by the scene.
    tw::Animation* PlaneRecoverer = nullptr;  // the recycle bin
    tw::Image* ImgCreate = nullptr;
    tw::Text* TextCreatePrice = nullptr;
    tw::CanvasGroup* BtnCreateSushiGroup = nullptr;
    tw::Text* TextSpeedUpTimer = nullptr;
    tw::GameObject* QuestsTip = nullptr;
    tw::GameObject* VIPTip = nullptr;
    tw::GameObject* DroneTip = nullptr;
    tw::Button* BtnShop = nullptr;
    tw::Button* BtnVIP = nullptr;
    tw::Animation* BtnVIPShake = nullptr;
    tw::Button* BtnFight = nullptr;
    tw::Button* BtnDrone = nullptr;
    tw::Button* BtnInfinityFight = nullptr;
    tw::Button* BtnVideoInfinityFight = nullptr;
    tw::Text* TextInfinityFightTicket = nullptr;
    tw::Text* TextInfinityFightUnlockDesc = nullptr;
    tw::Text* TextFightLevel = nullptr;
    tw::Text* TextFightLevelProgress = nullptr;
    tw::GameObject* GroupUnlockInfinityFight = nullptr;
    tw::GameObject* GroupLockInfinityFight = nullptr;
    tw::Image* ImgCurrentDrone = nullptr;
    tw::Image* ImgSmartBuyCarToggle = nullptr;
    std::array<tw::SpriteRef, 2> SpriteSmartBuyCarToggle;  // 0: on, 1: off

    static constexpr float checkInfinityTicketInterval = 0.5f;

    void OnClickCreatePlane();
    void OnClickSmartBuyCarToggle();
    void OnClickPlaneShop();
    void OnClickSpeedUp();
    void OnClickSetting();
    void OnClickQuests();
    void OnClickDrone();
    void OnClickSpinWheel();
    void OnClickBoostsShop();
    void OnClickVIP();
    void OnClickCarLibrary();
    void OnClickLevelMap();
    void OnClickFight();
    void OnClickInfinityFight();
    void OnClickVideoInfinityFight();

    void FindBestCar();
    void UpdateBtnCreate();
    void OnVacancyNotEnough();
    void CheckInfinityTicketRecover();
    void UpdateInfinityTicketUI();
    void UpdateCurrentDroneImg();
    void UpdateMainDroneNew();
    void UpdateBtnVIPShake();

    // The car the buy button offers and its price.
    int OfferedLevel() const { return cacheLastCreatePlaneLevel; }
    double OfferedPrice() const { return cacheLastCreatePlanePrice; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void UpdateSpeedUpTimer();
    void EnterFight(bool infinity);

    int cacheLastCreatePlaneLevel = 1;
    PlaneStaticData cacheLastCreatePlaneStaticData;
    double cacheLastCreatePlanePrice = 0;
    bool hasSpeedUp = false;
    double lastCheckInfinityTicketTime = 0;
    std::vector<tw::Subscription> listeners;
};

// The level the smart buy offers: the level whose cars reach the top buyable level
// most cheaply by merging, given how many cars of each level the board holds.
// `priceOf(level)` is the current price of one car of that level.
int ChooseSmartBuyLevel(int top, const std::function<double(int)>& priceOf,
                        const std::function<int(int)>& countOnBoard);

}  // namespace game
