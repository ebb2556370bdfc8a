#pragma once
// A car piece on the merge board (the class keeps its old name, Plane). It shows the
// car of one level, may arrive in a gift box that opens by a tap or by itself, earns
// coins lap by lap and is moved by dragging: onto a car of the same level it merges,
// onto another car it swaps, onto an empty place it moves, onto the recycle bin it is
// scrapped and onto the show stand it becomes the car on display.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/sequence/Timers.h"
#include "engine/ui/EventHandlers.h"
#include "game/Base.h"
#include "game/data/Records.h"

namespace tw {
class Animation;
class Image;
class Text;
class PointerEventData;
}  // namespace tw

namespace game {

class ParkingPlace;

class Plane : public Component,
              public tw::IPointerClickHandler,
              public tw::IBeginDragHandler,
              public tw::IDragHandler,
              public tw::IEndDragHandler {
public:
    // Clip names of the piece's animation.
    static constexpr std::string_view AnimBoxDown = "BoxDown";
    static constexpr std::string_view AnimOpenBox = "OpenBox";
    static constexpr std::string_view AnimMerge = "Merge";
    static constexpr std::string_view AnimMergeDone = "MergeDone";
    // Seconds from the start of an opening to the burst on the place, and to the open car.
    static constexpr float OpenBoxEffectDelay = 0.25f;
    static constexpr float OpenBoxDuration = 0.3f;
    static constexpr float AutoOpenBoxDelay = 5.0f;
    static constexpr float MergeDuration = 0.3f;
    static constexpr float GlideDuration = 0.1f;
    // Drop distances in scene units (2D).
    static constexpr float RecyclerDropDistance = 0.5f;
    static constexpr float ShowStandDropDistance = 2.0f;

    // Set by the car template.
    tw::Image* ImgParent = nullptr;  // catches the pointer, except while dragged
    tw::Image* ImgPlane = nullptr;
    tw::Image* Item1 = nullptr;  // two more views of the car, used by the merge clip
    tw::Image* Item2 = nullptr;
    tw::Text* TextLevel = nullptr;
    tw::Image* ImgBox = nullptr;
    tw::Animation* Anim = nullptr;
    Transform* CoinParent = nullptr;  // where the floating lap label appears
    std::string CoinTemplate;         // template path of the floating lap label

    PlaneStaticData Info;
    game::ParkingPlace* ParkingPlace = nullptr;
    bool IsBoxing = false;
    TimerHandle ExitBoxTimer;

    void Init(const PlaneStaticData& data, game::ParkingPlace* place, bool withBox, std::string_view boxId);
    void ExitBox();
    // With a place the piece now belongs there; with null it returns to its own place.
    // Either way it glides to the place.
    void MoveToPlace(game::ParkingPlace* newPlace);
    void DismantlePlane();

    // Lap earnings.
    void FinishRound();
    void ShowGoalCoin(double count);
    double GetDefaultEarningPerSecond() const;

    bool IsDragging() const { return isDraging; }
    bool IsExitingBox() const { return isExitingBox; }
    // The floating lap label while it is alive, else null.
    tw::GameObject* GoalCoinLabel() const { return coin.Get(); }

    void OnPointerClick(tw::PointerEventData& eventData) override;
    void OnBeginDrag(tw::PointerEventData& eventData) override;
    void OnDrag(tw::PointerEventData& eventData) override;
    void OnEndDrag(tw::PointerEventData& eventData) override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool DragIgnored() const;
    // Carries out a drop; true when it changed the board or the car on the show stand.
    bool ResolveDrop();
    bool DropOnOwnPlace();
    void Merge(game::ParkingPlace& target);
    void Swap(game::ParkingPlace& target);
    void SnapToOwnPlace();
    // Before the piece is carried or sent elsewhere: its clip finished, its glide stopped.
    void FinishMotion();
    void ShowBoxed(bool boxed);
    // Lays the lap label's coin and amount out as a pair centred on the car, inside the board.
    void CentreGoalCoin(tw::GameObject& label, tw::Text& text) const;

    bool isDraging = false;
    bool isExitingBox = false;
    double lastEarningTime = 0;
    tw::WeakRef<tw::GameObject> coin;
};

}  // namespace game
