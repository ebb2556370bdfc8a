#pragma once
// A headless player for pacing runs of the shipped data: it plays the real main scene
// through the harness as a steady, video-free player would. With smart buy on it taps
// the buy button whenever the offer is affordable and a place is free, drags any two
// open cars of the same level together, taps every gift box open, buys the next parking
// place when it can, closes the new-unlock panel, and when the board is full with
// nothing to merge it drops its lowest car into the recycle bin. It watches no video and
// skips the tutorial (a tester's stand-in for a player who has done it).
//
// It records when each car level is first reached, the longest stretch spent waiting for
// coins (a free place, nothing affordable) before the next purchase, and a minute-by-minute
// timeline of its car level and coins.
//
// With SpendDiamonds it also claims the rewards of finished quests (the one source of
// diamonds without videos) and spends the diamonds through the car shop's upgrade tab on
// the next bar counter or discount step as soon as it can pay one; while it waits for
// coins it buys the largest boost it can pay without delaying the next step.
//
// Used by tests/game/PacingTest.cpp (the first hour) and tools/pacing/pacing_run.cpp
// (six hours, in a release build).

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/harness/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/board/BoostsShopPanel.h"
#include "game/board/MainPanel.h"
#include "game/board/NewUnlockPanel.h"
#include "game/board/ParkingManager.h"
#include "game/board/ParkingPlace.h"
#include "game/board/OtherShopItem.h"
#include "game/board/Plane.h"
#include "game/board/PlaneShopPanel.h"
#include "game/board/UIManager.h"
#include "game/meta/SpinWheel.h"
#include "game/meta/UFOBonusPanel.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/Toggle.h"
#include "game/data/StaticDatas.h"
#include "game/meta/QuestsManager.h"
#include "game/player/GameDataManager.h"
#include "game/player/PlayerRecords.h"
#include "game/player/UserData.h"

namespace pacing {

// The player's state at one moment of the run.
struct Sample {
    double Seconds = 0;
    int Level = 0;
    double Coins = 0;
};

struct Options {
    bool SpendDiamonds = false;
    double SampleEvery = 60;  // seconds between two timeline samples
};

struct Report {
    std::map<int, double> FirstReached;  // car level -> seconds of play
    double LongestWait = 0;              // seconds waiting for coins before a purchase
    double LongestWaitEnd = 0;           // when that wait ended
    int LongestWaitLevel = 0;            // the highest level then
    int CarsBought = 0;
    int PlacesBought = 0;
    int Merges = 0;
    int Scrapped = 0;
    int QuestsClaimed = 0;
    int UpgradesBought = 0;
    int BoostsBought = 0;
    std::vector<Sample> Timeline;

    // Seconds until `level` was first reached, or none.
    std::optional<double> ReachedAt(int level) const {
        for (const auto& [reached, at] : FirstReached) {
            if (reached >= level) {
                return at;
            }
        }
        return std::nullopt;
    }

    std::string Describe() const {
        std::string text;
        char line[320];
        for (const auto& [level, at] : FirstReached) {
            std::snprintf(line, sizeof line, "car level %2d after %7.1f min\n", level, at / 60);
            text += line;
        }
        std::snprintf(line, sizeof line,
                      "longest wait for a purchase: %.0f s (ended at %.1f min, car level %d)\n"
                      "cars bought %d, places bought %d, merges %d, scrapped %d\n"
                      "quests claimed %d, upgrade steps bought %d, boosts bought %d\n",
                      LongestWait, LongestWaitEnd / 60, LongestWaitLevel, CarsBought, PlacesBought, Merges,
                      Scrapped, QuestsClaimed, UpgradesBought, BoostsBought);
        return text + line;
    }
};

class Bot {
public:
    // `frameSeconds`: the length of the frames between decisions (the harness steps
    // physics and laps inside them as the engine would).
    Bot(tw::Harness& harness, float frameSeconds, Options options = {})
        : harness_(harness), frame_(frameSeconds), options_(options) {
        start_ = tw::Time::GameTime();
        report_.FirstReached[game::UserData::UnlockedPlaneLevel] = 0;
        if (!game::UserData::OpenSmartBuyCar) {
            harness_.Tap("Canvas/MainPanel/BtnSmartBuy");
        }
        lastPurchase_ = Now();
        Record();
    }

    void PlayFor(double seconds) {
        const double end = Now() + seconds;
        while (Now() < end) {
            StepAndAct();
        }
    }

    // One frame, then one decision.
    void StepAndAct() {
        harness_.Step(1, frame_);
        Act();
    }

    const Report& Result() const { return report_; }

private:
    double Now() const { return tw::Time::GameTime() - start_; }
    game::UIManager& Controller() const { return *game::UIManager::Instance; }
    game::ParkingManager& Board() const { return *Controller().ParkingManager; }
    static std::string PlacePath(int id) { return "Canvas/Board/Place" + std::to_string(id); }

