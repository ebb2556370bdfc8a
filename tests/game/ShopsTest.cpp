// The shops in the running main scene, tapped as a player would. The car shop: each
// row's one way to get its car at the boundaries of its levels, coin purchases with the
// free-up offer on every third qualifying one, diamond and video purchases, the full
// board, and the upgrade tab (its order, buying a step, its effect on earnings and
// prices, a saved step beyond the table). The boosts shop: what a boost pays with the
// speed-up, VIP and bar counter ratios, too few diamonds, and opening it when coins run
// short. With TIDEWELL_PANEL_SHOTS=<folder> the shops' frames are kept there (on a screen
// of TIDEWELL_TEST_SCREEN=<w>x<h> pixels, for looking at other shapes).

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "BoardTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/data/MathUtils.h"
#include "game/board/BoostsShopPanel.h"
#include "game/board/FreeUpPanel.h"
#include "game/board/OtherShopItem.h"
#include "game/board/PlaneShopPanel.h"
#include "game/meta/DiamondShopPanel.h"
#include "game/data/MessageBoxParameter.h"
#include "game/player/GameDataManager.h"

using namespace game;
using board_test::EventCounter;
using board_test::MainRun;
using board_test::RunOptions;

namespace {

// Eight owned places, a car of the best level `best` on the first (or none: then no lap
// pays while coins are counted), the rest empty.
void BoardAtLevel(int best, bool withCar = true) {
    UserData::UnlockedPlaneLevel = best;
    int index = 0;
    for (auto& [id, place] : UserData::ParkingPlaceInfoDic) {
        place.Owned = index < 8;
        place.PlaneLevel = index == 0 && withCar ? best : 0;
        ++index;
    }
    UserData::CurrentCoin = 1e12;
    UserData::CurrentDiamond = 0;
}

int CarsOnBoard() {
    int count = 0;
    for (const auto& [id, place] : UserData::ParkingPlaceInfoDic) {
        count += place.PlaneLevel > 0 ? 1 : 0;
    }
    return count;
}

class ShopsTest : public testing::Test {
protected:
    void Start(std::function<void()> prepare, tw::Vector2Int screen = {1080, 1920}) {
        RunOptions options;
        options.Prepare = std::move(prepare);
        options.Screen = screen;
        if (const char* shape = std::getenv("TIDEWELL_TEST_SCREEN")) {  // looking at other shapes
            std::sscanf(shape, "%dx%d", &options.Screen.x, &options.Screen.y);
        }
        run.reset();  // one game at a time
        run = std::make_unique<MainRun>(folder.Path(), options);
        run->H().RunFor(0.1);
    }

    PlaneShopPanel& OpenShop() {
        run->H().Tap("Canvas/MainPanel/Features/BtnShop");
        run->H().RunFor(0.3);  // the window's pop-in
        return Shop();
    }
    PlaneShopPanel& Shop() { return *run->Controller().PlaneShopPanel; }

    // The view of a row brought into sight.
    template <class Item>
    Item& Row(tw::RecyclingList& list, int index) {
        list.ScrollToIndex(index);
        run->H().Step();
        tw::GameObject* view = list.ViewAt(index);
        if (!view) {
            throw std::runtime_error("row " + std::to_string(index) + " is not in sight");
        }
        return *view->GetComponent<Item>();
    }
    PlaneShopItem& CarRow(int level) { return Row<PlaneShopItem>(*Shop().SushiShopGroup, level - 1); }
    OtherShopItem& OtherRow(int index) { return Row<OtherShopItem>(*Shop().OtherShopGroup, index); }

    // The panel on top of the stack closes, as its close button would.
    void CloseTop() {
        UIManager& controller = run->Controller();
        ASSERT_FALSE(controller.ActivePanelList.empty());
        controller.OnPanelClose(*controller.ActivePanelList.back());
    }

    void Tap(tw::Component* control) {
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->GetGameObject().ActiveInHierarchy());
        run->H().TapScreen(tw::RectTransform::Of(control->GetGameObject())->ScreenCenter());
    }

