#pragma once
// A headless player for pacing runs of the shipped data: it plays the real main scene
// through the harness as a steady, video-free player would. With smart buy on it taps
// the buy button whenever the offer is affordable and a place is free, drags any two
// open cars of the same level together, taps every gift box open, buys the next parking
// place when it can, closes the new-unlock panel, and when the board is full with
// nothing to merge it drops its lowest car into the recycle bin. It watches no video and
// skips the tutorial (a tester's stand-in for a player who has done it).
//
// It records when each car level is first reached and the longest stretch spent
// waiting for coins (a free place, nothing affordable) before the next purchase.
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
#include "game/board/MainPanel.h"
#include "game/board/NewUnlockPanel.h"
#include "game/board/ParkingManager.h"
#include "game/board/ParkingPlace.h"
#include "game/board/Plane.h"
#include "game/board/UIManager.h"
#include "game/data/StaticDatas.h"
#include "game/player/PlayerRecords.h"
#include "game/player/UserData.h"

namespace pacing {

struct Report {
    std::map<int, double> FirstReached;  // car level -> seconds of play
    double LongestWait = 0;              // seconds waiting for coins before a purchase
    double LongestWaitEnd = 0;           // when that wait ended
    int LongestWaitLevel = 0;            // the highest level then
    int CarsBought = 0;
    int PlacesBought = 0;
    int Merges = 0;
    int Scrapped = 0;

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
        char line[160];
        for (const auto& [level, at] : FirstReached) {
            std::snprintf(line, sizeof line, "car level %2d after %7.1f min\n", level, at / 60);
            text += line;
        }
        std::snprintf(line, sizeof line,
                      "longest wait for a purchase: %.0f s (ended at %.1f min, car level %d)\n"
                      "cars bought %d, places bought %d, merges %d, scrapped %d\n",
                      LongestWait, LongestWaitEnd / 60, LongestWaitLevel, CarsBought, PlacesBought, Merges,
                      Scrapped);
        return text + line;
    }
};

class Bot {
public:
    // `frameSeconds`: the length of the frames between decisions (the harness steps
    // physics and laps inside them as the engine would).
    Bot(tw::Harness& harness, float frameSeconds) : harness_(harness), frame_(frameSeconds) {
        start_ = tw::Time::GameTime();
        report_.FirstReached[game::UserData::UnlockedPlaneLevel] = 0;
        if (!game::UserData::OpenSmartBuyCar) {
            harness_.Tap("Canvas/MainPanel/BtnSmartBuy");
        }
        lastPurchase_ = Now();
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
    double start_ = 0;
    double lastPurchase_ = 0;
    std::optional<double> waitingSince_;
    Report report_;
};

}  // namespace pacing