    void Act() {
        NoteLevel();
        if (Now() >= nextSample_) {
            Record();
        }
        if (options_.SpendDiamonds) {
            CloseStackedPanels();
            ClaimQuests();
            BuyUpgradeStep();
        }
        if (game::NewUnlockPanel* unlock = Controller().NewUnlockPanel.Get(); unlock && unlock->IsShown()) {
            unlock->OnClickClose();
        }
        if (Controller().IsMerging) {
            return;
        }
        OpenBoxes();
        // One move per decision, the most useful first.
        if (MergeAPair() || BuyAPlace() || BuyACar() || ScrapTheLowestWhenStuck()) {
            NoteLevel();
        }
        TrackWaiting();
        if (options_.SpendDiamonds && waitingSince_) {
            BuyBoost();
        }
    }

    void Record() {
        report_.Timeline.push_back({Now(), game::UserData::UnlockedPlaneLevel, game::UserData::CurrentCoin});
        nextSample_ = Now() + options_.SampleEvery;
    }

    // A reward's message box (or a shop) left open, or a bonus opened by a drag across
    // the UFO: the player closes it.
    void CloseStackedPanels() {
        game::UIManager& controller = Controller();
        while (!controller.ActivePanelList.empty()) {
            controller.OnPanelClose(*controller.ActivePanelList.back());
        }
        for (tw::WeakRef<game::Panel> unstacked : {tw::WeakRef<game::Panel>(controller.UFOBonusPanel),
                                                    tw::WeakRef<game::Panel>(controller.SpinWheelPanel)}) {
            if (unstacked && unstacked->IsShown()) {
                unstacked->Hide();
            }
        }
    }

    void ClaimQuests() {
        for (const auto& [id, info] : game::UserData::QuestsDynamicInfoDic) {
            if (info.QuestsState == game::QuestsState::Finished) {
                game::QuestsManager::Instance().Reward(id);
                ++report_.QuestsClaimed;
                CloseStackedPanels();
                return;  // the claim may open the next quest of the chain: look again next time
            }
        }
    }

    // The next step of the cheaper upgrade, or null when none is left.
    static const game::ShopOthersStaticData* NextUpgradeStep() {
        const game::ShopOthersStaticData* cheapest = nullptr;
        for (const game::ShopOthersStaticData& step : game::StaticDatas::ShopOthersStaticDatas) {
            const int bought = step.Type == game::ShopOthersType::Discount ? game::UserData::UnlockedDiscountLevel
                                                                           : game::UserData::UnlockedBarCounterLevel;
            if (step.Level == bought + 1 && (!cheapest || step.Price < cheapest->Price)) {
                cheapest = &step;
            }
        }
        return cheapest;
    }

    void TapControl(const tw::Component& control) {
        harness_.TapScreen(tw::RectTransform::Of(control.GetGameObject())->ScreenCenter());
    }

    // Through the car shop's upgrade tab, as a player would.
    void BuyUpgradeStep() {
        const game::ShopOthersStaticData* step = NextUpgradeStep();
        if (!step || step->Price > game::UserData::CurrentDiamond) {
            return;
        }
        harness_.Tap("Canvas/MainPanel/Features/BtnShop");
        game::PlaneShopPanel& shop = *Controller().PlaneShopPanel;
        TapControl(*shop.OtherTab);
        harness_.Step(1, frame_);  // the window's pop-in
        const int before = game::UserData::UnlockedBarCounterLevel + game::UserData::UnlockedDiscountLevel;
        for (int index = 0; index < int(shop.OtherShopDataList().size()); ++index) {
            if (shop.OtherShopDataList()[std::size_t(index)].Id != step->Id) {
                continue;
            }
            shop.OtherShopGroup->ScrollToIndex(index);
            if (tw::GameObject* view = shop.OtherShopGroup->ViewAt(index)) {
                TapControl(*view->GetComponent<game::OtherShopItem>()->BtnBuy);
            }
            break;
        }
        if (game::UserData::UnlockedBarCounterLevel + game::UserData::UnlockedDiscountLevel > before) {
            ++report_.UpgradesBought;
        }
        CloseStackedPanels();
    }

    // While waiting for coins: the largest boost whose diamonds the next step does not need.
    void BuyBoost() {
        const game::ShopOthersStaticData* step = NextUpgradeStep();
        const double reserved = step ? step->Price : 0;
        const auto& boosts = game::StaticDatas::BoostShopStaticDatas;
        int best = -1;
        for (int i = 0; i < int(boosts.size()); ++i) {
            if (boosts[std::size_t(i)].DiamondPrice + reserved <= game::UserData::CurrentDiamond) {
                best = i;
            }
        }
        if (best < 0) {
            return;
        }
        harness_.Tap("Canvas/MainPanel/Features/BtnBoostsShop");
        harness_.Step(1, frame_);
        game::BoostsShopPanel& shop = *Controller().BoostsShopPanel;
        const double diamonds = game::UserData::CurrentDiamond;
        TapControl(*shop.Items()[std::size_t(best)]->BtnBuy);
        if (game::UserData::CurrentDiamond < diamonds) {
            ++report_.BoostsBought;
        }
        CloseStackedPanels();
    }