    // Keeps the frame when TIDEWELL_PANEL_SHOTS names a folder.
    void Shot(const std::string& name) {
        if (const char* folder = std::getenv("TIDEWELL_PANEL_SHOTS")) {
            std::filesystem::create_directories(folder);
            run->H().Screenshot(std::filesystem::path(folder) / (name + ".png"));
        }
    }

    player_test::TempFolder folder;
    std::unique_ptr<MainRun> run;
};

// Which way a row offers its car.
std::string OfferOf(const PlaneShopItem& row) {
    std::string offer;
    auto add = [&offer](const tw::Component* part, const char* name) {
        if (part && part->GetGameObject().ActiveSelf()) {
            offer += offer.empty() ? name : std::string("+") + name;
        }
    };
    add(row.BtnBuy, "coins");
    add(row.BtnDiamondBuy, "diamonds");
    add(row.BtnVideoBuy, "video");
    if (row.ImgLocked && row.ImgLocked->ActiveSelf()) {
        offer += offer.empty() ? "locked" : "+locked";
    }
    return offer;
}

TEST_F(ShopsTest, EachRowOffersExactlyOneWayToGetItsCarByTheHighestLevel) {
    Start([] { BoardAtLevel(10); });
    OpenShop();
    struct Case {
        int car;      // the row's level
        int highest;  // the player's highest level
        const char* offer;
    };
    // The level-9 car is unlocked from 9 and sold for coins from 12.
    const Case cases[] = {
        {9, 8, "locked"}, {9, 9, "diamonds"}, {9, 10, "diamonds"}, {9, 11, "video"}, {9, 12, "coins"},
        {1, 1, "coins"},  {2, 1, "locked"},   {2, 4, "video"},     {40, 39, "locked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("car " + std::to_string(c.car) + " at " + std::to_string(c.highest));
        PlaneShopItem& row = CarRow(c.car);
        row.UpdateIcon(c.highest);
        EXPECT_EQ(OfferOf(row), c.offer);
        const bool locked = std::string(c.offer) == "locked";
        EXPECT_EQ(row.ImgPlane->Color, locked ? tw::Color(0, 0, 0, 1) : tw::Color(1, 1, 1, 1));
        EXPECT_EQ(row.ImgShadow->GetGameObject().ActiveSelf(), !locked);
        EXPECT_EQ(row.GroupDesc->ActiveSelf(), !locked);
        EXPECT_EQ(row.TextName->Content, "LV." + std::to_string(c.car));
    }
    // The stat bars against the last car: the level-20 car is halfway in level.
    EXPECT_FLOAT_EQ(CarRow(20).ImgCoins->FillAmount, 0.5f);
    EXPECT_FLOAT_EQ(CarRow(40).ImgAttack->FillAmount, 1.0f);
}

TEST_F(ShopsTest, EveryThirdCoinPurchaseTwoLevelsBelowTheBestBecomesTheFreeUpOffer) {
    struct Case {
        int best;
        int car;
        bool offered;  // the third purchase opens the free-up offer
    };
    // The shipped cars are sold for coins three levels below the best, so every coin
    // purchase qualifies, except the first car while the best is 1 or 2.
    for (const Case c : {Case{10, 7, true}, Case{2, 1, false}}) {
        SCOPED_TRACE("car " + std::to_string(c.car) + " at " + std::to_string(c.best));
        Start([best = c.best] { BoardAtLevel(best, false); });
        OpenShop();
        EventCounter<std::string, int> freeUps(Texts::EventBuySushiFreeUp);
        const std::string id = StaticDatas::PlaneStaticDataDicByLevel.Find(c.car)->Id;
        for (int purchase = 1; purchase <= 3; ++purchase) {
            const double coins = UserData::CurrentCoin;
            const double price = UserData::GetCurrentPriceById(id);
            const int cars = CarsOnBoard();
            Tap(CarRow(c.car).BtnBuy);
            const bool offer = c.offered && purchase == 3;
            EXPECT_EQ(freeUps.Count(), offer ? 1 : 0) << purchase;
            EXPECT_EQ(CarsOnBoard(), cars + (offer ? 0 : 1)) << purchase;
            EXPECT_EQ(UserData::CurrentCoin, offer ? coins : coins - price) << purchase;
            EXPECT_EQ(UserData::LastBuyCarLevel, c.car);
        }
        EXPECT_EQ(Shop().BuySushiTimes, c.offered ? 0 : 3);
        EXPECT_EQ(run->Controller().IsFreeUping, c.offered);
        EXPECT_EQ(run->Controller().FreeUpPanel->IsShown(), c.offered);
    }
}

TEST_F(ShopsTest, DiamondAndVideoRowsPlaceTheirCarsAndAFullBoardClosesTheShop) {
    Start([] { BoardAtLevel(10, false); });
    OpenShop();
    // Diamonds: exactly enough buys, and the next price grows by half.
    const std::string id9 = StaticDatas::PlaneStaticDataDicByLevel.Find(9)->Id;
    UserData::CurrentDiamond = UserData::GetCurrentDiamondPriceById(id9) - 1;
    EventCounter diamondShort(Texts::EventOnDiamondNotEnough);
    Tap(CarRow(9).BtnDiamondBuy);
    EXPECT_EQ(diamondShort.Count(), 1);
    EXPECT_EQ(CarsOnBoard(), 0);
    EXPECT_TRUE(run->Controller().DiamondShopPanel->IsShown());  // over the car shop
    CloseTop();
    GameDataManager::AddDiamond(1);
    Tap(CarRow(9).BtnDiamondBuy);
    EXPECT_EQ(UserData::CurrentDiamond, 0);
    EXPECT_EQ(CarsOnBoard(), 1);
    EXPECT_EQ(UserData::PlaneInfoDic.at(id9).CreateIndexDiamond, 1);
    EXPECT_EQ(UserData::GetCurrentDiamondPriceById(id9), std::floor(25 * 1.5));
    EXPECT_EQ(CarRow(9).TextDiamondPrice->Content, "37");

    // A video: the car of the row, nothing charged.
    PlaneShopItem& video = CarRow(8);
    ASSERT_EQ(OfferOf(video), "video");
    const double coins = UserData::CurrentCoin;
    run->H().RunFor(1.5);  // the preloaded video arrives
    Tap(video.BtnVideoBuy);
    ASSERT_NE(run->H().Find("AdVideoOverlay"), nullptr);
    run->H().RunFor(5.5);
    run->H().Tap("AdVideoOverlay/BtnClose");
    run->H().RunFor(0.5);
    EXPECT_EQ(CarsOnBoard(), 2);
    EXPECT_GE(UserData::CurrentCoin, coins);  // the first car may have run laps meanwhile
    Shot("car-shop");

    // A full board: the shop closes with the tip, nothing is charged.
    for (auto& [placeId, place] : UserData::ParkingPlaceInfoDic) {
        if (place.Owned && place.PlaneLevel == 0) {
            run->Board().PlaceById(placeId)->CreatePlane(1, "", false, "");
        }
    }
    EventCounter full(Texts::EventOnVacancyNotEnough);
    const double before = UserData::CurrentCoin;
    Tap(CarRow(5).BtnBuy);
    EXPECT_EQ(full.Count(), 1);
    EXPECT_FALSE(Shop().IsShown());
    EXPECT_TRUE(run->Controller().ActivePanelList.empty());
    EXPECT_GE(UserData::CurrentCoin, before);  // the cars that filled the board run laps
    EXPECT_EQ(Shop().BuySushiTimes, 0);
}

TEST_F(ShopsTest, TheUpgradeTabListsTheBuyableStepsFirstAndBuyingOneRaisesItsBonus) {
    Start([] {
        BoardAtLevel(5);
        UserData::UnlockedBarCounterLevel = 2;
        UserData::CurrentDiamond = 100;
    });
    PlaneShopPanel& shop = OpenShop();
    Tap(shop.OtherTab);
    ASSERT_TRUE(shop.OtherShopGroup->GetGameObject().ActiveSelf());
    EXPECT_FALSE(shop.SushiShopGroup->GetGameObject().ActiveSelf());
    auto ids = [&shop] {
        std::vector<std::string> list;
        for (const ShopOthersStaticData& item : shop.OtherShopDataList()) {
            list.push_back(item.Id);
        }
        return std::vector<std::string>(list.begin(), list.begin() + 5);
    };
    EXPECT_EQ(ids(), (std::vector<std::string>{"BarCounter_03", "Discount_01", "BarCounter_01", "BarCounter_02",
                                               "BarCounter_04"}));
    struct Look {
        int index;
        OtherShopItem::State state;
        const char* title;
    };
    for (const Look look : {Look{0, OtherShopItem::State::Next, "车位收益(LV.3)"},
                            Look{1, OtherShopItem::State::Next, "提车折扣(LV.1)"},
                            Look{2, OtherShopItem::State::Owned, "车位收益(LV.1)"},
                            Look{4, OtherShopItem::State::Locked, "车位收益(LV.4)"}}) {
        OtherShopItem& row = OtherRow(look.index);
        EXPECT_EQ(row.CurrentState(), look.state) << look.index;
        EXPECT_EQ(row.BtnBuy->GetGameObject().ActiveSelf(), look.state == OtherShopItem::State::Next);
        EXPECT_EQ(row.ImgOwned->ActiveSelf(), look.state == OtherShopItem::State::Owned);
        EXPECT_EQ(row.ImgLocked->ActiveSelf(), look.state == OtherShopItem::State::Locked);
        EXPECT_EQ(row.TextTitle->Content, look.title);
    }
    EXPECT_EQ(OtherRow(0).TextDesc->Content, "车位收益提升 15%");
    Shot("upgrade-tab");

    // Bar counter step 3 for 60 diamonds: the lap earnings rise by 15 %.
    const double earning = UserData::GetTotalEarningPerSec();
    Tap(OtherRow(0).BtnBuy);
    EXPECT_EQ(UserData::UnlockedBarCounterLevel, 3);
    EXPECT_EQ(UserData::CurrentDiamond, 40);
    EXPECT_NEAR(UserData::GetTotalEarningPerSec(), earning / 1.10 * 1.15, earning * 1e-5);
    EXPECT_EQ(ids().front(), "BarCounter_04");

    // Discount step 1 for 20 diamonds: every car row shows the badge and the lower price.
    const std::string id1 = StaticDatas::PlaneStaticDataDicByLevel.Find(1)->Id;
    const PlaneInfo* info = UserData::PlaneInfoDic.Find(id1);
    const double growth = std::pow(double(1.07f), info ? info->CreateIndex : 0);
    Tap(OtherRow(1).BtnBuy);
    EXPECT_EQ(UserData::UnlockedDiscountLevel, 1);
    EXPECT_EQ(UserData::GetCurrentPriceById(id1), std::floor(1000 * growth * double(1.0f - 0.02f)));
    Tap(shop.CarTab);
    PlaneShopItem& car = CarRow(1);
    EXPECT_TRUE(car.ImgSale->GetGameObject().ActiveSelf());
    EXPECT_EQ(car.TextOffRatio->Content, "2%");
    EXPECT_EQ(car.TextPrice->Content, MathUtils::GetSpecialUnitNumber(UserData::GetCurrentPriceById(id1)));

    // Too few diamonds for the next step: the diamond shop is asked for, nothing bought.
    Tap(shop.OtherTab);
    UserData::CurrentDiamond = 10;
    EventCounter diamondShort(Texts::EventOnDiamondNotEnough);
    Tap(OtherRow(0).BtnBuy);
    EXPECT_EQ(diamondShort.Count(), 1);
    EXPECT_EQ(UserData::UnlockedBarCounterLevel, 3);
}

TEST_F(ShopsTest, StepsSavedBeyondTheTableShowEveryRowOwned) {
    Start([] {
        BoardAtLevel(5);
        UserData::UnlockedBarCounterLevel = 14;
        UserData::UnlockedDiscountLevel = 11;
    });
    PlaneShopPanel& shop = OpenShop();
    Tap(shop.OtherTab);
    ASSERT_EQ(shop.OtherShopDataList().size(), 20u);
    for (int index : {0, 10, 19}) {
        EXPECT_EQ(OtherRow(index).CurrentState(), OtherShopItem::State::Owned) << index;
    }
    Tap(shop.CarTab);
    EXPECT_NE(CarRow(1).TextPrice->Content, "");
}

// ---------------------------------------------------------------- the boosts shop

TEST_F(ShopsTest, ABoostPaysItsHoursOfTheBoardsCurrentEarningsForItsDiamonds) {
    struct Case {
        const char* name;
        bool speedUp;
        int vip;
        int barCounter;
        float ratio;  // of the board's plain earnings
    };
    const Case cases[] = {
        {"plain", false, 0, 0, 1.0f},
        {"speed-up", true, 0, 0, 2.0f},
        {"VIP 2", false, 2, 0, 1.1f},
        {"all three", true, 2, 2, 2.0f * 1.1f * 1.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start([&c] {
            BoardAtLevel(5);
            UserData::ParkingPlaceInfoDic.begin()->second.PlaneLevel = 5;
            std::next(UserData::ParkingPlaceInfoDic.begin())->second.PlaneLevel = 5;  // 2 x 65.2 a second
            UserData::CurrentDiamond = 45;
            UserData::VIPLevel = c.vip;
            UserData::UnlockedBarCounterLevel = c.barCounter;
        });
        if (c.speedUp) {
            UserData::SpeedUpTime = MathUtils::GetCurrentTimeSecond() + 600;
        }
        run->H().Tap("Canvas/MainPanel/Features/BtnBoostsShop");
        run->H().RunFor(0.3);
        auto& shop = *run->Controller().BoostsShopPanel;
        ASSERT_EQ(shop.Items().size(), 3u);
        BoostsShopItem& fourHours = *shop.Items().front();
        const double pay = 2 * 65.2 * double(c.ratio) * 14400;
        EXPECT_NEAR(fourHours.CoinCount(), pay, pay * 1e-5);
        EXPECT_EQ(fourHours.TextCoinCount->Content, MathUtils::GetSpecialUnitNumber(fourHours.CoinCount()));
        EXPECT_EQ(fourHours.TextPrice->Content, "45");
        EXPECT_EQ(shop.Items()[2]->TextPrice->Content, "400");
        if (!c.speedUp && c.vip == 0) {
            Shot("boosts-shop");
        }
        std::vector<MessageBoxParameter> messages;
        auto listener = Events::Listen(Texts::EventShowMessageBoxPanel,
                                       [&messages](const MessageBoxParameter& m) { messages.push_back(m); });
        const double coins = UserData::CurrentCoin;
        const std::string shown = MathUtils::GetSpecialUnitNumber(fourHours.CoinCount());
        Tap(fourHours.BtnBuy);
        EXPECT_NEAR(UserData::CurrentCoin - coins, pay, pay * 1e-3);
        EXPECT_EQ(UserData::CurrentDiamond, 0);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].Desc, "X" + shown);
        EXPECT_NE(messages[0].Sprite, nullptr);
    }
}

