/*
 * Shows one UFO bonus and pays it after a rewarded video. Init stores the type and fills in
 * picture and text, OnClickGet copies the type into the video's callback, and the callback hands
 * it to PayBonus. Texts and payments read the same StaticDatas amounts, so what is offered is what
 * is paid. Init has to run before the panel is used, or the type is still GoldenBox.
 */
#include "game/meta/UFOBonusPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/EasyDiamondParameter.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/meta/PanelParts.h"
#include "game/player/GameDataManager.h"
#include "game/player/RewardLedger.h"
#include "game/scenes/UiKit.h"
#include "game/services/RewardVideo.h"

namespace game {
void UFOBonusPanel::Init(UFOType type) {
    currentUFOType = type;
    switch (type) {
        case UFOType::GoldenBox:
            panel_parts::SetSprite(ImgIcon, ui::LoadSprite(Texts::UFOGoldenBoxIconPath));
            panel_parts::SetText(TextDesc, FormatText(Texts::String_UFOGoldenBoxDesc,
                                                      std::to_string(StaticDatas::UFOGoldenBoxCount)));
            break;
        case UFOType::CoinRatio:
            panel_parts::SetSprite(ImgIcon, ui::LoadSprite(Texts::UFOManyTimesEarningIconPath));
            panel_parts::SetText(TextDesc,
                                 FormatText(Texts::String_UFOManyTimesEarningDesc,
                                            std::to_string(StaticDatas::UFOManyTimesEarningsTimes),
                                            std::to_string(int(StaticDatas::UFOManyTimesEarningsDuration))));
            break;
        case UFOType::Diamond:
            panel_parts::SetSprite(ImgIcon, ui::LoadSprite(Texts::UFODiamondIconPath));
            panel_parts::SetText(TextDesc, FormatText(Texts::String_UFODiamondDesc,
                                                      std::to_string(StaticDatas::UFODiamondsCount)));
            break;
    }
}

// Static, so the video's callback can pay without a panel. The position matters to the Diamond
// bonus alone.
void UFOBonusPanel::PayBonus(UFOType type, tw::Vector3 from) {
    switch (type) {
        case UFOType::GoldenBox:
            // The board drops them one by one onto free places.
            RewardLedger::Pay(RewardLedger::Owe(RewardType::GoldenBox, StaticDatas::UFOGoldenBoxCount));
            break;
        case UFOType::Diamond:
            Events::Send(Texts::EventSpawnUIDiamonds,
                         EasyDiamondParameter{from, GameDataManager::DiamondCounterPosition(),
                                              DiamondSpawnerType::Diamond});
            // The debt is recorded when the diamonds set off, and the balance grows once the
            // flight time has passed.
            RewardLedger::PayAfter(RewardLedger::Owe(RewardType::Diamond, StaticDatas::UFODiamondsCount),
                                   RewardLedger::FlightSeconds);
            break;
        case UFOType::CoinRatio:
            // No ledger entry here: the listeners of this event receive the duration and carry out
            // the earning boost.
            Events::Send(Texts::EventUFOEarningUp, StaticDatas::UFOManyTimesEarningsDuration);
            break;
    }
}

void UFOBonusPanel::OnClickGet() {
    // The offer as it stands now is what the video pays, whatever happens to the panel.
    const UFOType offered = currentUFOType;
    tw::WeakRef<UFOBonusPanel> self(this);
    GameHelper::PlayRewardVideo(
        [self, offered] {
            UFOBonusPanel* panel = self.Get();
            // Without a panel or icon the diamonds start at the counter itself, which is also
            // where they end.
            const tw::Vector3 from = panel && panel->ImgIcon ? panel->ImgIcon->GetTransform().Position()
                                                             : GameDataManager::DiamondCounterPosition();
            PayBonus(offered, from);
            // A panel closed during the video is not hidden a second time and plays no click
            // sound.
            if (panel && panel->IsShown()) {
                panel->OnClickClose();
            }
        },
        {}, {}, Texts::VideoParameterUFO);
}

void UFOBonusPanel::OnClickClose() {
    Hide();
    ui::PlayClickSound();
}

}  // namespace game
