#pragma once
// The tutorial guide: the single entry for the game events that start and finish
// tutorial steps, the "a step is guiding now" flag that pauses box drops and the
// offline offer, the special drag rule of the current step, and the controls that
// steps point at, registered by the scene.
//
//   GuideManager::Instance().OnGuideEvent(GuideEvent::CreateSushi);
//   GuideManager::Instance().GuideObjectDic[GuideObject::MainCreateBtn] = buyButtonGroup;
//
// The step records are the player's (UserData::GuideInfoDic, rebuilt or re-armed at
// load). A step goes Deactive -> Active (its predecessor finished) -> Guiding (one of
// its trigger events) -> WaitFinished (one of its complete events) -> Finished (a
// later step's CloseIds), so a group that is interrupted starts over at the next launch.

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/data/Enums.h"

namespace tw {
class Sequence;
}

namespace game {

struct GuideInfo;

class GuideManager {
public:
    static GuideManager& Instance();

    void OnGuideEvent(GuideEvent guideEvent);

    // A step is on screen (its overlay may be empty).
    bool IsGuiding = false;
    GuideSpecialAction CurrentSpecialAction = GuideSpecialAction::None;
    // The controls a step can point at, registered by the parts that own them.
    std::map<GuideObject, tw::WeakRef<tw::GameObject>> GuideObjectDic;

    // The control registered under `key` while it still exists, else null.
    tw::GameObject* FindGuideObject(GuideObject key) const;
    // The id of the step on screen, 0 when none.
    int CurrentGuideId() const { return currentGuideId; }

    // Ends the step on screen when it cannot be done now (the control it points at is
    // gone, there is nothing to merge with, the click it passed on led nowhere): it is
    // finished as if its complete event had come, so the guide never waits for
    // something the player cannot do. Ignored unless step `id` is the one on screen.
    void PassGuide(int id);

    static void ResetProcessState();

private:
    void TriggerGuide(GuideInfo& info);
    void FinishedGuide(int id, GuideInfo& info);
    void ShowGuide(GuideInfo& info);
    // Creates the tutorial's boxed car; false when there is no board or no empty place.
    bool GiveBox(GuideObject pointedAt);
    void ScheduleAtOnce();
    static tw::Sequence GiveBoxWhenStill(int id);

    int currentGuideId = 0;
};

}  // namespace game
