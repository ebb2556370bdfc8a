// The economy rules: prices with their single-precision steps, the earning ratios and
// rates, VIP levels with their message and reward, created-car counts, drone checks,
// the fight weights and the currency operations with their events.

#include <gtest/gtest.h>

#include "PlayerTestSupport.h"
#include "game/data/EasyDiamondParameter.h"
#include "game/data/MathUtils.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/meta/GuideManager.h"
#include "game/data/MessageBoxParameter.h"
#include "game/player/GameDataManager.h"
#include "game/player/GameLauncher.h"
#include "game/player/UserData.h"

using namespace game;
using player_test::Launch;
using player_test::LaunchOptions;

namespace {

// Builds a car record with the figures the price and earning rules read; the remaining fields keep
// their defaults.
PlaneStaticData Car(std::string id, int level, double price, double diamondPrice, double earnings) {
    PlaneStaticData car;
    car.Id = std::move(id);
    car.Level = level;
    car.DefaultPrice = price;
    car.DefaultDiamondPrice = diamondPrice;
    car.DefaultEarnings = earnings;
    return car;
}

// `videoCost` is the running total of videos at which the level is reached, not the number since
// the level before. The bonuses default to 0, so a test names just those it studies; a bonus of
// 0.5 means half as much again.
VIPData Vip(int level, int videoCost, int diamond, float speed = 0, float offline = 0, int vacancyId = 0) {
    VIPData vip;
    vip.Level = level;
    vip.VideoCost = videoCost;
    vip.Diamond = diamond;
    vip.Speed = speed;
    vip.OfflineEarning = offline;
    vip.VacancyId = vacancyId;
    return vip;
}

// Replaces the loaded VIP levels in both the list and the lookup by level, which have to agree.
// The lookup is cleared first so that no loaded level survives beside the new ones.
void UseVipLevels(std::vector<VIPData> levels) {
    StaticDatas::VIPDatas = levels;
    StaticDatas::VIPLevelDataDic.clear();
    for (const VIPData& vip : levels) {
        StaticDatas::VIPLevelDataDic.InsertOrAssign(vip.Level, vip);
    }
}

// One step of a shop upgrade. It takes effect once the matching unlocked level in UserData points
// at it; `number` is a share, so 0.1 means a tenth.
ShopOthersStaticData Step(ShopOthersType type, int level, float number) {
    ShopOthersStaticData step;
    step.Type = type;
    step.Level = level;
    step.Number = number;
    return step;
}

// The loaded state of a new player on the small data set, without the launcher.
class EconomyTest : public testing::Test {
protected:
    // With BootScene off, the data has to be loaded here by InitDatas. Car_X goes in after that
    // and has round prices, 100 coins and 10 diamonds, so the growth and rounding can be followed
    // by hand.
    EconomyTest() {
        LaunchOptions options;
        options.BootScene = false;
        launch = std::make_unique<Launch>(folder.Path(), options);
        GameDataManager::InitDatas();
        StaticDatas::PlaneStaticDataDic.InsertOrAssign("Car_X", Car("Car_X", 9, 100, 10, 0));
    }