TEST_F(ShopsTest, TooFewDiamondsAskForTheDiamondShopAndTooFewCoinsOpenTheBoosts) {
    Start([] {
        BoardAtLevel(5);
        UserData::CurrentDiamond = 44;
        UserData::CurrentCoin = 10;
    });
    // A car the player cannot pay for: the boosts shop opens over the car shop.
    PlaneShopPanel& carShop = OpenShop();
    Tap(CarRow(1).BtnBuy);
    run->H().RunFor(0.3);
    auto& boosts = *run->Controller().BoostsShopPanel;
    EXPECT_TRUE(boosts.IsShown());
    EXPECT_FALSE(carShop.IsShown());
    ASSERT_EQ(run->Controller().ActivePanelList.size(), 2u);

    EventCounter diamondShort(Texts::EventOnDiamondNotEnough);
    const double coins = UserData::CurrentCoin;
    Tap(boosts.Items().front()->BtnBuy);
    EXPECT_EQ(diamondShort.Count(), 1);
    EXPECT_EQ(UserData::CurrentCoin, coins);
    EXPECT_EQ(UserData::CurrentDiamond, 44);
    EXPECT_TRUE(run->Controller().DiamondShopPanel->IsShown());
    CloseTop();
    EXPECT_TRUE(boosts.IsShown());

    run->H().Tap("Canvas/Panels/BoostsShopPanel/Window/BtnClose");
    EXPECT_FALSE(boosts.IsShown());
    EXPECT_TRUE(carShop.IsShown());  // back to the shop the player came from
}

}  // namespace
