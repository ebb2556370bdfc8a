#include "game/board/NewUnlockPanel.h"

#include <algorithm>

#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/meta/GuideManager.h"
#include "game/meta/PanelParts.h"
#include "game/player/SoundEffects.h"

namespace game {
namespace {

float Ratio(double value, double best) {
    return best > 0 ? std::clamp(float(value / best), 0.0f, 1.0f) : 0.0f;
}

}  // namespace

void NewUnlockPanel::Play(int newLevel) {
    level = newLevel;
    const tw::SpriteRef before = CarSpriteByLevel(newLevel - 1);
    panel_parts::SetSprite(Left, before);
    panel_parts::SetSprite(Right, before);
    panel_parts::SetSprite(Hidden, CarSpriteByLevel(newLevel));
    panel_parts::SetText(TextLevel, std::string(Texts::String_LVPoint) + std::to_string(newLevel));

    // The bars measure the new car against the best car of the tables.
    const PlaneStaticData* car = StaticDatas::PlaneStaticDataDicByLevel.Find(newLevel);
    const std::vector<PlaneStaticData>& cars = StaticDatas::PlaneStaticDatas;
    if (car && !cars.empty()) {
        panel_parts::SetFill(ImgAttack, Ratio(car->DefaultAttack, cars.back().DefaultAttack));
        panel_parts::SetFill(ImgHP, Ratio(car->DefaultHp, cars.back().DefaultHp));
        panel_parts::SetFill(ImgCoins, Ratio(double(newLevel), double(cars.size())));
    }
    if (animation) {
        animation->Play();
    }
}

void NewUnlockPanel::OnClickClose() {
    Hide();
    GuideManager::Instance().OnGuideEvent(GuideEvent::CloseNewUnlock);
    ui::PlayClickSound();
}

}  // namespace game
