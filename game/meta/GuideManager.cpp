#include "game/meta/GuideManager.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/sequence/Sequence.h"
#include "game/board/ParkingManager.h"
#include "game/board/ParkingPlace.h"
#include "game/board/Plane.h"
#include "game/board/UIManager.h"
#include "game/data/Texts.h"
#include "game/meta/GuidePanel.h"
#include "game/player/GameLauncher.h"
#include "game/player/UserData.h"
#include "game/services/Analytics.h"

namespace game {
namespace {

std::unique_ptr<GuideManager>& Slot() {
    static std::unique_ptr<GuideManager> instance;
    return instance;
}

bool Contains(const std::vector<GuideEvent>& events, GuideEvent guideEvent) {
    return std::find(events.begin(), events.end(), guideEvent) != events.end();
}

// The AtOnce follow-up waits for the end of the frame, so the event that finished the
// step before it has been handled everywhere first.
tw::Sequence AtOnceAtEndOfFrame() {
    co_await tw::EndOfFrame();
    GuideManager::Instance().OnGuideEvent(GuideEvent::AtOnce);
}

// The host of the guide's timed steps: the launcher lives through scene loads; without
// one (tools, tests of the main scene alone) the guide panel of the scene.
tw::Component* SequenceHost() {
    if (GameLauncher* launcher = GameLauncher::Instance()) {
        return launcher;
    }
    return GuidePanel::Current();
}

}  // namespace

GuideManager& GuideManager::Instance() {
    if (!Slot()) {
        Slot() = std::make_unique<GuideManager>();
    }
    return *Slot();
}

tw::GameObject* GuideManager::FindGuideObject(GuideObject key) const {
    const auto it = GuideObjectDic.find(key);
    if (it == GuideObjectDic.end()) {
        return nullptr;
    }
    tw::GameObject* object = it->second.Get();
    return object && !object->IsDestroyPending() ? object : nullptr;
}

void GuideManager::OnGuideEvent(GuideEvent guideEvent) {
    // The records never change in number during a pass; a step that a finish activates
    // is looked at later in the same pass when it comes after the finished one.
    for (auto& [id, info] : UserData::GuideInfoDic) {
        const GuideStaticData& step = info.StaticData;
        if (info.GuideState == GuideState::Active && Contains(step.TriggerEvent, guideEvent)) {
            if (Contains(step.CompleteEvent, GuideEvent::AtOnce)) {
                FinishedGuide(id, info);
            } else {
                TriggerGuide(info);
            }
        } else if (info.GuideState == GuideState::Guiding && Contains(step.CompleteEvent, guideEvent)) {
            FinishedGuide(id, info);
        }
    }
}

void GuideManager::TriggerGuide(GuideInfo& info) {
    info.GuideState = GuideState::Guiding;
    currentGuideId = info.Id;
    IsGuiding = true;
    CurrentSpecialAction = info.StaticData.SpecialAction;
    if (CurrentSpecialAction != GuideSpecialAction::GiveBox) {
        ShowGuide(info);
        return;
    }
    // The box is given once the board is still: a merge under way has emptied its
    // target place for a moment, and a box put there would be replaced by the merged car.
    if (UIManager::Instance && UIManager::Instance->IsMerging) {
        if (tw::Component* host = SequenceHost()) {
            host->StartSequence(GiveBoxWhenStill(info.Id));
            return;
        }
    }
    if (GiveBox(info.StaticData.GuideObject)) {
        ShowGuide(info);
    } else {
        // Nothing to give (no board, or every place taken): nothing to open either.
        tw::Log::Info("GuideManager: step {} has no place for its box and is passed", info.Id);
        FinishedGuide(info.Id, info);
    }
}

tw::Sequence GuideManager::GiveBoxWhenStill(int id) {
    co_await tw::WaitUntil([] { return !UIManager::Instance || !UIManager::Instance->IsMerging; });
    GuideManager& guide = Instance();
    GuideInfo* info = UserData::GuideInfoDic.Find(id);
    if (!info || info->GuideState != GuideState::Guiding || guide.currentGuideId != id) {
        co_return;  // finished or replaced meanwhile
    }
    if (guide.GiveBox(info->StaticData.GuideObject)) {
        guide.ShowGuide(*info);
    } else {
        guide.FinishedGuide(id, *info);
    }
}

void GuideManager::ShowGuide(GuideInfo& info) {
    if (GuidePanel* panel = GuidePanel::Current()) {
        panel->TriggerGuide(info);
    }
}

bool GuideManager::GiveBox(GuideObject pointedAt) {
    UIManager* scene = UIManager::Instance;
    ParkingManager* board = scene ? scene->GetParkingManager() : nullptr;
    ParkingPlace* place = board ? board->GetEmptyPlace() : nullptr;
    if (!place) {
        return false;
    }
    scene->CreateNewPlane(2, place, "BoxDown", true, Texts::BoxAUTOPath);
    // The step points at the car it gave, wherever the free place was.
    if (Plane* piece = place->PlaneInstance; piece && pointedAt != GuideObject::None) {
        GuideObjectDic[pointedAt] = &piece->GetGameObject();
    }
    return true;
}

void GuideManager::FinishedGuide(int id, GuideInfo& info) {
    info.GuideState = GuideState::WaitFinished;
    for (int closeId : info.StaticData.CloseIds) {
        if (GuideInfo* closed = UserData::GuideInfoDic.Find(closeId)) {
            closed->GuideState = GuideState::Finished;
        }
    }
    // A step that finishes at once never took the screen; it leaves the one on it alone.
    if (currentGuideId == id || currentGuideId == 0) {
        currentGuideId = 0;
        IsGuiding = false;
        CurrentSpecialAction = GuideSpecialAction::None;
        if (GuidePanel* panel = GuidePanel::Current()) {
            panel->FinishedGuide();
        }
    }
    bool atOnceFollows = false;
    for (auto& [nextId, next] : UserData::GuideInfoDic) {
        if (next.GuideState == GuideState::Deactive && next.StaticData.PreId == id) {
            next.GuideState = GuideState::Active;
            atOnceFollows = atOnceFollows || Contains(next.StaticData.TriggerEvent, GuideEvent::AtOnce);
        }
    }
    if (atOnceFollows) {
        ScheduleAtOnce();
    }
    GameHelper::LogEvent(Texts::StatisticsEventGuideFinish, {"guide", std::to_string(id)});
}

void GuideManager::ScheduleAtOnce() {
    if (tw::Component* host = SequenceHost()) {
        host->StartSequence(AtOnceAtEndOfFrame());
    } else {
        tw::Log::Warn("GuideManager: no launcher and no guide panel to run the next step on");
    }
}

void GuideManager::PassGuide(int id) {
    GuideInfo* info = UserData::GuideInfoDic.Find(id);
    if (!info || info->GuideState != GuideState::Guiding || currentGuideId != id) {
        return;
    }
    tw::Log::Info("GuideManager: step {} cannot be done now and is passed", id);
    FinishedGuide(id, *info);
}

void GuideManager::ResetProcessState() {
    Slot().reset();
}

}  // namespace game
