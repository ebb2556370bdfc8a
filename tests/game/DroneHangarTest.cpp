// The drone hangar in the running main scene with the shipped drones (unlocked at fight
// levels 1, 3, 5, 8, ...): ownership by fight level, the row's opening position, the
// drone put in use, the upgrade up to the best car's level, and a short purse.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "MetaSceneSupport.h"
#include "game/scenes/UiKit.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/UIManager.h"
#include "game/meta/DiamondShopPanel.h"
#include "game/meta/DronePanel.h"
#include "game/meta/TipMessagePanel.h"

using namespace game;

namespace {

class DroneHangarTest : public meta_test::MetaSceneTest {
protected:
    DronePanel& Open() {
        run->H().Tap("Canvas/MainPanel/Features/BtnDrone");
        DronePanel& hangar = *run->Controller().DronePanel;
        EXPECT_TRUE(hangar.IsShown());
        run->H().RunFor(0.3);
        return hangar;
    }
    DroneItem& Item(DronePanel& hangar, int index) { return *hangar.Items().at(std::size_t(index)); }
};

TEST_F(DroneHangarTest, TheRowOpensWhereTheDroneInUseIsInView) {
    struct Case {
        int index, count;
        float position;
    };
    for (const Case c : {Case{0, 6, 0}, Case{1, 6, 0.5f}, Case{2, 6, 1}, Case{5, 6, 1}, Case{3, 8, 0.75f}, Case{4, 8, 1},
                         Case{0, 4, 1}}) {
        EXPECT_FLOAT_EQ(DronePanel::ScrollPositionFor(c.index, c.count), c.position) << c.index << " of " << c.count;
    }
}

TEST_F(DroneHangarTest, EveryUpgradeHasOnePriceThatNeverFallsAndLateDronesStartDear) {
    Start();
    double previousFirst = 0;
    for (const DroneStaticData& drone : StaticDatas::DroneStaticDatas) {
        SCOPED_TRACE(drone.Id);
        const std::vector<DroneLevelData>& rows = *StaticDatas::DroneLevelDatasDic.Find(drone.Id);
        double coins = 0;
        for (std::size_t level = 0; level + 1 < rows.size(); ++level) {
            const DroneLevelData& row = rows[level];
            EXPECT_NE(row.Coins > 0, row.Diamond > 0) << "level " << level << ": coins or diamonds";
            if (row.Coins > 0) {
                EXPECT_GE(row.Coins, coins) << "level " << level;
                coins = row.Coins;
            }
        }
        EXPECT_EQ(rows.back().Coins + rows.back().Diamond, 0) << "the top level has no price";
        // Its first upgrade weighs against the board it arrives to: at least 1 % of the
        // best car a player has on reaching its fight level (about 0.75 x that level + 2).
        const int car = int(std::lround(0.75 * drone.UnlockLevel + 2));
        EXPECT_GE(rows.front().Coins, 0.01 * StaticDatas::PlaneStaticDataDicByLevel.Find(car)->DefaultPrice)
            << "car " << car;
        // A drone that comes later costs more from its first level on.
        EXPECT_GT(rows.front().Coins, previousFirst);
        previousFirst = rows.front().Coins;
    }
}

TEST_F(DroneHangarTest, DronesAreOwnedByFightLevelAndOnlyOwnedOnesGoInUse) {
    Start([] {
        UserData::CurrentFightLevel = 5;
        UserData::CurrentDroneId = "Drone_01";
        UserData::ShownNewDroneIds = {"Drone_01"};
    });
    EXPECT_EQ(UserData::OwnedDroneIdList, (std::vector<std::string>{"Drone_01", "Drone_02", "Drone_03"}));
    DronePanel& hangar = Open();
    EXPECT_EQ(hangar.Items().size(), 8u);
    EXPECT_EQ(hangar.ShownDroneId(), "Drone_01");
    EXPECT_TRUE(Item(hangar, 1).ImgNewWeapon->ActiveSelf());
    EXPECT_FALSE(Item(hangar, 3).ImgBG->GetGameObject().ActiveSelf()) << "Drone_04 is locked";

    // A locked drone is shown with what unlocks it; the one in use stays.
    TapPart(Item(hangar, 3));
    EXPECT_EQ(hangar.ShownDroneId(), "Drone_04");
    EXPECT_TRUE(hangar.GroupUnlock->ActiveSelf());
    EXPECT_FALSE(hangar.GroupUpgrade->ActiveSelf());
    EXPECT_EQ(hangar.TextUnlockLevel->Content, "解锁要求通过第<color=#FEAD00FF>8</color>关");
    EXPECT_EQ(UserData::CurrentDroneId, "Drone_01");

    // An owned one goes in use, saved; looking at it takes its new mark away once.
    board_test::EventCounter markRefreshed(Texts::EventUpdateMainDroneNew);
    TapPart(Item(hangar, 1));
    TapPart(Item(hangar, 1));
    EXPECT_EQ(UserData::CurrentDroneId, "Drone_02");
    EXPECT_EQ(tw::Settings::GetString(Texts::PPKey_CurrentDroneId), "Drone_02");
    EXPECT_FALSE(Item(hangar, 1).ImgNewWeapon->ActiveSelf());
    EXPECT_EQ(markRefreshed.Count(), 1);
    EXPECT_TRUE(Item(hangar, 1).ImgUsed->ActiveSelf());
    EXPECT_FALSE(Item(hangar, 0).ImgUsed->ActiveSelf());
    EXPECT_TRUE(hangar.GroupUpgrade->ActiveSelf());
    EXPECT_EQ(hangar.ImgShowDrone->Sprite, ui::LoadSprite("UIAssets/Sprites/Drones/Drone_02"));
    if (const char* shots = std::getenv("TIDEWELL_PANEL_SHOTS")) {
        run->H().RunFor(0.5);
        run->H().Screenshot(std::filesystem::path(shots) / "drone-selected.png");
    }
}

std::string OneDecimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// 火力, damage a second on one enemy, both bodies: by the kind of weapon, from the
// level's damage and patterns or else the drone's.
TEST(DroneFirepowerTest, CountsBothBodiesThePatternsAndTheBeatsOfLastingShots) {
    const BulletPattern one{BulletSpawnInfo{}};
    const BulletPattern three{BulletSpawnInfo{}, BulletSpawnInfo{}, BulletSpawnInfo{}};
    struct Case {
        const char* name;
        DroneType type;
        double droneAttack, levelAttack;
        std::vector<BulletPattern> dronePatterns, levelPatterns;
        float fireRate, holdTime;
        double firepower;
    };
    const Case cases[] = {
        {"bullets, one barrel", DroneType::Gatling, 9, 0.5, {one}, {}, 0.1f, 0, 2 * 0.5 / 0.1},
        {"patterns in turn: their mean", DroneType::Shotgun, 9, 1, {one}, {one, three}, 0.5f, 0, 2 * 2.0 / 0.5},
        {"the drone's damage when the level has none", DroneType::Rocket, 4, 0, {three}, {}, 0.8f, 0,
         2 * 4 * 3 / 0.8},
        {"the EMP field's beats while it holds", DroneType::EMP, 1, 0.2, {one}, {}, 2, 0.5f, 2 * 0.2 * 10 / 2},
        {"the flame burns every beat", DroneType::Flamethrower, 1, 0.1, {one}, {}, 1, 0, 2 * 0.1 / 0.05},
        {"no fire rate: no firepower", DroneType::Gatling, 1, 1, {one}, {}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        DroneStaticData drone;
        drone.DroneType = c.type;
        drone.Attack = c.droneAttack;
        drone.BulletSpawnInfos = c.dronePatterns;
        DroneLevelData level;
        level.Attack = c.levelAttack;
        level.BulletSpawnInfos = c.levelPatterns;
        level.FireRate = c.fireRate;
        level.EMPHoldTime = c.holdTime;
        EXPECT_NEAR(StaticDatas::DroneFirepower(drone, level), c.firepower, 1e-5) << c.name;
    }
}

TEST_F(DroneHangarTest, UpgradesStopBelowTheBestCarsLevel) {
    Start([] {
        UserData::UnlockedPlaneLevel = 5;
        UserData::CurrentDroneId = "Drone_01";
        UserData::CurrentCoin = 1e12;
        UserData::CurrentDiamond = 1e6;
    });
    DronePanel& hangar = Open();
    for (int stored = 0; stored < 4; ++stored) {
        EXPECT_EQ(hangar.TextLV->Content, "LV. <color=#FEAD00FF>" + std::to_string(stored + 1) + "</color>");
        const DroneLevelData& row = *StaticDatas::GetDroneLevelInfo("Drone_01", stored);
        const DroneLevelData& next = *StaticDatas::GetDroneLevelInfo("Drone_01", stored + 1);
        // 火力 reads as damage a second with one decimal: an early drone's few points and
        // what a level adds never show as "0" / "+0".
        const DroneStaticData& drone = *StaticDatas::DroneStaticDataDic.Find("Drone_01");
        const double firepower = StaticDatas::DroneFirepower(drone, row);
        EXPECT_EQ(hangar.TextFire->Content, OneDecimal(firepower));
        EXPECT_EQ(hangar.TextFireAdditional->Content,
                  "+" + OneDecimal(StaticDatas::DroneFirepower(drone, next) - firepower));
        EXPECT_GT(std::atof(hangar.TextFireAdditional->Content.c_str() + 1), 0) << "stored level " << stored;
        const double coins = UserData::CurrentCoin;
        TapPart(*hangar.GroupUpgradeMoney);
        EXPECT_EQ(UserData::GetDroneLevel("Drone_01"), stored + 1);
        EXPECT_DOUBLE_EQ(UserData::CurrentCoin, coins - row.Coins);
    }
    // Stored level 4 is shown as LV. 5, the best car's level: no further.
    TapPart(*hangar.GroupUpgradeMoney);
    EXPECT_EQ(UserData::GetDroneLevel("Drone_01"), 4);
    EXPECT_TRUE(run->Controller().TipMessagePanel->IsShown());
    EXPECT_EQ(tw::Settings::GetString(Texts::PPKey_DroneLevelDic), R"({"Drone_01":4})");
}

TEST_F(DroneHangarTest, AnUpgradeThatCannotBePaidOffersTheDiamondShop) {
    Start([] {
        UserData::UnlockedPlaneLevel = 10;
        UserData::CurrentDroneId = "Drone_01";
        UserData::CurrentCoin = 0;
    });
    DronePanel& hangar = Open();
    TapPart(*hangar.GroupUpgradeMoney);
    EXPECT_EQ(UserData::GetDroneLevel("Drone_01"), 0);
    EXPECT_FALSE(hangar.IsShown());
    EXPECT_TRUE(run->Controller().DiamondShopPanel->IsShown());
}

}  // namespace
