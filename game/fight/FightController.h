#pragma once
// The one controller of the fight scene ("Fight"): it sizes the field, creates the
// player car, decides when and which enemies and hazards appear and where (the level
// script of the scripted levels, random waves otherwise), keeps the power-up timers,
// drives the speed factors, moves the camera, computes the score, starts the boss
// phase and runs the two endings: the win sequence and the game over.
//
// Two modes share it: the level fight (UserData::CurrentFightLevel, won by reaching
// the pass score and killing the boss that then arrives) and the distance race
// (GameDataManager::IsInfinityFighting: no boss, it ends when the car dies and that
// counts as a win whose result is the distance). Every time here is game time, which
// runs at 0.01 while no finger touches the screen.

#include <functional>
#include <string>
#include <vector>

#include "game/Base.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/events/EventBus.h"
#include "engine/sequence/Sequence.h"
#include "game/data/Records.h"

namespace tw {
class Camera;
}

namespace game {

class PlayerController;
class EnemyController;

enum class FightState { Fighting = 0, Win = 1, Lost = 2, Pause = 3 };

struct EnemySpawnPointInfo {
    tw::Transform* Point = nullptr;  // only its x is used
    float UsedTimer = 0;             // seconds the lane stays taken
};

class FightController : public Component {
public:
    static inline FightController* Instance = nullptr;

    // Set in the scene.
    std::string BackgroundTemplate;
    tw::Transform* EnemyParent = nullptr;
    tw::Transform* OthersParent = nullptr;
    tw::Transform* PropParent = nullptr;
    std::vector<tw::Transform*> EnemySpawnPoints;
    std::string GoalTemplate;
    std::string PlayerControllerTemplate;
    // Time since a sprint edge -> 0..1 blend of the sprint speed-up, the slow-down after
    // it, the camera zoom and the boss zoom.
    std::function<float(float)> SprintCurve;
    float TimeSpeedFactor = 0;

    tw::Camera* MainCamera = nullptr;  // found by its tag at creation
    Vector3 MainCameraStartPos;

    FightState CurrentState = FightState::Pause;
    WeakRef<game::PlayerController> PlayerController;
    Vector3 DeadPos;

    float SprintSpeedFactor = 0;
    float SpeedFactor() const { return SprintSpeedFactor + TimeSpeedFactor; }

    bool IsMagnetism = false;
    double MagnetismStartTime = 0;
    bool IsSprint = false;
    double SprintStartTime = 0;
    double SprintStopTime = 0;
    bool IsAttackUp = false;
    double AttackUpStartTime = 0;
    bool IsRemoveRoadblock = false;
    double RemoveRoadblockStartTime = 0;
    bool IsEnemyDisarm = false;
    double EnemyDisarmStartTime = 0;

    bool IsBossLevel = false;
    bool IsBossing = false;
    bool IsBossDead = false;

    int EnemySpawnedCount = 0;
    int EatPropCount = 0;
    double LastGuidedMissileSoundTime = -1000;

    std::vector<EnemySpawnPointInfo> EnemySpawnPointInfos;
    std::vector<AssignEnemySpawnData> AssignEnemySpawnTempList;

    // The field of the running fight (the reference field when there is none).
    static float FieldWidth();
    static float FieldHeight();
    // The speed factor of the running fight, 0 when there is none.
    static float CurrentSpeedFactor();
    // The field height for a screen: 19.2 when fitting the height, else 10.8 / aspect.
    static float FieldHeightFor(int screenWidth, int screenHeight);

    float BoundaryWidth() const { return boundaryWidth; }
    float BoundaryHeight() const { return boundaryHeight; }
    float EntryY() const { return boundaryHeight / 2 + 2; }

    tw::GameObject* SpawnOtherObject(std::string_view templatePath, Vector3 position, float rotationZ, float life);
    tw::GameObject* SpawnPropObject(std::string_view templatePath, Vector3 position, float rotationZ);
    EnemyController* FindEnemyWithRadiusAndAngle(Vector3 origin, float originRotationZ, float radius, float angle);
    EnemyController* FindEnemyWithRadiusAndUpAngle(Vector3 origin, float radius, float angle);

    void GameOver();
    tw::Sequence DoWin(float wait);
    void ContinueGame();

    // The record a random wave hands out next (the weights of the types, the fixed pair
    // of normal cars, the boss phase's missiles); null when the data has none.
    const EnemyStaticData* GetRandomSpawnEnemyData();
    // Spawn interval of random waves at this road position.
    float SpawnInterval() const;
    // Size of a random wave at the current level.
    int WaveSize() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void SpawnPlayer(Vector3 position);
    void InitLevel();
    void UpdateSpecialState();
    void UpdateTimeSpeed();
    void UpdateSprintSpeed();
    void UpdateCamera();
    void CheckWin();
    void UpdateAssignEnemySpawn();
    void UpdateEnemySpawn();
    tw::Sequence DoOneRoundSpawnEnemy(int count);
    void SpawnOneEnemy(const EnemyStaticData& data, bool scripted, int pointIndex);
    bool GetRandomSpawnPosition(const EnemyStaticData& data, Vector3& position);
    tw::Sequence SpawnBoss();
    void OnExitSprint();
    void ClearHazards();
    void DespawnChildren(tw::Transform* parent);
    float Curve(float t) const;
    double Now() const;

    float boundaryWidth = 10.8f;
    float boundaryHeight = 19.2f;
    double lastSpawnTime = 0;
    int normalEnemyIndex = 0;
    float fightingTotalFixedTime = 0;
    double bossSpawnTime = 0;
    float defaultCameraSize = 0;
    float cameraSize = 0;
    static constexpr float sprintCameraSizeFactor = 1.15f;
    std::vector<tw::Subscription> listeners;
};

}  // namespace game
