/*
 * Prepares the reveal of a new car level and closes it again. Play sets the sprites, the level
 * text and the bar values from the static tables and starts the animation last, so the clip runs
 * over finished content.
 */
#include "game/board/NewUnlockPanel.h"

#include <algorithm>
#include <cmath>

#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/meta/GuideManager.h"
#include "game/meta/PanelParts.h"
#include "game/player/SoundEffects.h"

namespace game {
namespace {}  // namespace

float NewUnlockPanel::StatShare(double value, double first, double best) {
    // Written as negated comparisons so that NaN is turned away along with zero and negative
    // values. A best value three times the first puts the first car at ln 2 / ln 4 = 0.5.
    if (!(first > 0) || !(best > 0) || !(value > 0)) {
        return 0;
    }
    const double full = std::log1p(best / first);
    return full > 0 ? std::clamp(float(std::log1p(value / first) / full), 0.0f, 1.0f) : 1.0f;
}

void NewUnlockPanel::Play(int newLevel) {
    level = newLevel;
    const tw::SpriteRef before = CarSpriteByLevel(newLevel - 1);
    panel_parts::SetSprite(Left, before);
    panel_parts::SetSprite(Right, before);
    panel_parts::SetSprite(Hidden, CarSpriteByLevel(newLevel));
    panel_parts::SetText(TextLevel, std::string(Texts::String_LVPoint) + std::to_string(newLevel));

    // The bars place the new car between the first and the best car of the tables.
    const PlaneStaticData* car = StaticDatas::PlaneStaticDataDicByLevel.Find(newLevel);
    const std::vector<PlaneStaticData>& cars = StaticDatas::PlaneStaticDatas;
    // Relies on the table running from the first car to the best. Without a record the bars keep
    // their old fill, while the text and animation still go ahead.
    if (car && !cars.empty()) {
        const PlaneStaticData& first = cars.front();
        const PlaneStaticData& best = cars.back();
        panel_parts::SetFill(ImgAttack,
                             StatShare(car->DefaultAttack, first.DefaultAttack, best.DefaultAttack));
        panel_parts::SetFill(ImgHP, StatShare(car->DefaultHp, first.DefaultHp, best.DefaultHp));
        // The coins bar compares the level numbers themselves.
        panel_parts::SetFill(ImgCoins, StatShare(newLevel, first.Level, best.Level));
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
