/*
 * Computes and shows the board's income per second and toggles the tips for the two multipliers.
 * The text is refreshed by an event and also by polling, since FixedUpdate compares both ratios
 * with those last shown. The tips rely on polling alone.
 */
#include "game/board/EarningManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/board/BoardText.h"
#include "game/board/ParkingManager.h"
#include "game/board/ParkingPlace.h"
#include "game/board/Plane.h"
#include "game/data/MathUtils.h"
#include "game/data/Texts.h"
#include "game/player/UserData.h"

namespace game {

void EarningManager::Awake() {
    earningSpeedChanged =
        Events::Listen(Texts::EventUpdateEarningSpeed, [this] { UpdateEarningSpeedText(); });
}

void EarningManager::OnDestroy() {
    earningSpeedChanged.Reset();
}

void EarningManager::Init() {
    UpdateEarningSpeedText();
}

// Both multipliers apply to the whole sum: cars earning 2 and 3 per second with ratios of 2 and
// 1.5 give 5 * 3 = 15. Without a board the sum stays 0, so the text can be filled before the board
// exists.
double EarningManager::CalculateEarningSpeed() const {
    const float s = UserData::GetSpeedRatio();
    const float b = UserData::GetBarCounterRatio();
    double sum = 0;
    if (Board) {
        // Boxed cars earn their laps but are left out of the speed shown.
        for (const ParkingPlace* place : Board->Places()) {
            const Plane* piece = place->PlaneInstance;
            if (piece && !piece->IsBoxing) {
                sum += piece->GetDefaultEarningPerSecond();
            }
        }
    }
    return double(s) * double(b) * sum;
}

void EarningManager::UpdateEarningSpeedText() {
    // Remembered so that FixedUpdate rebuilds the text only after a ratio has moved.
    speedRatio = UserData::GetSpeedRatio();
    barCounterRatio = UserData::GetBarCounterRatio();
    if (earningPerSecTxt) {
        earningPerSecTxt->SetText(MathUtils::GetSpecialUnitNumber(CalculateEarningSpeed()) + " /S");
    }
}

void EarningManager::FixedUpdate() {
    if (!board_text::Approximately(UserData::GetSpeedRatio(), speedRatio) ||
        !board_text::Approximately(UserData::GetBarCounterRatio(), barCounterRatio)) {
        UpdateEarningSpeedText();
    }
}

namespace {

// The text gets the ratio as a percentage, so 1.5 is passed on as 150. At 1 or below the tip is
// hidden. Either part may be null.
void RefreshTip(tw::GameObject* tip, tw::Text* text, std::string_view pattern, float ratio) {
    if (tip) {
        tip->SetActive(ratio > 1);
    }
    if (text) {
        text->SetText(board_text::Format(pattern, {board_text::FloatText(ratio * 100)}));
    }
}

}  // namespace

void GroupTips::Start() {
    // Hidden tips match the remembered ratios, which start at 1, so Update leaves them alone until
    // a ratio differs from 1.
    for (tw::GameObject* tip : {CoinTip, SpeedTip}) {
        if (tip) {
            tip->SetActive(false);
        }
    }
}

void GroupTips::Update() {
    const float speed = UserData::GetSpeedRatio();
    if (!board_text::Approximately(speed, SpeedRatio)) {
        SpeedRatio = speed;
        RefreshTip(SpeedTip, TextSpeedTip, Texts::String_SpeedTip, speed);
    }
    const float earning = UserData::GetBarCounterRatio();
    if (!board_text::Approximately(earning, BarCounterRatio)) {
        BarCounterRatio = earning;
        RefreshTip(CoinTip, TextCoinTip, Texts::String_CoinTip, earning);
    }
}

}  // namespace game
