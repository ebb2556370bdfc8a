/*
 * Runs one car piece: its box, its drags and drops, its merge, and the coins it earns each round.
 * A drag goes from OnBeginDrag through OnDrag to OnEndDrag, where ResolveDrop picks one outcome:
 * move, merge, swap, recycle, show on the stand or return. The piece and its place point at each
 * other, and the saved level lives in the place's record, so moves go through the place's
 * BindPlane and ClearPlane to keep all three in step. The shared IsMerging flag blocks drags on
 * the whole board while a merge clip plays. Earning runs separately, from Update.
 */
#include "game/board/Plane.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Animation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/BoardText.h"
#include "game/board/CarModelController.h"
#include "game/board/MainPanel.h"
#include "game/board/ParkingManager.h"
#include "game/board/ParkingPlace.h"
#include "game/board/UIManager.h"
#include "game/data/MathUtils.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/meta/GuideManager.h"
#include "game/meta/QuestsManager.h"
#include "game/player/GameDataManager.h"
#include "game/player/GameLauncher.h"
#include "game/player/SoundEffects.h"
#include "game/player/UserData.h"
#include "game/services/Analytics.h"

namespace game {
namespace {

// Depth is left out, since a piece carried on the drag layer need not share the depth of what lies
// under it.
float Distance2D(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

bool Merging() {
    return UIManager::Instance && UIManager::Instance->IsMerging;
}

GuideSpecialAction SpecialAction() {
    return GuideManager::Instance().CurrentSpecialAction;
}

void PlayOnce(std::string_view sound) {
    PlaySoundEffect(sound, 1.0f, 1);
}

// The number of records stands for the top level, which holds as long as the levels run from 1
// without gaps.
int HighestLevel() {
    return int(StaticDatas::PlaneStaticDataDicByLevel.size());
}

}  // namespace

void Plane::Init(const PlaneStaticData& data, game::ParkingPlace* place, bool withBox,
                 std::string_view boxId) {
    Info = data;
    if (Anim && UIManager::Instance) {
        // The board's clips run on the board's clock: faster while the speed-up runs.
        Anim->SetClock(UIManager::Instance->TweenClock());
    }
    // One sprite serves all three images, so they match whichever of them is showing.
    const tw::SpriteRef car =
        tw::Resources::LoadSprite(std::string(Texts::CarSpriteRootPath) + data.ResourcesId);
    for (tw::Image* image : {ImgPlane, Item1, Item2}) {
        if (image) {
            image->SetSprite(car);
        }
    }
    ParkingPlace = place;
    if (TextLevel) {
        TextLevel->SetText(std::to_string(data.Level));
    }
    // A box needs both the flag and a sprite id. With either missing, the car appears open and the
    // earning speed is announced at once; a boxed car announces it when the box has opened.
    if (withBox && !boxId.empty()) {
        IsBoxing = true;
        if (ImgBox) {
            ImgBox->SetSprite(tw::Resources::LoadSprite(boxId));
        }
        // During the tutorial a box waits for the tap the tutorial asks for.
        if (!GuideManager::Instance().IsGuiding) {
            // The handle is cleared before ExitBox runs, so ExitBox does not try to cancel the
            // timer that is calling it.
            ExitBoxTimer = RunAfter(AutoOpenBoxDelay, [this] {
                ExitBoxTimer = {};
                ExitBox();
            });
        }
    } else {
        IsBoxing = false;
        Events::Send(Texts::EventUpdateEarningSpeed);
    }
    ShowBoxed(IsBoxing);
    if (place && place->Info) {
        // The tutorial finds its first two cars by place id, 0 and 1. This is set when a car is
        // created, so a newer car made on the same place takes over the entry.
        if (place->Info->Id == 0) {
            GuideManager::Instance().GuideObjectDic[GuideObject::FirstSushi] = &GetGameObject();
        } else if (place->Info->Id == 1) {
            GuideManager::Instance().GuideObjectDic[GuideObject::SecondSushi] = &GetGameObject();
        }
    }
}

void Plane::ShowBoxed(bool boxed) {
    if (ImgPlane) {
        ImgPlane->GetGameObject().SetActive(!boxed);
    }
    if (ImgBox) {
        ImgBox->GetGameObject().SetActive(boxed);
    }
}

void Plane::ExitBox() {
    // A tap may come before the timer, so the pending automatic opening is cancelled.
    if (ExitBoxTimer) {
        tw::Timers::Cancel(ExitBoxTimer);
    }
    // IsBoxing stays true until the clip has run, so isExitingBox is what stops a second tap from
    // starting the opening again.
    if (!IsBoxing || isExitingBox) {
        return;
    }
    isExitingBox = true;
    if (Anim) {
        Anim->Play(AnimOpenBox);
    }
    RunAfter(OpenBoxEffectDelay, [this] {
        if (ParkingPlace) {
            ParkingPlace->PlayOpenBoxEffect();
        }
    });
    // The car becomes draggable only now: IsBoxing turns false after the whole opening time, and
    // until then both drag checks refuse the piece.
    RunAfter(OpenBoxDuration, [this] {
        IsBoxing = false;
        isExitingBox = false;
        ShowBoxed(false);
        PlayOnce(Texts::SoundPath_OpenBox);
        Events::Send(Texts::EventUpdateEarningSpeed);
    });
    // Reported when the opening starts, not when the car appears.
    GuideManager::Instance().OnGuideEvent(GuideEvent::OpenBox);
}

void Plane::OnPointerClick(tw::PointerEventData& /*eventData*/) {
    if (IsBoxing) {
        ExitBox();
    }
}

bool Plane::DragIgnored() const {
    // Shared by the drag and the drop. It also drops events of a drag that OnBeginDrag refused,
    // because isDraging was never set for it.
    return Merging() || !isDraging || IsBoxing;
}

void Plane::OnBeginDrag(tw::PointerEventData& /*eventData*/) {
    // DragIgnored does not fit here, since it refuses a piece that is not being dragged yet. A
    // piece without a place has nowhere to return to, so it cannot be picked up.
    if (Merging() || isDraging || IsBoxing || !ParkingPlace) {
        return;
    }
    isDraging = true;
    if (ImgParent) {
        ImgParent->RaycastTarget = false;  // the drop must see what lies under the piece
    }
    // Ends any clip or glide before the piece changes parent, so no earlier motion pulls against
    // the pointer.
    FinishMotion();
    // In front of every other piece: carried on the board's top layer, starting from the
    // place's origin.
    Transform& transform = GetTransform();
    const game::ParkingManager* board =
        UIManager::Instance ? UIManager::Instance->ParkingManager.Get() : nullptr;
    if (board && board->DragLayer) {
        transform.SetParent(board->DragLayer, true);
        transform.SetAsLastSibling();
    } else {
        transform.SetAsLastSibling();
    }
    transform.SetPosition(ParkingPlace->GetTransform().Position());
    // Sent with the piece itself, so the places can compare levels and mark possible merges.
    Events::Send(Texts::EventOnSushiDragBegin, this);
}

void Plane::OnDrag(tw::PointerEventData& eventData) {
    if (DragIgnored()) {
        return;
    }
    // The pointer moves in screen pixels; the board is laid out in canvas pixels.
    Vector2 delta = eventData.Delta;
    // With a canvas scale of 2, a pointer move of 10 screen pixels becomes 5 canvas pixels, which
    // keeps the car under the finger.
    if (const tw::Canvas* canvas = ImgParent ? tw::FindCanvas(*ImgParent) : nullptr) {
        const float scale = canvas->RootCanvas().ScaleFactor();
        if (scale > 0) {
            delta = delta / scale;
        }
    }
    Transform& transform = GetTransform();
    transform.SetLocalPosition(transform.LocalPosition() + Vector3{delta.x, delta.y, 0});
}

void Plane::OnEndDrag(tw::PointerEventData& /*eventData*/) {
    if (DragIgnored()) {
        return;
    }
    isDraging = false;
    // ResolveDrop returns true only when something worth saving changed; a car that merely goes
    // back does not cause a save.
    if (ResolveDrop()) {
        // A crash must not take back what the player just did on the board.
        GameDataManager::SaveUserDatas();
    }
    Events::Send(Texts::EventOnSushiDragEnd);
    if (ImgParent) {
        ImgParent->RaycastTarget = true;
    }
}

// Tries the outcomes in a fixed order and returns whether player data changed.
// MoveToPlace(nullptr) in the refusals means a glide back to the car's own place. The tutorial's
// special action narrows the choice: MustMerge lets only a merge through, and MustFly refuses
// every drop on another place.
bool Plane::ResolveDrop() {
    game::ParkingManager* board = UIManager::Instance ? UIManager::Instance->ParkingManager.Get() : nullptr;
    game::ParkingPlace* target = board ? board->GetNearestPlace(GetTransform().Position()) : nullptr;
    const GuideSpecialAction action = SpecialAction();
    // A drop that hit no place goes the same way as one on the car's own place, because the
    // recycler and the show stand are checked there.
    if (!target || target == ParkingPlace) {
        return DropOnOwnPlace();
    }
    if (target->IsEmpty()) {
        if (action == GuideSpecialAction::MustMerge || action == GuideSpecialAction::MustFly) {
            MoveToPlace(nullptr);
            return false;
        }
        MoveToPlace(target);
        return true;
    }
    Plane* other = target->PlaneInstance;
    // A place can hold a level without a piece, and a boxed car cannot be merged or swapped; in
    // both cases the dragged car goes back.
    if (!other || other->IsBoxing || action == GuideSpecialAction::MustFly) {
        MoveToPlace(nullptr);
        return false;
    }
    // Two cars of level 3 make one of level 4. Two cars of the top level have nothing to become,
    // so they fall through to the swap.
    if (other->Info.Level == Info.Level && Info.Level < HighestLevel()) {
        Merge(*target);
        return true;
    }
    if (action != GuideSpecialAction::MustMerge) {
        Swap(*target);
        return true;
    }
    MoveToPlace(nullptr);
    return false;
}

bool Plane::DropOnOwnPlace() {
    const GuideSpecialAction action = SpecialAction();
    // While a merge is demanded, neither the recycler nor the stand may take the car.
    if (action == GuideSpecialAction::MustMerge) {
        MoveToPlace(nullptr);
        return false;
    }
    const Vector3 position = GetTransform().Position();
    UIManager* controller = UIManager::Instance;
    const game::MainPanel* panel = controller ? controller->MainPanel.Get() : nullptr;
    // The recycler is checked before the stand, so it wins where both are in reach.
    if (panel && panel->PlaneRecoverer &&
        Distance2D(position, panel->PlaneRecoverer->GetTransform().Position()) < RecyclerDropDistance) {
        if (action == GuideSpecialAction::MustFly) {
            MoveToPlace(nullptr);
            return false;
        }
        DismantlePlane();
        return true;
    }
    game::CarModelController* stand = controller ? controller->CarModelController.Get() : nullptr;
    const bool shown =
        stand && Distance2D(position, stand->GetTransform().Position()) < ShowStandDropDistance;
    // Showing a car does not use it up. The level is stored, the stand changes its model, and the
    // car then snaps back to its place.
    if (shown) {
        UserData::ShowingCarLevel = Info.Level;
        stand->UpdateCarModel(Info.Id);
        GuideManager::Instance().OnGuideEvent(GuideEvent::FlySushi);  // the tutorial's show-stand step
    }
    SnapToOwnPlace();
    return shown;
}

void Plane::FinishMotion() {
    // A clip cut part-way would leave the car at a wrong size (a freshly merged car
    // grows from half size): its end state is where the car must be.
    if (Anim) {
        // The clip is completed before the tweens are killed: Complete leaves the car in the
        // clip's end state, while KillAll just stops a glide wherever it is.
        Anim->Complete();
    }
    tw::Tweens::KillAll(GetTransform());  // a glide still under way: the new motion takes over
}

void Plane::SnapToOwnPlace() {
    if (!ParkingPlace) {
        return;
    }
    Transform& transform = GetTransform();
    transform.SetParent(&ParkingPlace->GetTransform(), false);
    transform.SetLocalPosition(Vector3::Zero());
}

// Expects a live UIManager and a target holding an open car of the same level, both checked by
// ResolveDrop. The records change at once; the new piece appears when the clip ends. For two cars
// of level 3, the target's record goes 3, 0, 4 and the dragged car's own place goes from 3 to 0.
void Plane::Merge(game::ParkingPlace& target) {
    const int level = Info.Level;
    GetTransform().SetPosition(target.GetTransform().Position());
    // Set before anything else changes hands, so no other drag can start or land until the timer
    // below clears it.
    UIManager::Instance->IsMerging = true;
    // Must come before the new level is written, because ClearPlane sets the record's level to 0.
    target.ClearPlane(true);
    // The merge is committed at the drop; only the clip is left to play. From here the
    // records hold the board after the merge, so a save taken during the clip (the
    // drop's own, the new level's, a focus loss, a quit) never stores both halves: the
    // target is spoken for by the merged car (no purchase, free-up or box may land
    // there meanwhile), the dragged car's place is free, and the merged car is counted.
    target.Info->PlaneLevel = level + 1;
    if (ParkingPlace && ParkingPlace->PlaneInstance == this) {
        ParkingPlace->ClearPlane(false);  // this piece stays on screen until the clip ends
    }
    // From here the piece belongs to no place, so a later move or dismantling cannot touch a
    // record through it.
    ParkingPlace = nullptr;
    UIManager::Instance->CreateNewPlane(level + 1, nullptr, {}, false, {});  // counts it
    if (ImgPlane) {
        ImgPlane->GetGameObject().SetActive(false);
    }
    if (Anim) {
        Anim->Play(AnimMerge);
    }
    QuestsManager::Instance().Check(CompleteType::MergeTimes, 0, 0);
    // The first merge into a new level takes this branch: with level 5 unlocked, two cars of level
    // 5 raise it to 6. Later merges of level 5 cars only play the ordinary sound.
    if (UserData::UnlockedPlaneLevel < level + 1) {
        ++UserData::UnlockedPlaneLevel;
        const int unlocked = UserData::UnlockedPlaneLevel;
        const std::vector<std::string> kvs{"level", std::to_string(unlocked)};
        GameHelper::LogEvent(Texts::StatisticsEventUnlockCarLevel, kvs);
        GameHelper::LogEvent(UserData::IsNewUser ? Texts::StatisticsEventUnlockCarLevelNewUser
                                                 : Texts::StatisticsEventUnlockCarLevelOldUser,
                             kvs);
        if (GameLauncher* launcher = GameLauncher::Instance()) {
            Analytics::OnPlayerLevelChanged(unlocked, launcher->account);
        } else {
            Analytics::SetUserLevel(unlocked);
        }
        Events::Send(Texts::EventNewPlaneUnlock, unlocked);
        PlayOnce(Texts::SoundPath_MergeNew);
        // The stand switches to the newly unlocked car without the player dragging it there.
        UserData::ShowingCarLevel = unlocked;
        if (const PlaneStaticData* next = StaticDatas::PlaneStaticDataDicByLevel.Find(level + 1)) {
            if (UIManager::Instance->CarModelController) {
                UIManager::Instance->CarModelController->UpdateCarModel(next->Id);
            }
        }
        // A new level is progress the player must never lose (the drop saves it too).
        GameDataManager::SaveUserDatas();
    } else {
        PlayOnce(Texts::SoundPath_Merge);
    }
    game::ParkingPlace* targetPlace = &target;
    // The raw pointer is used only after this weak reference confirms that the place still exists
    // when the timer fires.
    tw::WeakRef<tw::Component> targetAlive = targetPlace;
    RunAfter(MergeDuration, [this, level, targetPlace, targetAlive] {
        // The flag is cleared even when the target is gone, or the board would go on refusing
        // drags.
        if (UIManager::Instance) {
            UIManager::Instance->IsMerging = false;
        }
        if (targetAlive) {
            // Counted when the merge was committed; only placed now.
            targetPlace->CreatePlane(level + 1, AnimMergeDone, false, {});
            targetPlace->PlayMergeEffect();
        }
        // This piece has shown the clip and is no longer needed; the car on the target is a new
        // object made by CreatePlane.
        tw::Object::Destroy(&GetGameObject());
        Events::Send(Texts::EventFindBestCar);
    });
    if (SpecialAction() == GuideSpecialAction::MustMerge) {
        GuideManager::Instance().OnGuideEvent(GuideEvent::MergeSushi);
    }
}

void Plane::Swap(game::ParkingPlace& target) {
    Plane* other = target.PlaneInstance;
    // The other car must move first, while ParkingPlace still names this car's old place. With
    // level 3 on A dropped onto level 5 on B, B is cleared to 0, A becomes 5, and the bind below
    // makes B 3. The other car glides over, while this one snaps into place.
    other->MoveToPlace(ParkingPlace);
    ParkingPlace = &target;
    target.BindPlane(this);
    SnapToOwnPlace();
    PlayOnce(Texts::SoundPath_Swap);
}

// Given a place, hands the car over and glides it there; given null, glides it back to the place
// it already has. The new place is not checked, so callers pass one that is empty or being
// swapped.
void Plane::MoveToPlace(game::ParkingPlace* newPlace) {
    if (newPlace) {
        // The old place is cleared only if it still holds this car, so a car bound there since
        // then is not wiped.
        if (ParkingPlace && ParkingPlace->PlaneInstance == this) {
            ParkingPlace->ClearPlane(false);
        }
        ParkingPlace = newPlace;
        newPlace->BindPlane(this);
    }
    if (!ParkingPlace) {
        return;
    }
    Transform& transform = GetTransform();
    // Keeps the world position, so the glide starts where the car was dropped instead of jumping
    // to the new parent.
    transform.SetParent(&ParkingPlace->GetTransform(), true);
    FinishMotion();
    tw::Tweens::LocalMove(transform, Vector3::Zero(), GlideDuration);
}

void Plane::DismantlePlane() {
    if (UIManager::Instance && UIManager::Instance->MainPanel &&
        UIManager::Instance->MainPanel->PlaneRecoverer) {
        UIManager::Instance->MainPanel->PlaneRecoverer->Play();
    }
    if (ParkingPlace) {
        // Destroys this very piece along with its record, so nothing after this line uses its
        // members. The record is empty before the earning speed event goes out.
        ParkingPlace->ClearPlane(true);
    }
    Events::Send(Texts::EventUpdateEarningSpeed);
}

void Plane::Start() {
    // Counting starts now, so the first payout comes after a full round and not on the first
    // frame.
    lastEarningTime = tw::Time::GameTime();
}

void Plane::Update() {
    const double now = tw::Time::GameTime();
    // A round of 6 seconds at speed ratio 2 pays every 3 seconds. A duration of 0 or less never
    // pays.
    if (Info.OneRoundDuration > 0 &&
        now - lastEarningTime >= Info.OneRoundDuration / UserData::GetSpeedRatio()) {
        // Restarts from the current time, so a long frame pays one round at most and the excess is
        // not carried over.
        lastEarningTime = now;
        FinishRound();
    }
}

void Plane::OnDestroy() {
    // The timer's callback captures this piece, so it must not outlive it.
    if (ExitBoxTimer) {
        tw::Timers::Cancel(ExitBoxTimer);
    }
}

void Plane::FinishRound() {
    // With earnings of 100 and a ratio of 1.5, a round pays 150. The label and the balance use the
    // same amount.
    const double amount = Info.DefaultEarnings * double(UserData::GetBarCounterRatio());
    ShowGoalCoin(amount);
    GameDataManager::AddCoin(amount);
    PlayOnce(Texts::SoundPath_Goal);
    GuideManager::Instance().OnGuideEvent(GuideEvent::FinishRound);
}

void Plane::ShowGoalCoin(double count) {
    if (!CoinParent || CoinTemplate.empty()) {
        return;
    }
    // A label still fading from the last round is reused, so one car does not pile up labels.
    tw::GameObject* label = coin.Get();
    if (!label) {
        label = tw::Templates::Instantiate(CoinTemplate, CoinParent);
        if (!label) {
            return;
        }
        label->GetTransform().SetLocalPosition(Vector3::Zero());
        coin = label;
    }
    if (auto* text = label->GetComponentInChildren<tw::Text>(true)) {
        text->SetText(MathUtils::GetSpecialUnitNumber(count));
        CentreGoalCoin(*label, *text);
    }
    Transform& transform = label->GetTransform();
    // Stops the earlier fade of a reused label, whose completion would destroy the label in the
    // middle of the new showing. Alpha and scale are then set back to their starting values.
    tw::Tweens::KillAll(label);
    auto* group = label->GetComponent<tw::CanvasGroup>();
    if (group) {
        group->Alpha = 1;
    }
    transform.SetLocalScale({1, 1, 1});
    tw::Tweens::LocalMoveY(transform, transform.LocalPosition().y + 100, 0.5f).SetEase(tw::Ease::OutQuad);
    tw::TweenSequence fade = tw::Tweens::Sequence(label);
    fade.Append(tw::Tweens::Scale(transform, 1.1f, 0.3f).SetEase(tw::Ease::OutQuad));
    if (group) {
        fade.Append(tw::Tweens::Property(
            *group, [](tw::CanvasGroup& g) { return g.Alpha; },
            [](tw::CanvasGroup& g, float a) { g.Alpha = a; }, 0.0f, 0.2f));
    } else {
        // Without a group there is nothing to fade, but the pause keeps the sequence at 0.3 + 0.2
        // = 0.5 seconds, the length of the rise.
        fade.AppendInterval(0.2f);
    }
    fade.OnComplete([label] { tw::Object::Destroy(label); });
}

void Plane::CentreGoalCoin(tw::GameObject& label, tw::Text& text) const {
    // The coin and the amount side by side, the pair centred over the car...
    tw::RectTransform* textRect = tw::RectTransform::Of(text.GetGameObject());
    auto* coinImage = label.GetComponentInChildren<tw::Image>(true);
    tw::RectTransform* coinRect = coinImage ? tw::RectTransform::Of(coinImage->GetGameObject()) : nullptr;
    if (!textRect || !coinRect) {
        return;
    }
    const float coinWidth = coinRect->Size().x;
    const float gap = float(text.FontSize) * 0.15f;
    // Reads the text's content, so the amount must be set before this method is called.
    const float textWidth = float(text.FontSize) * board_text::EstimatedWidth(text.Content);
    const float width = coinWidth + gap + textWidth;
    const float height = textRect->Size().y;
    const Vector2 middle{0.5f, 0.5f};
    // Each part is placed by its centre. With a coin 40 wide, a gap of 3 and a text 57 wide, the
    // pair is 100 wide: the coin sits at -30, covering -50 to -10, and the text at 21.5, covering
    // -7 to 50.
    coinRect->Place(middle, middle, middle, {(coinWidth - width) / 2, 0}, coinRect->Size());
    textRect->Place(middle, middle, middle, {width / 2 - textWidth / 2, 0}, {textWidth, height});

    // ...and kept inside the board: a car at the edge shifts its label inwards.
    const game::ParkingManager* board =
        UIManager::Instance ? UIManager::Instance->ParkingManager.Get() : nullptr;
    const tw::RectTransform* boardRect = board ? tw::RectTransform::Of(board->GetGameObject()) : nullptr;
    Transform& transform = label.GetTransform();
    float x = 0;
    if (boardRect && CoinParent) {
        Vector3 corners[4];
        boardRect->GetWorldCorners(corners);
        const float left = CoinParent->InverseTransformPoint(corners[0]).x;
        const float right = CoinParent->InverseTransformPoint(corners[2]).x;
        // On a board narrower than the label the clamp bounds would cross, which std::clamp does
        // not allow, so the label then stays centred on the car.
        if (right - left >= width) {
            // If the board's left edge is at -30 and the label is 100 wide, the lower bound is 20,
            // so the label shifts 20 to the right and its left end meets the edge.
            x = std::clamp(0.0f, left + width / 2, right - width / 2);
        }
    }
    transform.SetLocalPosition({x, transform.LocalPosition().y, transform.LocalPosition().z});
}

double Plane::GetDefaultEarningPerSecond() const {
    // The base rate, without the speed and bar counter ratios: 100 coins over 5 seconds give 20. A
    // car with no round time yields 0 instead of a division by zero.
    return Info.OneRoundDuration > 0 ? Info.DefaultEarnings / Info.OneRoundDuration : 0;
}

}  // namespace game
