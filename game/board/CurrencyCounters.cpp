/*
 * Shows the player's coins and diamonds and plays the coin pulse. Each counter subscribes in Awake
 * and rereads UserData on its event, which carries no amount, so the balance has to be changed
 * before the event is sent. Start fills the texts for a balance that no event has announced yet.
 */
#include "game/board/CurrencyCounters.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/MathUtils.h"
#include "game/data/Texts.h"
#include "game/player/SoundEffects.h"
#include "game/player/UserData.h"

namespace game {

void CoinUpdater::Awake() {
    coinChanged = Events::Listen(Texts::EventUpdateCoin, [this] { UpdateCoin(); });
}
void CoinUpdater::Start() {
    UpdateCoin();
}
void CoinUpdater::OnDestroy() {
    coinChanged.Reset();
}
void CoinUpdater::UpdateCoin() {
    if (TextCoin) {
        TextCoin->SetText(MathUtils::GetSpecialUnitNumber(UserData::CurrentCoin));
    }
}

void DiamondUpdater::Awake() {
    diamondChanged = Events::Listen(Texts::EventUpdateDiamond, [this] { UpdateDiamond(); });
}
void DiamondUpdater::Start() {
    UpdateDiamond();
}
void DiamondUpdater::OnDestroy() {
    diamondChanged.Reset();
}
void DiamondUpdater::UpdateDiamond() {
    if (TextDiamond) {
        TextDiamond->SetText(MathUtils::GetSpecialUnitNumber(UserData::CurrentDiamond));
    }
}
void DiamondUpdater::OnClickMoreDiamond() {
    Events::Send(Texts::EventOnDiamondNotEnough);
    ui::PlayClickSound();
}

void CoinScaleUpdater::Awake() {
    coinChanged = Events::Listen(Texts::EventUpdateCoin, [this] { UpdateCoinScale(); });
}
void CoinScaleUpdater::OnDestroy() {
    coinChanged.Reset();
}
void CoinScaleUpdater::UpdateCoinScale() {
    // Coins can arrive again within the 0.3 seconds of a pulse. Killing the old sequence stops two
    // of them writing one scale, and the reset makes the new pulse start from normal size instead
    // of a half-grown one.
    if (currentSeq.IsActive()) {
        tw::Tweens::Kill(currentSeq);
    }
    Transform& transform = GetTransform();
    transform.SetLocalScale({1, 1, 1});
    currentSeq = tw::Tweens::Sequence(this);
    currentSeq.Append(tw::Tweens::Scale(transform, targetScale, 0.2f))
        .Append(tw::Tweens::Scale(transform, Vector3{1, 1, 1}, 0.1f));
}

void RunSlot::UpdateSprite(bool hasPlane) {
    // An index outside the chosen list leaves the picture as it was.
    const std::vector<tw::SpriteRef>& list = hasPlane ? full : empty;
    const int index = UserData::UnlockedBarCounterLevel;
    if (Image && index >= 0 && std::size_t(index) < list.size()) {
        Image->SetSprite(list[std::size_t(index)]);
    }
}

}  // namespace game