    void NoteLevel() {
        const int level = game::UserData::UnlockedPlaneLevel;
        if (!report_.FirstReached.contains(level)) {
            report_.FirstReached[level] = Now();
        }
    }

    void OpenBoxes() {
        for (game::ParkingPlace* place : Board().Places()) {
            game::Plane* piece = place->PlaneInstance;
            if (piece && piece->IsBoxing && !piece->IsExitingBox()) {
                harness_.Tap(PlacePath(place->Info->Id) + "/Plane");
            }
        }
    }

    static bool Idle(const game::Plane* piece) {
        return piece && !piece->IsBoxing && !piece->IsExitingBox() && !piece->IsDragging();
    }

    bool MergeAPair() {
        const int top = int(game::StaticDatas::PlaneStaticDataDicByLevel.size());
        std::map<int, int> firstOfLevel;  // level -> place id
        for (game::ParkingPlace* place : Board().Places()) {
            const game::Plane* piece = place->PlaneInstance;
            if (!Idle(piece) || piece->Info.Level >= top) {
                continue;
            }
            const int level = piece->Info.Level;
            if (auto found = firstOfLevel.find(level); found != firstOfLevel.end()) {
                harness_.Drag(PlacePath(place->Info->Id) + "/Plane", PlacePath(found->second) + "/Plane");
                ++report_.Merges;
                return true;
            }
            firstOfLevel[level] = place->Info->Id;
        }
        return false;
    }

    bool BuyAPlace() {
        for (game::ParkingPlace* place : Board().Places()) {
            if (place->CanBuy() && !place->IsVIPPlace() && !place->Info->Owned &&
                place->StaticInfo().Price <= game::UserData::CurrentCoin) {
                harness_.Tap(PlacePath(place->Info->Id) + "/BtnBuy");
                if (place->Info->Owned) {
                    ++report_.PlacesBought;
                    Purchased();
                    return true;
                }
            }
        }
        return false;
    }

    bool BuyACar() {
        const game::MainPanel& panel = *Controller().MainPanel;
        if (!Board().GetEmptyPlace() || panel.OfferedPrice() > game::UserData::CurrentCoin) {
            return false;
        }
        const double coins = game::UserData::CurrentCoin;
        harness_.Tap("Canvas/MainPanel/BtnCreate");
        if (game::UserData::CurrentCoin < coins) {
            ++report_.CarsBought;
            Purchased();
            return true;
        }
        return false;
    }

    bool ScrapTheLowestWhenStuck() {
        if (Board().GetEmptyPlace()) {
            return false;
        }
        const game::Plane* lowest = nullptr;
        int lowestPlace = -1;
        for (game::ParkingPlace* place : Board().Places()) {
            const game::Plane* piece = place->PlaneInstance;
            if (piece && (!Idle(piece))) {
                return false;  // a box still opening may make a pair
            }
            if (piece && (!lowest || piece->Info.Level < lowest->Info.Level)) {
                lowest = piece;
                lowestPlace = place->Info->Id;
            }
        }
        // Only a car well below the best, and only when its place can be filled at once.
        if (!lowest || lowest->Info.Level >= game::UserData::UnlockedPlaneLevel - 1 ||
            Controller().MainPanel->OfferedPrice() > game::UserData::CurrentCoin) {
            return false;
        }
        harness_.Drag(PlacePath(lowestPlace) + "/Plane", "Canvas/MainPanel/PlaneRecoverer");
        ++report_.Scrapped;
        return true;
    }

    void Purchased() {
        const double waited = waitingSince_ ? Now() - *waitingSince_ : 0;
        if (waited > report_.LongestWait) {
            report_.LongestWait = waited;
            report_.LongestWaitEnd = Now();
            report_.LongestWaitLevel = game::UserData::UnlockedPlaneLevel;
        }
        waitingSince_.reset();
        lastPurchase_ = Now();
    }

    // Waiting for coins: a place is free but neither the offered car nor the next
    // place is affordable.
    void TrackWaiting() {
        const bool waiting = Board().GetEmptyPlace() != nullptr &&
                             Controller().MainPanel->OfferedPrice() > game::UserData::CurrentCoin;
        if (waiting && !waitingSince_) {
            waitingSince_ = Now();
        } else if (!waiting && waitingSince_ && !Board().GetEmptyPlace()) {
            waitingSince_.reset();  // the board filled up by itself (a box): not a wait for coins
        }
    }

    tw::Harness& harness_;
    float frame_;
    Options options_;
    double nextSample_ = 0;
    double start_ = 0;
    double lastPurchase_ = 0;
    std::optional<double> waitingSince_;
    Report report_;
};

}  // namespace pacing