    player_test::TempFolder folder;
    // Declared after the folder it was given, so it is destroyed first.
    std::unique_ptr<Launch> launch;
};

TEST_F(EconomyTest, CoinPricesGrowByTheSinglePrecisionFactorAndRoundDown) {
    // Each purchase multiplies the price by 1.07: 100, then 107, then 114.49, which is cut to 114.
    const double expected[] = {100, 107, 114};
    for (int bought = 0; bought < 3; ++bought) {
        EXPECT_EQ(UserData::GetCurrentPriceById("Car_X"), expected[bought]) << bought;
        UserData::AddPlaneIndex("Car_X");
    }
    EXPECT_EQ(UserData::PlaneInfoDic.at("Car_X").CreateIndex, 3);
    // Coin and diamond purchases are counted apart, so buying with coins does not raise the
    // diamond price.
    EXPECT_EQ(UserData::PlaneInfoDic.at("Car_X").CreateIndexDiamond, 0);
}

TEST_F(EconomyTest, TheDiscountIsTakenAwayInSinglePrecision) {
    // Adding the step to the table changes nothing yet: the ratio stays 0 until the unlocked level
    // is 1.
    GameDataManager::DiscountStaticDataDicByLevel.InsertOrAssign(1, Step(ShopOthersType::Discount, 1, 0.1f));
    EXPECT_EQ(UserData::GetDiscountRatio(), 0.0f);  // nothing bought yet
    UserData::UnlockedDiscountLevel = 1;
    EXPECT_EQ(UserData::GetDiscountRatio(), 0.1f);
    // 1 - 0.1f in single precision is 0.8999999761581421: 89.99999... rounds down.
    EXPECT_EQ(UserData::GetCurrentPriceById("Car_X"), 89);
}

TEST_F(EconomyTest, DiamondPricesGrowByHalfWithoutDiscount) {
    // A discount of one half is active on purpose. If diamond prices took it, the first price
    // would be 5 instead of 10.
    GameDataManager::DiscountStaticDataDicByLevel.InsertOrAssign(1, Step(ShopOthersType::Discount, 1, 0.5f));
    UserData::UnlockedDiscountLevel = 1;
    EXPECT_EQ(UserData::GetCurrentDiamondPriceById("Car_X"), 10);
    UserData::AddPlaneIndexDiamond("Car_X");
    UserData::AddPlaneIndexDiamond("Car_X");
    // Two purchases at half as much again: 10 x 1.5 x 1.5 = 22.5.
    EXPECT_EQ(UserData::GetCurrentDiamondPriceById("Car_X"), 22);  // floor of 22.5
}

TEST_F(EconomyTest, SpeedRatioDoublesWhileSpeedingUpAndVIPMultipliesOnTop) {
    UseVipLevels({Vip(1, 5, 10, 0.5f)});
    EXPECT_EQ(UserData::GetSpeedRatio(), 1.0f);
    // SpeedUpTime is the moment at which the boost ends, not the time left, so it is set from the
    // current clock.
    UserData::SpeedUpTime = MathUtils::GetCurrentTimeSecond() + 60;
    EXPECT_EQ(UserData::GetSpeedRatio(), 2.0f);
    UserData::VIPLevel = 1;
    // 2 for the boost times 1.5 for the VIP bonus; adding the two bonuses would give 2.5.
    EXPECT_EQ(UserData::GetSpeedRatio(), 3.0f);
    // One second past the end of the boost. The doubling goes and the VIP factor of 1.5 stays.
    launch->Harness().AdvanceClock(61);
    EXPECT_EQ(UserData::GetSpeedRatio(), 1.5f);
}

TEST_F(EconomyTest, PlaceEarningsRatioFollowsTheShopAndTheUFOBonus) {
    GameDataManager::BarCounterStaticDataDicByLevel.InsertOrAssign(1,
                                                                   Step(ShopOthersType::BarCounter, 1, 0.1f));
    EXPECT_EQ(UserData::GetBarCounterRatio(), 1.0f);
    // The main scene's controller opens and closes the UFO's earnings window.
    GameDataManager::IsUFOEarningUp = true;
    EXPECT_EQ(UserData::GetBarCounterRatio(), 5.0f);
    UserData::UnlockedBarCounterLevel = 1;
    // The shop's 1.1 and the bonus of 5 multiply. The expected value is worked out in float like
    // the result, so the two can be compared exactly.
    EXPECT_EQ(UserData::GetBarCounterRatio(), 1.1f * 5.0f);
    GameDataManager::IsUFOEarningUp = false;
    EXPECT_EQ(UserData::GetBarCounterRatio(), 1.1f);
}

TEST_F(EconomyTest, TotalEarningsCountEveryCarOnTheBoardTimesTheFloatRatio) {
    // Small data: level 1 earns 2 per lap, level 2 earns 4.
    UserData::ParkingPlaceInfoDic = {
        {0, {0, true, 1}}, {1, {1, true, 2}}, {2, {2, true, 0}}, {3, {3, true, 2}}};
    // Levels 1, 2, 0 and 2 earn 2 + 4 + 0 + 4 = 10; level 0 stands for an empty place and adds
    // nothing.
    EXPECT_EQ(UserData::GetTotalEarningPerSec(), 10);
    GameDataManager::BarCounterStaticDataDicByLevel.InsertOrAssign(1,
                                                                   Step(ShopOthersType::BarCounter, 1, 0.1f));
    UserData::UnlockedBarCounterLevel = 1;
    UserData::SpeedUpTime = MathUtils::GetCurrentTimeSecond() + 60;
    // The ratio is the float product 2 x 1.1f, widened: not exactly 22.
    EXPECT_EQ(UserData::GetTotalEarningPerSec(), 10 * double(2.0f * 1.1f));
    // The list of levels skips the empty place and keeps both cars of level 2.
    EXPECT_EQ(GameDataManager::GetPlaneLevelList(), (std::vector<int>{1, 2, 2}));
}

TEST_F(EconomyTest, OfflineRateGrowsWithTheVIPBonus) {
    UseVipLevels({Vip(1, 5, 10, 0, 0.5f)});
    EXPECT_EQ(UserData::GetOfflineEarningRate(), 0.1f);
    UserData::VIPLevel = 1;
    // The base rate of 0.1 is multiplied by 1 + 0.5, so the VIP bonus is a share of the rate and
    // not added to it.
    EXPECT_EQ(UserData::GetOfflineEarningRate(), 0.1f * 1.5f);
}

TEST_F(EconomyTest, VIPLevelIsTheLastLevelTheVideoCountReaches) {
    UseVipLevels({Vip(1, 5, 10), Vip(2, 10, 20), Vip(3, 15, 30)});
    // Pairs of video count and expected level, on both sides of the limits 5, 10 and 15: 4 videos
    // are not enough for level 1, 14 still give level 2, and 99 stay at the last level.
    const std::pair<int, int> cases[] = {{0, 0}, {4, 0}, {5, 1}, {14, 2}, {15, 3}, {99, 3}};
    for (const auto& [videos, level] : cases) {
        EXPECT_EQ(UserData::CalculateVIPLevel(videos), level) << videos;
    }
    // Twenty videos reach level 3 while the player has collected none, so a new level is waiting.
    // Once VIPLevel is 3 as well, nothing is.
    UserData::VIPVideoSeenCount = 20;
    EXPECT_TRUE(UserData::CheckNewVIPLevel());
    UserData::VIPLevel = 3;
    EXPECT_FALSE(UserData::CheckNewVIPLevel());
}

// With the launcher, whose timer pays the VIP diamonds.
class VIPRewardTest : public testing::Test {
protected:
    // The levels are replaced after the launch, so that its own loading cannot overwrite them. The
    // four listeners then record what the VIP code announces, and the tests read those records
    // instead of any panel.
    VIPRewardTest() {
        launch = std::make_unique<Launch>(folder.Path());
        UseVipLevels({Vip(1, 5, 10, 0, 0, 2), Vip(2, 10, 20, 0, 0, 4), Vip(3, 15, 30, 0, 0, 6)});
        messages = Events::Listen(Texts::EventShowMessageBoxPanel,
                                  [this](const MessageBoxParameter& message) { shown.push_back(message); });
        tips = Events::Listen(Texts::EventUpdateMainPanelVIPTip, [this] { ++tipUpdates; });
        bursts = Events::Listen(Texts::EventSpawnUIDiamonds,
                                [this](const EasyDiamondParameter& burst) { flights.push_back(burst); });
        places =
            Events::Listen(Texts::EventOnBoughtVIP, [this](const int& place) { vipPlaces.push_back(place); });
    }

