#pragma once
// The UFO over the board: once a minute GroupUFO sends one along the authored path of
// UFORunPathManager, there (6 s), turned about, and back (6 s); a tap raises
// "EventOnClickUFO" (the main-scene controller opens the bonus offer) and takes it away.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace tw {
class Button;
class GameObject;
class Transform;
}  // namespace tw

namespace game {

// Owns the path and moves objects along it, following a change of layout.
class UFORunPathManager : public tw::Component {
public:
    static UFORunPathManager* Instance;

    // Set by the scene: the path's points, at least one.
    std::vector<tw::Transform*> Points;

    // Flies the object along the path in `duration` seconds and back again, mirrored
    // horizontally for the way back; `onComplete` runs when it is back.
    void MoveTarget(tw::GameObject& object, float duration, std::function<void()> onComplete);
    // Stops the object's flight where it is and forgets it.
    void StopMoveTarget(tw::GameObject& object);
    // The path's points as the flights use them (world positions).
    const std::vector<tw::Vector3>& PointPositions() const { return pointPositions; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Movement {
        tw::WeakRef<tw::GameObject> object;
        tw::PathTween tween;
    };
    void Rebuild();

    std::vector<tw::Vector3> pointPositions;
    std::vector<Movement> MoveObjects;
};

class GroupUFO : public tw::Component {
public:
    // Seconds one way along the path.
    static constexpr float flightSeconds = 6;

    // Set by the scene: builds one UFO (a button) under the given parent.
    std::function<tw::Button*(tw::Transform* parent)> UFOTemplate;
    UFORunPathManager* Path = nullptr;

    // The UFO in flight, or empty.
    tw::GameObject* UFO() const { return ufo.Get(); }
    double LastSpawnTime() const { return lastUFOSpawnTime; }

    void Start() override;
    void Update() override;

private:
    void Spawn();
    void OnClickUFO();
    void RemoveUFO();

    double lastUFOSpawnTime = 0;
    tw::WeakRef<tw::GameObject> ufo;
};

}  // namespace game
