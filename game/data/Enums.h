/*
 * Fixes the numbers of the data enumerations and pairs each one with a name and a count. The macro
 * below fills in EnumTraits, and IsDefinedEnumValue uses the count to tell whether a number read
 * from outside names a member. Adding a member therefore takes two edits, the enumerator and its
 * count.
 */
#pragma once
// The enumerations of the static data. Their numbers are what the data documents and
// the stored player records hold, so they never change; new members go at the end.
// EnumTraits gives each its name and member count, for the data checks' messages.

#include <string_view>
#include <type_traits>

namespace game {

enum class EnemyType {
    NormalCar = 0,
    OffensiveCar = 1,
    ExplodeCar = 2,
    BossCar = 3,
    GuidedMissile = 4,
    Roadblock = 5,
    CoinCar = 6,
    DiamondCar = 7,
    NormalBoxCar = 8,
    GoldBoxCar = 9,
    CoinControler = 10,
};

// None is 0, so a zeroed record member of this type means no drone.
enum class DroneType {
    None = 0,
    Gatling = 1,
    Shotgun = 2,
    Rocket = 3,
    EMP = 4,
    Flamethrower = 5,
    Frozen = 6,
    Thunder = 7,
    Cannon = 8,
};

enum class ShopOthersType {
    BarCounter = 0,  // place earnings
    Discount = 1,    // car price discount
};

// Numbers are not shared between enumerations: Diamond is 2 here but 1 in DropPropType and
// RewardType. Casting this one's Diamond to RewardType would give GoldenBox, so convert by name.
enum class UFOType {
    GoldenBox = 0,
    CoinRatio = 1,
    Diamond = 2,
};

enum class DropPropType {
    Coin = 0,
    Diamond = 1,
    Magnetism = 2,
    Hp = 3,
    Sprint = 4,
    AttackUp = 5,
    RemoveRoadblock = 6,
    EnemyDisarm = 7,
    NormalBox = 8,
    GoldBox = 9,
    GoldBar = 10,
};

enum class RewardType {
    Coin = 0,
    Diamond = 1,
    GoldenBox = 2,
    CoinRatio = 3,
    SpeedUp = 4,
};

enum class AcceptType {
    Default = 0,
    Daily = 1,
    OtherComplete = 2,
};

enum class CompleteType {
    MergeTimes = 0,
    WatchVideoTimes = 1,
    GetSushiInScene = 2,
    InfinityMatchDistance = 3,
};

// The numbers do not follow the order of play: FromFightLevel3 is 18, OnFirstFightSucceed 20 and
// FromFightLevel5 21. Do not compare them to judge progress.
enum class GuideEvent {
    AtOnce = 0,
    GameInit = 1,
    CreateSushi = 2,
    MergeSushi = 3,
    CloseNewUnlock = 4,
    FlySushi = 5,
    FinishRound = 6,
    OpenBox = 7,
    StopFly = 8,
    OpenExchange = 9,
    DoExchange = 10,
    CloseExchange = 11,
    OpenShop = 12,
    OtherShopInitOver = 13,
    OtherShopBuyItem = 14,
    OpenDronePanel = 15,
    ClickFirstDroneBtn = 16,
    ClickUpgradeDroneBtn = 17,
    FromFightLevel3 = 18,
    QuitGame = 19,
    OnFirstFightSucceed = 20,
    FromFightLevel5 = 21,
    ClickSecondDroneBtn = 22,
    ClickFightBtn = 23,
    OnVacancyNotEnough = 24,
    OnBuyVacancy = 25,
    OnUnlockVIPVacancy1 = 26,
    OnUnlockVIPVacancy2 = 27,
};

enum class GuideObject {
    None = 0,
    MainCreateBtn = 1,
    FirstSushi = 2,
    SecondSushi = 3,
    MainExchangeBtn = 4,
    ExchangePanelExchangeBtn = 5,
    ExchangePanelCloseBtn = 6,
    MainShopBtn = 7,
    ShopPanelOtherBtn = 8,
    ShopPanelOtherFirstItem = 9,
    MainDroneBtn = 10,
    FirstDroneBtn = 11,
    UpgradeDroneBtn = 12,
    FightBtn = 13,
    SecondDroneBtn = 14,
    FirstLockedParkingPlace = 15,
};

enum class GuideObjectEventType {
    None = 0,
    Click = 1,
    Drag = 2,
};

enum class GuideSpecialAction {
    None = 0,
    MustMerge = 1,
    MustFly = 2,
    GiveBox = 3,
};

// Has no None member, so a zeroed value means FixWidth.
enum class Camera2DScalerType {
    FixWidth = 0,
    FixHeight = 1,
};

// Every enumeration above numbers its members 0 .. Count - 1 without gaps.
template <class E>
struct EnumTraits;

// #E turns the enumeration's name into its text. The closing semicolon is left out because each
// use supplies it.
#define TIDEWELL_ENUM_TRAITS(E, count)               \
    template <>                                      \
    struct EnumTraits<E> {                           \
        static constexpr std::string_view Name = #E; \
        static constexpr int Count = count;          \
    }

// Each count is the last member's number plus one: CoinControler is 10, so 11 here. A count left
// too low makes IsDefinedEnumValue refuse the newest member.
TIDEWELL_ENUM_TRAITS(EnemyType, 11);
TIDEWELL_ENUM_TRAITS(DroneType, 9);
TIDEWELL_ENUM_TRAITS(ShopOthersType, 2);
TIDEWELL_ENUM_TRAITS(UFOType, 3);
TIDEWELL_ENUM_TRAITS(DropPropType, 11);
TIDEWELL_ENUM_TRAITS(RewardType, 5);
TIDEWELL_ENUM_TRAITS(AcceptType, 3);
TIDEWELL_ENUM_TRAITS(CompleteType, 4);
TIDEWELL_ENUM_TRAITS(GuideEvent, 28);
TIDEWELL_ENUM_TRAITS(GuideObject, 16);
TIDEWELL_ENUM_TRAITS(GuideObjectEventType, 3);
TIDEWELL_ENUM_TRAITS(GuideSpecialAction, 4);
TIDEWELL_ENUM_TRAITS(Camera2DScalerType, 2);

#undef TIDEWELL_ENUM_TRAITS

// Works by range alone, which is enough only while the numbering has no gaps. For DroneType, 8 is
// Cannon and passes, while 9 and -1 fail. An enumeration without traits does not compile here, as
// the general EnumTraits has no body.
template <class E>
constexpr bool IsDefinedEnumValue(E value) {
    const auto number = static_cast<std::underlying_type_t<E>>(value);
    return number >= 0 && number < EnumTraits<E>::Count;
}

}  // namespace game