    player_test::TempFolder folder;
    std::unique_ptr<Launch> launch;
    std::vector<MessageBoxParameter> shown;
    std::vector<EasyDiamondParameter> flights;
    std::vector<int> vipPlaces;
    int tipUpdates = 0;
    // Declared last and so destroyed first: the handlers write into the members above and must be
    // gone before those are.
    tw::Subscription messages, tips, bursts, places;
};

TEST_F(VIPRewardTest, EachCollectRaisesOneLevelAndPaysWhenTheIconsArrive) {
    ASSERT_NE(GameLauncher::Instance(), nullptr);
    // Twenty videos reach level 3 from level 0, which leaves three rewards to collect.
    UserData::VIPVideoSeenCount = 20;
    UserData::CurrentDiamond = 0;
    const Vector3 button{2, 3, 0};

    UserData::GetVIPReward(button);
    EXPECT_EQ(UserData::VIPLevel, 1);
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_EQ(flights[0].SpawnPosition, button);
    EXPECT_EQ(flights[0].TargetPosition, Vector3{});  // no main scene: no counter to fly to
    EXPECT_EQ(flights[0].Type, DiamondSpawnerType::Diamond);
    EXPECT_EQ(vipPlaces, std::vector<int>{2});
    // The level rises at once but the diamonds come later. They are still missing after 1.4 s and
    // there after 1.6 s, which places the payment between the two.
    launch->Harness().RunFor(1.4);
    EXPECT_EQ(UserData::CurrentDiamond, 0);
    launch->Harness().RunFor(0.2);
    EXPECT_EQ(UserData::CurrentDiamond, 10);

    UserData::GetVIPReward(button);
    UserData::GetVIPReward(button);
    // The two calls before this one take levels 2 and 3. This third one must change nothing: no
    // level, no place and no payment.
    UserData::GetVIPReward(button);  // nothing left to collect
    EXPECT_EQ(UserData::VIPLevel, 3);
    EXPECT_EQ(vipPlaces, (std::vector<int>{2, 4, 6}));
    launch->Harness().RunFor(1.6);
    // 10 + 20 + 30: the last two rewards were collected together, and both are paid within the
    // same 1.6 s.
    EXPECT_EQ(UserData::CurrentDiamond, 60);
}

// The whole collection is refused, not just delayed: the level stays and no icons fly. Two seconds
// is longer than a payment takes, so a late one would be seen.
TEST_F(VIPRewardTest, NothingIsCollectedDuringAFight) {
    UserData::VIPVideoSeenCount = 20;
    GameDataManager::IsFighting = true;
    UserData::GetVIPReward({});
    EXPECT_EQ(UserData::VIPLevel, 0);
    EXPECT_TRUE(flights.empty());
    launch->Harness().RunFor(2);
    EXPECT_EQ(UserData::CurrentDiamond, 0);
}

TEST_F(VIPRewardTest, TheLevelUpMessageWaitsWhileAFightRunsOrTheTutorialGuides) {
    // A reference to the singleton's own flag, so the assignments below switch the guide itself on
    // and off.
    bool& guiding = GuideManager::Instance().IsGuiding;
    guiding = true;
    UserData::VIPVideoSeenCount = 4;
    UserData::AddVIPVideoTimes();  // the fifth video reaches level 1
    EXPECT_TRUE(shown.empty());
    guiding = false;
    GameDataManager::IsFighting = true;
    // Called directly to show that the check for a running fight is in this method, and not just
    // in AddVIPVideoTimes.
    UserData::ShowVIPLevelUpMessage();
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(tipUpdates, 0);

    GameDataManager::IsFighting = false;
    // The sixth video reaches no further level, yet the message comes now. Level 1 is still
    // uncollected, so the held-back message appears at the next call that is free to show it.
    UserData::AddVIPVideoTimes();
    EXPECT_EQ(UserData::VIPVideoSeenCount, 6);
    ASSERT_EQ(shown.size(), 1u);
    const MessageBoxParameter& message = shown[0];
    EXPECT_EQ(message.Type, MessageBoxType::Reward);
    EXPECT_EQ(message.Title, "恭喜VIP等级提升");
    ASSERT_TRUE(message.Sprite);
    EXPECT_EQ(message.Sprite->Path, "UIAssets/Sprites/DiamondShopPanel/jewel_icon08");
    // The amount is the Diamond value of level 1, the level the player can collect next.
    EXPECT_EQ(message.Desc, "X10");
    EXPECT_EQ(message.BtnText, "前往领取");
    EXPECT_EQ(message.ReplenishDesc, "奖励");
    EXPECT_EQ(tipUpdates, 1);
    int vipPanels = 0;
    tw::Subscription panel = Events::Listen(Texts::EventShowVIPPanel, [&] { ++vipPanels; });
    ASSERT_TRUE(message.OnClose);
    // The message does not open the VIP panel by itself; its close callback raises the event that
    // does.
    message.OnClose();
    EXPECT_EQ(vipPanels, 1);
}

TEST_F(VIPRewardTest, AVideoThatReachesNoNewLevelShowsNothing) {
    // Level 1 is already collected and the sixth video is short of the 10 for level 2, so there is
    // nothing to announce.
    UserData::VIPVideoSeenCount = 5;
    UserData::VIPLevel = 1;
    UserData::AddVIPVideoTimes();
    EXPECT_TRUE(shown.empty());
}

TEST_F(EconomyTest, EveryCreatedCarIsCountedByLevel) {
    UserData::OnCreateNewSushi(3);
    UserData::OnCreateNewSushi(1);
    UserData::OnCreateNewSushi(3);
    // Keyed by car level with the number created as the value: level 3 twice, level 1 once.
    EXPECT_EQ(UserData::LevelMergeTimes, (OrderedMap<int, int>{{3, 2}, {1, 1}}));
}

TEST_F(EconomyTest, DronesUpgradeWithMoneyUntilTheLastLevelOfTheirList) {
    DroneLevelData level;
    level.Coins = 100;
    level.Diamond = 5;
    // Three rows mean stored levels 0 to 2. A drone without a stored level counts as level 0,
    // which the first check relies on.
    StaticDatas::DroneLevelDatasDic.InsertOrAssign("Drone_X", {level, level, level});
    UserData::CurrentCoin = 100;
    UserData::CurrentDiamond = 5;
    EXPECT_TRUE(UserData::CheckDroneCanUpgrade("Drone_X"));
    UserData::CurrentDiamond = 4;
    // Both prices of the row must be covered: there are coins enough here, but one diamond is
    // missing.
    EXPECT_FALSE(UserData::CheckDroneCanUpgrade("Drone_X"));
    UserData::CurrentDiamond = 1000;
    UserData::CurrentCoin = 1e9;
    // From level 1 there is still one row to go to; level 2 is the last.
    UserData::DroneLevelDic.InsertOrAssign("Drone_X", 1);
    EXPECT_TRUE(UserData::CheckDroneCanUpgrade("Drone_X"));
    UserData::DroneLevelDic.InsertOrAssign("Drone_X", 2);
    EXPECT_TRUE(UserData::CheckDroneMaxLevel("Drone_X", 2));
    EXPECT_FALSE(UserData::CheckDroneCanUpgrade("Drone_X"));  // the last level, whatever the money
    // An id with no level list cannot be upgraded and counts as being at its top, even for level
    // -1, so callers need no lookup of their own first.
    EXPECT_FALSE(UserData::CheckDroneCanUpgrade("Drone_Without_Levels"));
    EXPECT_TRUE(UserData::CheckDroneMaxLevel("Drone_Without_Levels", -1));
    UserData::DroneLevelDic.InsertOrAssign("Drone_X", 7);  // a save from a longer list
    // Level 7 lies beyond the three rows. The check has to answer no instead of reading a row that
    // is not there.
    EXPECT_FALSE(UserData::CheckDroneCanUpgrade("Drone_X"));
}

TEST_F(EconomyTest, DroneUnlockNeedsTheFightLevelAndTheMoneyAndIsReportedOnce) {
    DroneStaticData drone;
    drone.Id = "Drone_X";
    drone.UnlockLevel = 5;
    drone.Coins = 1000;
    drone.Diamond = 10;
    StaticDatas::DroneStaticDataDic.InsertOrAssign("Drone_X", drone);
    UserData::CurrentCoin = 1000;
    UserData::CurrentDiamond = 10;
    UserData::CurrentFightLevel = 4;
    // Fight level 4 is one short of 5 while the money is exactly enough; further down the level
    // fits and a single coin is missing. Meeting a limit exactly is enough.
    EXPECT_FALSE(UserData::CheckDroneCanUnlock("Drone_X"));
    UserData::CurrentFightLevel = 5;
    EXPECT_TRUE(UserData::CheckDroneCanUnlock("Drone_X"));
    UserData::CurrentCoin = 999;
    EXPECT_FALSE(UserData::CheckDroneCanUnlock("Drone_X"));

    UserData::IsNewUser = false;
    // The coins are still one short here, yet the drone is unlocked: UnlockDrone does not check
    // the price, so a caller that wants it enforced must ask CheckDroneCanUnlock first. The
    // repeated call adds neither a second entry nor a second event.
    UserData::UnlockDrone("Drone_X");
    UserData::UnlockDrone("Drone_X");
    EXPECT_EQ(UserData::OwnedDroneIdList, (std::vector<std::string>{"Drone_01", "Drone_X"}));
    EXPECT_EQ(UserData::GetDroneLevel("Drone_X"), 0);
    // The user kind is read when the event is logged and chooses the ending of its name, OldUser
    // or NewUser.
    UserData::IsNewUser = true;
    UserData::UpdateDroneLevel("Drone_X", 2);
    EXPECT_EQ(UserData::GetDroneLevel("Drone_X"), 2);
    using player_test::LoggedEvent;
    EXPECT_EQ(player_test::EventsOf(*launch->Analytics()),
              (std::vector<LoggedEvent>{{"UnlockDroneOldUser", {"droneId", "Drone_X"}},
                                        {"UpgradeDroneLevelNewUser", {"droneId", "Drone_X", "level", "2"}}}));
}

TEST_F(EconomyTest, AttackersMissilesAndRoadblocksGrowInUntilTheDifficultyLevel) {
    const float offensive = StaticDatas::DefaultEnemyProb.at(EnemyType::OffensiveCar);
    const float normal = StaticDatas::DefaultEnemyProb.at(EnemyType::NormalCar);
    UserData::CurrentFightLevel = 5;
    // The weight grows by fight level over difficulty level: 5 of 20 gives 0.25. Normal cars keep
    // their full weight from the start.
    EXPECT_EQ(GameDataManager::GetDefaultEnemyProp(EnemyType::OffensiveCar), offensive * 0.25f);
    EXPECT_EQ(GameDataManager::GetDefaultEnemyProp(EnemyType::NormalCar), normal);
    UserData::CurrentFightLevel = 20;
    EXPECT_EQ(GameDataManager::GetDefaultEnemyProp(EnemyType::Roadblock),
              StaticDatas::DefaultEnemyProb.at(EnemyType::Roadblock));
    // Level 60 is three times the difficulty level, but the factor stops at 1, so the weight does
    // not grow past its default.
    UserData::CurrentFightLevel = 60;
    EXPECT_EQ(GameDataManager::GetDefaultEnemyProp(EnemyType::GuidedMissile),
              StaticDatas::DefaultEnemyProb.at(EnemyType::GuidedMissile));
    UserData::CurrentFightLevel = 3;
    StaticDatas::DifficultyLevel = 7;  // a remote configuration changes the pace
    // With the difficulty level at 7, fight level 3 gives 3/7. The divisor is read at each call,
    // so a changed setting takes effect at once.
    EXPECT_EQ(GameDataManager::GetDefaultEnemyProp(EnemyType::OffensiveCar), offensive * (3.0f / 7.0f));
}

TEST_F(EconomyTest, CurrencyOperationsChangeTheAmountsThenRaiseTheirEvents) {
    std::vector<std::string> heard;
    // Subscribes to one event and records its name with the amount at the moment it is raised. The
    // amount is held by reference, so an event raised before the change would record the old value
    // and fail the test.
    auto listen = [&](auto event, double& amount) {
        return Events::Listen(event, [&heard, &amount, name = std::string(event.Name)] {
            heard.push_back(name + "=" + std::to_string(int(amount)));
        });
    };
    tw::Subscription coin = listen(Texts::EventUpdateCoin, UserData::CurrentCoin);
    tw::Subscription diamond = listen(Texts::EventUpdateDiamond, UserData::CurrentDiamond);
    tw::Subscription fightCoin = listen(Texts::EventUpdateFightCoin, GameDataManager::FightCoin);
    tw::Subscription fightDiamond = listen(Texts::EventUpdateFightDiamond, GameDataManager::FightDiamond);
    GameDataManager::AddCoin(-1000);
    GameDataManager::AddDiamond(7);
    GameDataManager::AddFightCoin(30);
    GameDataManager::AddFightDiamond(2);
    // The exact list also fixes the order and shows that each operation raises its own event once.
    // The 10000 is what is left of the player's coins after 1000 are taken away, so a negative
    // amount is a plain spend.
    EXPECT_EQ(heard, (std::vector<std::string>{"EventUpdateCoin=10000", "EventUpdateDiamond=7",
                                               "EventUpdateFightCoin=30", "EventUpdateFightDiamond=2"}));
}

}  // namespace
