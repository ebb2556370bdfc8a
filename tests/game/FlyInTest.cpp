// The currency fly-in: bursts of 8 to 11 icons on "EventSpawnUIDiamonds", the icon's
// look by currency, its path (a pop up and sideways, then into the counter), and every
// icon gone once it arrived, also when bursts overlap.

#include <algorithm>
#include <set>

#include "PanelTestSupport.h"
#include "game/board/DiamondSpawner.h"
#include "game/board/EasyDiamondMove.h"
#include "game/data/EasyDiamondParameter.h"
#include "game/board/FlyInRandom.h"
#include "game/scenes/MainScenePanels.h"

using namespace game;
using panel_test::GameRun;
using panel_test::Stage;

namespace {

class FlyInTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = stage.Assemble(BuildEasyDiamondMove);
        run.Harness().Step();  // the host listens from its first frame
        created = 0;
        const auto build = host->IconTemplate;
        // Counts what the template makes, and keeps the icons of the burst for a look.
        host->IconTemplate = [this, build](tw::Transform& parent) {
            DiamondSpawner* icon = build(parent);
            ++created;
            icons.push_back(icon);
            return icon;
        };
    }

    std::vector<DiamondSpawner*> Alive() const {
        return host->GetGameObject().GetComponentsInChildren<DiamondSpawner>(true);
    }

    static void Burst(DiamondSpawnerType type, tw::Vector3 from = {0, -2, 0},
                      tw::Vector3 to = {3.5f, 8.8f, 0}) {
        Events::Send(Texts::EventSpawnUIDiamonds, EasyDiamondParameter{from, to, type});
    }

    GameRun run;
    Stage stage;
    EasyDiamondMove* host = nullptr;
    int created = 0;
    std::vector<DiamondSpawner*> icons;
};

TEST_F(FlyInTest, ABurstHasEightToElevenIconsEveryIconRemovesItself) {
    FlyInRandom::Seed(7);
    std::set<int> sizes;
    for (int burst = 0; burst < 40; ++burst) {
        created = 0;
        Burst(DiamondSpawnerType::Diamond);
        // 0.02 s apart, which at 60 frames a second is every other frame: all out in 0.4 s.
        run.Harness().RunFor(0.5);
        EXPECT_GE(created, EasyDiamondMove::BurstMin);
        EXPECT_LE(created, EasyDiamondMove::BurstMax);
        sizes.insert(created);
        run.Harness().RunFor(1.8);  // the slowest flight: 0.3 + 0.3 + 0.3 + 0.8 s
        EXPECT_TRUE(Alive().empty()) << "burst " << burst;
        icons.clear();
    }
    EXPECT_EQ(sizes, (std::set<int>{8, 9, 10, 11})) << "every size turns up";
}

TEST_F(FlyInTest, ACoinBurstUsesTheCoinForEveryIcon) {
    Burst(DiamondSpawnerType::Coin);
    run.Harness().RunFor(0.3);
    ASSERT_FALSE(icons.empty());
    for (DiamondSpawner* icon : icons) {
        ASSERT_TRUE(icon->ImgIcon->Sprite);
        EXPECT_EQ(icon->ImgIcon->Sprite, icon->SpriteCoin);
        EXPECT_NE(icon->SpriteCoin, icon->SpriteDiamond);
    }
}

TEST_F(FlyInTest, AnIconPopsUpAndSidewaysThenLandsOnTheCounter) {
    const tw::Vector3 from{0, -2, 0}, to{3.5f, 8.8f, 0};
    Burst(DiamondSpawnerType::Diamond, from, to);
    ASSERT_EQ(icons.size(), 1u) << "the first icon comes at once";
    DiamondSpawner* icon = icons[0];
    const tw::WeakRef<DiamondSpawner> alive(icon);
    EXPECT_NEAR(icon->GetTransform().Position().x, from.x, 1e-4);
    EXPECT_NEAR(icon->GetTransform().Position().y, from.y, 1e-4);
    const tw::Vector3 start = icon->GetTransform().LocalPosition();

    // Up and to one side within the first 0.3 s: the pop is 100-200 canvas pixels high and
    // swings 25-50 pixels out. Then it glides into the counter and is gone.
    float highest = start.y, widest = 0;
    tw::Vector3 last = icon->GetTransform().Position();
    float t = 0;
    for (; t < 3 && alive; t += 1.0f / 60) {
        last = icon->GetTransform().Position();
        const tw::Vector3 local = icon->GetTransform().LocalPosition();
        if (t < 0.3f) {
            highest = std::max(highest, local.y);
            widest = std::max(widest, std::abs(local.x - start.x));
        }
        run.Harness().Step();
    }
    EXPECT_GE(highest - start.y, 100 * 0.8f);
    EXPECT_LE(highest - start.y, 200.0f);
    EXPECT_GE(widest, 25 * 0.8f);
    EXPECT_LE(widest, 100.0f);
    EXPECT_LT(t, 3) << "it removed itself";
    EXPECT_NEAR(last.x, to.x, 0.05f) << "it got to the counter first";
    EXPECT_NEAR(last.y, to.y, 0.05f);
}

TEST_F(FlyInTest, TwoRewardsInQuickSuccessionOverlapAndBothClearUp) {
    Burst(DiamondSpawnerType::Coin);
    run.Harness().RunFor(0.05);
    Burst(DiamondSpawnerType::Diamond, {1, 0, 0}, {-3.5f, 8.8f, 0});
    run.Harness().RunFor(0.45);
    EXPECT_GE(created, 2 * EasyDiamondMove::BurstMin);
    EXPECT_EQ(int(Alive().size()), created) << "the first burst is still flying";
    const auto coins = std::count_if(icons.begin(), icons.end(),
                                     [](DiamondSpawner* i) { return i->ImgIcon->Sprite == i->SpriteCoin; });
    EXPECT_GE(coins, EasyDiamondMove::BurstMin);
    EXPECT_LE(coins, EasyDiamondMove::BurstMax);
    run.Harness().RunFor(2.0);
    EXPECT_TRUE(Alive().empty());
}

}  // namespace
