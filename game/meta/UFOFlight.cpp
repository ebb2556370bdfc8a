/*
 * Times, flies and removes a UFO. GroupUFO spawns one per interval and hands it to the path
 * manager, which tweens it out and back; the return, a tap or the next spawn leads to RemoveUFO.
 * The manager's MoveObjects list keeps a flight until StopMoveTarget is called or the object is
 * destroyed, so finishing the path does not remove the entry by itself.
 */
#include "game/meta/UFOFlight.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/scenes/UiKit.h"

namespace game {

UFORunPathManager* UFORunPathManager::Instance = nullptr;

void UFORunPathManager::Awake() {
    Instance = this;
}

void UFORunPathManager::OnDestroy() {
    // A manager that has since been replaced must not clear the pointer to its successor.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void UFORunPathManager::Start() {
    Rebuild();
}

void UFORunPathManager::Rebuild() {
    pointPositions.clear();
    for (const tw::Transform* point : Points) {
        pointPositions.push_back(point->Position());
    }
}

void UFORunPathManager::Update() {
    // Flights whose object was destroyed are dropped first, so the loop below does not give them
    // new points.
    std::erase_if(MoveObjects, [](const Movement& movement) { return !movement.object; });
    // The first point stands for the whole path: the positions are read again when it has moved,
    // not when another point alone has.
    if (Points.empty() || pointPositions.empty() || Points.front()->Position() == pointPositions.front()) {
        return;
    }
    // The layout moved (a new screen size): the flights follow the new path.
    Rebuild();
    for (Movement& movement : MoveObjects) {
        movement.tween.SetPoints(pointPositions);
    }
}

void UFORunPathManager::MoveTarget(tw::GameObject& object, float duration, std::function<void()> onComplete) {
    if (pointPositions.empty()) {
        Rebuild();
    }
    // The count is shared by pointer so that copies of the callback advance the same number. It
    // reaches 1 at the far end and 2 back at the start, where onComplete runs.
    auto legs = std::make_shared<int>(0);
    tw::WeakRef<tw::GameObject> target(&object);
    tw::PathTween tween =
        tw::Tweens::Path(object.GetTransform(), pointPositions, duration)
            .SetEase(tw::Ease::Linear)
            .SetLoops(2, tw::LoopType::Yoyo)
            .OnStepComplete([legs, target, onComplete = std::move(onComplete)] {
                if (++*legs == 1) {
                    // The far end: turn about for the way back.
                    if (tw::GameObject* ufo = target.Get()) {
                        ufo->GetTransform().SetLocalScale({-1, 1, 1});
                    }
                } else if (onComplete) {
                    onComplete();
                }
            });
    MoveObjects.push_back({target, tween});
}

void UFORunPathManager::StopMoveTarget(tw::GameObject& object) {
    for (Movement& movement : MoveObjects) {
        if (movement.object == &object) {
            movement.tween.Pause();
        }
    }
    std::erase_if(MoveObjects, [&object](const Movement& movement) { return movement.object == &object; });
}

void GroupUFO::Start() {
    // Counting from the start means the first UFO comes one full interval later, not at once.
    lastUFOSpawnTime = tw::Time::GameTime();
}

void GroupUFO::Update() {
    const double now = tw::Time::GameTime();
    if (now - lastUFOSpawnTime >= double(StaticDatas::UFOSpawnInterval)) {
        // The clock restarts at the present time rather than advancing by one interval, so a long
        // gap yields one UFO and not a burst.
        lastUFOSpawnTime = now;
        Spawn();
    }
}

void GroupUFO::Spawn() {
    if (!UFOTemplate || !Path) {
        return;
    }
    RemoveUFO();  // with a minute between spawns and twelve seconds of flight, none is left
    tw::Button* button = UFOTemplate(&GetTransform());
    tw::GameObject& object = button->GetGameObject();
    ufo = &object;
    if (!Path->PointPositions().empty()) {
        object.GetTransform().SetPosition(Path->PointPositions().front());
    }
    button->OnClick.AddListener([this] { OnClickUFO(); });
    Path->MoveTarget(object, flightSeconds, [this] { RemoveUFO(); });
}

void GroupUFO::OnClickUFO() {
    Events::Send(Texts::EventOnClickUFO);
    RemoveUFO();
    ui::PlayClickSound();
}

void GroupUFO::RemoveUFO() {
    if (tw::GameObject* flying = ufo.Get()) {
        if (Path) {
            // The flight is stopped before the object is destroyed, because the tween moves that
            // object's transform.
            Path->StopMoveTarget(*flying);
        }
        tw::Object::Destroy(flying);
    }
    ufo.Reset();
}

}  // namespace game
