/*
 * Runs one fight from set-up to its win or loss. Awake clears the shared counters and subscribes
 * to the power-up events, then Start spawns the player and calls InitLevel, which moves
 * CurrentState to Fighting. Update, FixedUpdate and LateUpdate do nothing in other states, so that
 * field is the switch for timers, spawning, camera and score. Power-up flags are changed by event
 * listeners, and expiry also goes through events. Spawned objects hang under EnemyParent,
 * OthersParent or PropParent, and the clean-up code walks those parents.
 */
#include "game/fight/FightController.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/data/EventNames.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/fight/BGScroller.h"
#include "game/fight/CoinController.h"
#include "game/fight/EnemyController.h"
#include "game/fight/FightLayers.h"
#include "game/fight/FightRandom.h"
#include "game/fight/GamePoolManager.h"
#include "game/fight/GuidedMissile.h"
#include "game/fight/PlayerController.h"
#include "game/fight/RoadblockController.h"
#include "game/meta/GuideManager.h"
#include "game/player/GameDataManager.h"
#include "game/player/UserData.h"
#include "game/services/Analytics.h"

namespace game {

namespace {

// Clamps t, so a blend that runs past its end stays at b and doesn't overshoot.
float Lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// An ease-in-out over one second: the default shape of the sprint blend.
float DefaultSprintCurve(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The slope is zero at both ends: 0.25 gives about 0.156, 0.5 gives 0.5 and 0.75 gives about
    // 0.844.
    return t * t * (3 - 2 * t);
}

// Returns keys and values alternating in one flat list, read from UserData at the moment of the
// call. DoWin therefore has to call it before it raises CurrentFightLevel, or the wrong level
// would be reported.
std::vector<std::string> ResultKvs() {
    const std::string& drone = UserData::CurrentDroneId;
    return {"level",      std::to_string(UserData::UnlockedPlaneLevel),
            "fightLevel", std::to_string(UserData::CurrentFightLevel),
            "drone",      drone,
            "droneLevel", std::to_string(UserData::GetDroneLevel(drone))};
}

std::string EnemyTemplatePath(const EnemyStaticData& data) {
    return std::string(Texts::EnemyPrefabPath) + data.Id;
}

}  // namespace

// ---------------------------------------------------------------- field and helpers

float FightController::FieldHeightFor(int screenWidth, int screenHeight) {
    // A screen size of zero or less also takes the reference height, which keeps the division
    // below away from zero.
    if (StaticDatas::ScaleType == Camera2DScalerType::FixHeight || screenWidth <= 0 || screenHeight <= 0) {
        return StaticDatas::DevHeight;
    }
    // The width is fixed and the height follows the aspect. With a width of 10.8, a 1080 x 2400
    // screen has aspect 0.45 and gets a height of 24. The casts matter, because integer division
    // would turn that aspect into 0.
    return StaticDatas::DevWidth / (float(screenWidth) / float(screenHeight));
}

float FightController::FieldWidth() {
    return Instance ? Instance->boundaryWidth : StaticDatas::DevWidth;
}

float FightController::FieldHeight() {
    return Instance ? Instance->boundaryHeight : FieldHeightFor(tw::Screen::Width(), tw::Screen::Height());
}

float FightController::CurrentSpeedFactor() {
    return Instance ? Instance->SpeedFactor() : 0.0f;
}

double FightController::Now() const {
    return tw::Time::GameTime();
}

// A curve set in the scene replaces the default and receives t as it is, which may be well above
// 1. Only the default curve clamps its input.
float FightController::Curve(float t) const {
    return SprintCurve ? SprintCurve(t) : DefaultSprintCurve(t);
}

tw::GameObject* FightController::SpawnOtherObject(std::string_view templatePath, Vector3 position, float rotationZ,
                                                  float life) {
    GamePoolManager& pool = GamePoolManager::Instance();
    tw::GameObject* instance = pool.Spawn(templatePath, position, rotationZ, OthersParent);
    // A life of zero or less means no timed despawn, so the object stays until something else
    // removes it.
    if (instance && life > 0) {
        pool.Despawn(instance, life);
    }
    return instance;
}

tw::GameObject* FightController::SpawnPropObject(std::string_view templatePath, Vector3 position, float rotationZ) {
    return GamePoolManager::Instance().Spawn(templatePath, position, rotationZ, PropParent);
}

// Returns the first match in child order, not the nearest one. The angle is the full width of the
// cone: 60 accepts enemies up to 30 degrees to either side of the facing direction.
EnemyController* FightController::FindEnemyWithRadiusAndAngle(Vector3 origin, float originRotationZ, float radius,
                                                              float angle) {
    const float rad = originRotationZ * tw::Deg2Rad;
    // Rotation 0 faces up the field, (0, 1), and 90 degrees faces (-1, 0).
    const Vector2 up{-std::sin(rad), std::cos(rad)};
    for (tw::Transform* child : EnemyParent->Children()) {
        auto* enemy = child->GetGameObject().GetComponent<EnemyController>();
        if (!enemy || enemy->IsDead || !child->GetGameObject().ActiveInHierarchy()) {  // a wreck is no target
            continue;
        }
        const Vector2 to = (child->Position() - origin).XY();
        const float distance = to.Length();
        if (distance > radius) {
            continue;
        }
        // An enemy exactly at the origin has no direction, so it matches at any angle, and the
        // division by distance is avoided.
        if (distance == 0) {
            return enemy;
        }
        // Rounding can push the dot product slightly past 1, where acos returns NaN and the angle
        // test would fail for an enemy straight ahead.
        const float cosine = std::clamp(Vector2::Dot(to / distance, up), -1.0f, 1.0f);
        if (std::acos(cosine) * tw::Rad2Deg <= angle / 2) {
            return enemy;
        }
    }
    return nullptr;
}

EnemyController* FightController::FindEnemyWithRadiusAndUpAngle(Vector3 origin, float radius, float angle) {
    return FindEnemyWithRadiusAndAngle(origin, 0, radius, angle);
}

// ---------------------------------------------------------------- creation

void FightController::Awake() {
    Instance = this;
    GameDataManager::IsFighting = true;
    GameDataManager::FightCoin = 0;
    GameDataManager::FightDiamond = 0;
    GameDataManager::FightNormalBoxCount = 0;
    GameDataManager::FightGoldBoxCount = 0;
    GameDataManager::FightKillNumber = 0;
    GameDataManager::FightScore = 0;

    boundaryWidth = StaticDatas::DevWidth;
    boundaryHeight = FieldHeightFor(tw::Screen::Width(), tw::Screen::Height());
    if (tw::GameObject* camera = tw::GameObject::FindWithTag(Texts::TagMainCamera)) {
        MainCamera = camera->GetComponent<tw::Camera>();
        MainCameraStartPos = camera->GetTransform().Position();
    }
    // Lanes start free, with a timer of 0. The list keeps the scene's order, and level scripts
    // address lanes by that index.
    EnemySpawnPointInfos.clear();
    for (tw::Transform* point : EnemySpawnPoints) {
        EnemySpawnPointInfos.push_back({point, 0});
    }
    FightLayers::Apply();
    GamePoolManager::Instance().Initial();

    // Entering a power-up that is already active only renews its start time. With a duration of 10
    // seconds, picks at 0 and 5 seconds end at 15, not 20. The callbacks refer to members of this
    // object, so the subscriptions kept in listeners must not outlive it.
    auto enter = [this](EventName<> event, bool& flag, double& start) {
        listeners.push_back(Events::Listen(event, [this, &flag, &start] {
            flag = true;
            start = Now();
        }));
    };
    auto exit = [this](EventName<> event, bool& flag) {
        listeners.push_back(Events::Listen(event, [&flag] { flag = false; }));
    };
    enter(Texts::EventOnEnterMagnetism, IsMagnetism, MagnetismStartTime);
    exit(Texts::EventOnExitMagnetism, IsMagnetism);
    enter(Texts::EventOnEnterSprint, IsSprint, SprintStartTime);
    // Sprint is the one power-up whose end does more than clear a flag, so it has its own handler.
    listeners.push_back(Events::Listen(Texts::EventOnExitSprint, [this] { OnExitSprint(); }));
    enter(Texts::EventOnEnterAttackUp, IsAttackUp, AttackUpStartTime);
    exit(Texts::EventOnExitAttackUp, IsAttackUp);
    enter(Texts::EventOnEnterRemoveRoadblock, IsRemoveRoadblock, RemoveRoadblockStartTime);
    exit(Texts::EventOnExitRemoveRoadblock, IsRemoveRoadblock);
    enter(Texts::EventOnEnterEnemyDisarm, IsEnemyDisarm, EnemyDisarmStartTime);
    exit(Texts::EventOnExitEnemyDisarm, IsEnemyDisarm);
}

void FightController::Start() {
    if (!BackgroundTemplate.empty()) {
        tw::Templates::Instantiate(BackgroundTemplate);
    }
    const auto& tracks = Texts::SoundPath_FightBGM;
    // With music switched off the track still starts, at volume 0.
    tw::Audio::PlayMusic(tracks[std::size_t(FightRandom::RangeInt(0, int(tracks.size())))],
                         UserData::MusicOn ? 1.0f : 0.0f, true);
    // The player starts 30% of the field height below the centre, at y = -5.76 for a height of
    // 19.2.
    SpawnPlayer({0, -0.3f * boundaryHeight, 0});
    InitLevel();
    if (MainCamera) {
        defaultCameraSize = MainCamera->OrthographicSize;
    }
    const auto* normals = StaticDatas::EnemyStaticDataDicByType.Find(EnemyType::NormalCar);
    // Picked once here and kept, so GetRandomSpawnEnemyData draws from the same pair of normal
    // cars for the whole fight.
    normalEnemyIndex = normals ? FightRandom::RangeInt(0, int(normals->size())) : 0;
    for (std::string_view path : Texts::FightPreloadPaths) {
        GamePoolManager::Instance().CreateTemplatePool(path, 1, -1);
    }
    AssignEnemySpawnTempList.clear();
    if (const auto* script = StaticDatas::LevelAssignEnemySpawnDatasDic.Find(UserData::CurrentFightLevel)) {
        // Works on a copy, because UpdateAssignEnemySpawn erases entries as they come due and the
        // shared level data must stay whole for the next attempt.
        AssignEnemySpawnTempList = *script;
    }
}

// Used for the first spawn and again by ContinueGame. If the pool returns nothing,
// PlayerController is left unchanged, and while it is empty CheckWin neither scores nor wins.
void FightController::SpawnPlayer(Vector3 position) {
    tw::GameObject* instance = GamePoolManager::Instance().Spawn(PlayerControllerTemplate, position, 0);
    if (!instance) {
        return;
    }
    auto* controller = instance->GetComponent<game::PlayerController>();
    PlayerController = controller;
    controller->Init();
}

void FightController::InitLevel() {
    DespawnChildren(EnemyParent);
    // Counts as a spawn, so the first random wave waits a full interval.
    lastSpawnTime = Now();
    CurrentState = FightState::Fighting;
    // With an interval of 5, levels 5, 10 and 15 are boss levels.
    IsBossLevel = UserData::CurrentFightLevel % StaticDatas::BossLevelInterval == 0;
    Events::Send(Texts::EventUpdateFightLevelText);
}

void FightController::OnDestroy() {
    // Drops the subscriptions first, since their callbacks write to this object.
    listeners.clear();
    GamePoolManager::Instance().Release();
    // Slow motion and the game-over slow-down belong to the fight only.
    tw::Time::SetTimeScale(1);
    // Clears the pointer only if it is still ours, so a controller that has already registered
    // itself in Awake isn't unregistered by an older one.
    if (Instance == this) {
        Instance = nullptr;
    }
}

// ---------------------------------------------------------------- per frame

void FightController::Update() {
    if (CurrentState != FightState::Fighting) {
        return;
    }
    UpdateSpecialState();
    UpdateTimeSpeed();
    UpdateSprintSpeed();
}

// Ends power-ups by sending their exit events and leaves the flags to the listeners made in Awake,
// so other listeners to those events hear of a timeout as well. An exit event that left its flag
// set would be sent again on the next frame.
void FightController::UpdateSpecialState() {
    const double now = Now();
    if (IsMagnetism && now - MagnetismStartTime >= StaticDatas::DefaultMagnetismDuration) {
        Events::Send(Texts::EventOnExitMagnetism);
    }
    if (IsSprint && now - SprintStartTime >= StaticDatas::DefaultSprintDuration) {
        Events::Send(Texts::EventOnExitSprint);
    }
    if (IsAttackUp && now - AttackUpStartTime >= StaticDatas::DefaultAttackUpDuration) {
        Events::Send(Texts::EventOnExitAttackUp);
    }
    if (IsRemoveRoadblock && now - RemoveRoadblockStartTime >= StaticDatas::DefaultRemoveRoadblockDuration) {
        Events::Send(Texts::EventOnExitRemoveRoadblock);
    }
    if (IsEnemyDisarm && now - EnemyDisarmStartTime >= StaticDatas::DefaultEnemyDisarmDuration) {
        Events::Send(Texts::EventOnExitEnemyDisarm);
    }
}

// Called from both Update and LateUpdate, so the factor gains 0.01 times the frame time twice per
// frame, up to the maximum.
void FightController::UpdateTimeSpeed() {
    if (TimeSpeedFactor < StaticDatas::MaxTimeSpeedFactor) {
        TimeSpeedFactor += 0.01f * tw::Time::DeltaTime();
    }
    if (TimeSpeedFactor > StaticDatas::MaxTimeSpeedFactor) {
        TimeSpeedFactor = StaticDatas::MaxTimeSpeedFactor;
    }
}

void FightController::UpdateSprintSpeed() {
    const float target = StaticDatas::DefaultSprintSpeedFactor;
    if (IsSprint) {
        if (SprintSpeedFactor < target) {
            // Blends from the current value, not from a fixed start, so each frame closes part of
            // the remaining gap and the rise is faster than the curve alone. The target is reached
            // once the curve returns 1. Times are subtracted as doubles before the cast to keep
            // small differences exact in a long session.
            SprintSpeedFactor = Lerp(SprintSpeedFactor, target, Curve(float(Now() - SprintStartTime)));
        }
        if (SprintSpeedFactor > target) {
            SprintSpeedFactor = target;
        }
    } else if (SprintSpeedFactor > 0) {
        // Doubling the elapsed time makes the slow-down take half as long: with the default curve
        // the factor is 0 half a second after SprintStopTime.
        SprintSpeedFactor = Lerp(SprintSpeedFactor, 0, Curve(float(Now() - SprintStopTime) * 2));
    }
}

void FightController::LateUpdate() {
    if (CurrentState != FightState::Fighting) {
        return;
    }
    UpdateTimeSpeed();
    UpdateCamera();
    CheckWin();
}

// Keeps the sprint zoom in cameraSize and writes the final size to the camera each frame. A size
// set on the camera elsewhere during the fight is overwritten here.
void FightController::UpdateCamera() {
    if (!MainCamera) {
        return;
    }
    const double now = Now();
    if (IsSprint) {
        const float target = defaultCameraSize * sprintCameraSizeFactor;
        if (cameraSize < target) {
            cameraSize = Lerp(cameraSize, target, Curve(float(now - SprintStartTime)));
        }
        if (cameraSize > target) {
            cameraSize = target;
        }
    } else {
        if (cameraSize > defaultCameraSize) {
            cameraSize = Lerp(cameraSize, defaultCameraSize, Curve(float(now - SprintStopTime) * 2));
        }
        // Also handles the first frame: cameraSize starts at 0 and jumps straight to the default
        // without a blend.
        if (cameraSize < defaultCameraSize) {
            cameraSize = defaultCameraSize;
        }
    }
    MainCamera->OrthographicSize = cameraSize;
    // The boss zoom is applied to the output and not stored in cameraSize, otherwise it would
    // compound every frame. From a default size of 10, a full sprint gives 11.5, and with the full
    // boss zoom 12.65. The boss zoom takes 1.5 seconds with the default curve.
    if (IsBossing) {
        MainCamera->OrthographicSize = cameraSize * Lerp(1, 1.1f, Curve(float(now - bossSpawnTime) / 1.5f));
    }
}

// Tests the score computed on an earlier frame before computing a new one, so a win starts the
// frame after the pass score is reached. On a boss level, reaching the score first starts the boss
// phase, and later calls wait for IsBossDead.
void FightController::CheckWin() {
    if (GameDataManager::IsInfinityFighting || !PlayerController) {
        return;
    }
    if (UserData::FightScore + GameDataManager::FightScore >= StaticDatas::PassLevelScore()) {
        if (IsBossLevel) {
            if (!IsBossing) {
                // Set before the boss exists, so the two-second delay in SpawnBoss can't start a
                // second boss.
                IsBossing = true;
                bossSpawnTime = Now();
                StartSequence(SpawnBoss());
                return;
            }
            if (!IsBossDead) {
                return;
            }
            StartSequence(DoWin(2));
        } else {
            StartSequence(DoWin(0));
        }
        return;
    }
    // The score is frozen during the boss phase. It therefore stays at or above the pass score
    // that opened the phase, and later frames go to the boss check above.
    if (!IsBossing) {
        const float distance = BGScroller::Instance ? BGScroller::Instance->Distance() : 0.0f;
        // The distance is cut to whole units before it is multiplied, so 12.9 counts as 12.
        GameDataManager::FightDistanceScore = StaticDatas::DistanceScoreFactor * int(distance);
        GameDataManager::FightKillScore = StaticDatas::KillEnemyScoreFactor * GameDataManager::FightKillNumber;
        GameDataManager::FightPropScore = EatPropCount * StaticDatas::PropScoreFactor;
        // Rebuilt from totals each frame and not added to. Points written directly into FightScore
        // would be lost here, so a new source of score needs its own term in this sum.
        GameDataManager::FightScore = GameDataManager::FightDistanceScore + GameDataManager::FightKillScore +
                                      GameDataManager::FightPropScore;
    }
}

// ---------------------------------------------------------------- spawning

void FightController::FixedUpdate() {
    if (CurrentState != FightState::Fighting) {
        return;
    }
    const auto& scripted = StaticDatas::AssignLevelInfoList;
    const bool hasScript =
        std::find(scripted.begin(), scripted.end(), UserData::CurrentFightLevel) != scripted.end();
    // While script entries remain, random waves are held back. Once the list is empty, or the boss
    // phase begins, the level goes on with random waves.
    if (hasScript && !AssignEnemySpawnTempList.empty() && !IsBossing) {
        UpdateAssignEnemySpawn();
        return;
    }
    for (EnemySpawnPointInfo& point : EnemySpawnPointInfos) {
        if (point.UsedTimer > 0) {
            point.UsedTimer -= tw::Time::DeltaTime();
        }
    }
    UpdateEnemySpawn();
}

// Advances the script clock by the fixed step and runs the entries now due. Renewing lastSpawnTime
// on each step means the first random wave comes a full interval after the script ends.
void FightController::UpdateAssignEnemySpawn() {
    lastSpawnTime = Now();
    fightingTotalFixedTime += tw::Time::FixedDeltaTime;
    std::size_t reached = 0;
    // Entries reached are taken off before they run: an entry's event may end the fight.
    std::vector<AssignEnemySpawnData> due;
    // Stops at the first entry that lies ahead, so the list must be sorted by time: an early entry
    // placed behind a late one waits for it. A time equal to the clock is due.
    while (reached < AssignEnemySpawnTempList.size() &&
           !(AssignEnemySpawnTempList[reached].Time > fightingTotalFixedTime)) {
        due.push_back(AssignEnemySpawnTempList[reached]);
        ++reached;
    }
    AssignEnemySpawnTempList.erase(AssignEnemySpawnTempList.begin(),
                                   AssignEnemySpawnTempList.begin() + std::ptrdiff_t(reached));
    for (const AssignEnemySpawnData& entry : due) {
        if (!entry.EnemyId.empty()) {
            // Counted before the lookup, so an id with no record still raises the count. One entry
            // may carry both an enemy and an event, and then the enemy comes first.
            ++EnemySpawnedCount;
            if (const EnemyStaticData* record = StaticDatas::EnemyStaticDataDic.Find(entry.EnemyId)) {
                SpawnOneEnemy(*record, true, entry.SpawnPointIndex);
            }
        }
        if (!entry.TriggerEvent.empty()) {
            tw::EventBus::Trigger(entry.TriggerEvent);
        }
    }
}

// Shrinks with distance: at 1000 it is half the maximum, and from 2000 on the product is zero or
// negative, so the minimum applies.
float FightController::SpawnInterval() const {
    const float roadY = BGScroller::Instance ? BGScroller::Instance->Distance() : 0.0f;
    const float interval = std::max(StaticDatas::DefaultMinSpawnEnemyInterval,
                                    StaticDatas::DefaultMaxSpawnEnemyInterval * (1 - roadY / 2000));
    // Multiplied after the minimum is applied, so even the shortest interval is five times longer
    // in the boss phase.
    return IsBossing ? interval * 5 : interval;
}

int FightController::WaveSize() const {
    if (IsBossing) {
        // The upper bound of RangeInt is exclusive, so the floor of 2 guarantees a wave of at
        // least one. Level 30 with a DifficultyLevel of 10 gives 3, hence waves of 1 or 2,
        // provided the maximum count allows it.
        const float ratio = std::clamp(float(UserData::CurrentFightLevel) / float(StaticDatas::DifficultyLevel), 2.0f,
                                       float(StaticDatas::DefaultEnemyCountMax));
        return FightRandom::RangeInt(1, int(ratio));
    }
    return FightRandom::RangeInt(StaticDatas::DefaultEnemyCountMin, StaticDatas::DefaultEnemyCountMax);
}

void FightController::UpdateEnemySpawn() {
    if (Now() - lastSpawnTime >= SpawnInterval()) {
        lastSpawnTime = Now();
        StartSequence(DoOneRoundSpawnEnemy(WaveSize()));
    }
}

// Spreads a wave over time with a short random pause after each enemy. The state is checked for
// each one because the fight can end during a pause; the rest of the wave then passes without
// spawning.
tw::Sequence FightController::DoOneRoundSpawnEnemy(int count) {
    for (int i = 0; i < count; ++i) {
        if (CurrentState == FightState::Fighting) {
            if (const EnemyStaticData* data = GetRandomSpawnEnemyData()) {
                ++EnemySpawnedCount;
                SpawnOneEnemy(*data, false, -1);
            }
        }
        co_await tw::WaitSeconds(FightRandom::Range(0.19f, 0.29f));
    }
}

// Draws a type by weight and then a record of that type. The caller must accept null, which means
// the chosen type has no records.
const EnemyStaticData* FightController::GetRandomSpawnEnemyData() {
    auto recordsOf = [](EnemyType type) -> const std::vector<EnemyStaticData>* {
        const auto* found = StaticDatas::EnemyStaticDataDicByType.Find(type);
        return !found || found->empty() ? nullptr : found;
    };
    if (IsBossing) {
        const auto* missiles = recordsOf(EnemyType::GuidedMissile);
        return missiles ? &missiles->front() : nullptr;
    }
    std::vector<std::pair<EnemyType, float>> weights;
    float sum = 0;
    for (const auto& [type, weight] : StaticDatas::DefaultEnemyProb) {
        // Skipped types add nothing to the sum, so the remaining types share their chance in
        // proportion.
        if (type == EnemyType::GuidedMissile && IsEnemyDisarm) {
            continue;
        }
        const float scaled = weight * GameDataManager::GetDefaultEnemyProp(type);
        weights.emplace_back(type, scaled);
        sum += scaled;
    }
    // Picks the type whose running total first reaches r. With weights 5, 3 and 2, r = 6 passes
    // over the first (5) and takes the second (8). If no total reaches r, the choice stays
    // NormalCar.
    const float r = FightRandom::Range(0, sum);
    EnemyType chosen = EnemyType::NormalCar;
    float total = 0;
    for (const auto& [type, weight] : weights) {
        total += weight;
        if (total >= r) {
            chosen = type;
            break;
        }
    }
    // Swapped after the draw instead of being left out of it, so coins take over the roadblocks'
    // share and the odds of the other types don't change.
    if (chosen == EnemyType::Roadblock && IsRemoveRoadblock) {
        chosen = EnemyType::CoinControler;
    }
    const auto* records = recordsOf(chosen);
    if (!records) {
        return nullptr;
    }
    if (chosen == EnemyType::NormalCar) {
        // One fixed pair of normal cars per fight (the data keeps them in pairs).
        const std::size_t index = std::size_t(FightRandom::RangeInt(0, 2) + (normalEnemyIndex / 2) * 2);
        return index < records->size() ? &(*records)[index] : &records->front();
    }
    return &(*records)[std::size_t(FightRandom::RangeInt(0, int(records->size())))];
}

// Picks a free lane at random and reserves it for the record's UsePointTime. Returns false with
// position untouched when all lanes are taken.
bool FightController::GetRandomSpawnPosition(const EnemyStaticData& data, Vector3& position) {
    // Holds pointers, not copies, so the reservation below reaches the real lane.
    std::vector<EnemySpawnPointInfo*> free;
    for (EnemySpawnPointInfo& point : EnemySpawnPointInfos) {
        if (point.UsedTimer <= 0) {
            free.push_back(&point);
        }
    }
    if (free.empty()) {
        return false;
    }
    EnemySpawnPointInfo& point = *free[std::size_t(FightRandom::RangeInt(0, int(free.size())))];
    point.UsedTimer = data.UsePointTime;
    position = {point.Point->Position().x, EntryY(), 0};
    return true;
}

// Chooses the position first, then the parent and component by type. Scripted enemies use the lane
// they name, even a taken one, and reserve it against the random waves that follow.
void FightController::SpawnOneEnemy(const EnemyStaticData& data, bool scripted, int pointIndex) {
    Vector3 position;
    bool trace = false;
    if (scripted) {
        if (pointIndex < 0 || pointIndex >= int(EnemySpawnPointInfos.size())) {
            tw::Log::Warn("level script: no spawn point {} for '{}'", pointIndex, data.Id);
            return;
        }
        EnemySpawnPointInfo& point = EnemySpawnPointInfos[std::size_t(pointIndex)];
        point.UsedTimer = data.UsePointTime;
        position = {point.Point->Position().x, EntryY(), 0};
    } else if (data.Type == EnemyType::GuidedMissile && FightRandom::Value() <= 0.05f) {
        // About one random missile in twenty enters at the player's x. It neither needs nor
        // reserves a lane, so it can appear when all are taken.
        trace = true;
        const auto* player = PlayerController.Get();
        position = {player ? player->GetTransform().Position().x : 0.0f, EntryY(), 0};
    } else if (!GetRandomSpawnPosition(data, position)) {
        return;  // no free lane: the enemy is lost but was counted
    }
    const std::string path = EnemyTemplatePath(data);
    GamePoolManager& pool = GamePoolManager::Instance();
    switch (data.Type) {
        case EnemyType::GuidedMissile:
            // Missiles, roadblocks and coins go under OthersParent, which keeps them out of the
            // enemy search, as that looks only at EnemyParent.
            if (tw::GameObject* go = pool.Spawn(path, position, 0, OthersParent)) {
                go->GetComponent<GuidedMissileManager>()->Init(trace, data.Id);
            }
            break;
        case EnemyType::Roadblock:
            if (tw::GameObject* go = pool.Spawn(path, position, 0, OthersParent)) {
                go->GetComponent<RoadblockController>()->Init(data.Id);
            }
            break;
        case EnemyType::CoinControler:
            if (tw::GameObject* go = pool.Spawn(path, position, 0, OthersParent)) {
                go->GetComponent<CoinController>()->Init(data.Id);
            }
            break;
        default:
            if (tw::GameObject* go = pool.Spawn(path, position, 0, EnemyParent)) {
                go->GetComponent<EnemyController>()->Init(data.Id);
            }
            break;
    }
}

tw::Sequence FightController::SpawnBoss() {
    co_await tw::WaitSeconds(2);
    const auto* bosses = StaticDatas::EnemyStaticDataDicByType.Find(EnemyType::BossCar);
    if (!bosses || bosses->empty()) {
        tw::Log::Warn("no boss record: the level is won without one");
        // Without this CheckWin would wait forever for a boss that never came.
        IsBossDead = true;
        co_return;
    }
    const EnemyStaticData& boss = bosses->front();
    if (tw::GameObject* go = GamePoolManager::Instance().Spawn(EnemyTemplatePath(boss), {0, EntryY(), 0}, 0,
                                                               EnemyParent)) {
        go->GetComponent<EnemyController>()->Init(boss.Id);
    }
}

// ---------------------------------------------------------------- endings

tw::Sequence FightController::DoWin(float wait) {
    // Leaving Fighting stops the per-frame work, so CheckWin can't start a second win during the
    // wait below.
    CurrentState = FightState::Win;
    Analytics::OnFightLevelWon(UserData::CurrentFightLevel);
    // Sent whether or not the power-up is active. The sprint event also runs OnExitSprint, so
    // hazards and ordinary enemies are cleared before the wait.
    Events::Send(Texts::EventOnExitMagnetism);
    Events::Send(Texts::EventOnExitSprint);
    Events::Send(Texts::EventOnExitAttackUp);
    Events::Send(Texts::EventOnExitRemoveRoadblock);
    Events::Send(Texts::EventOnExitEnemyDisarm);
    if (auto* player = PlayerController.Get()) {
        player->Moving = false;
    }
    tw::Time::SetTimeScale(1);
    GuideManager::Instance().OnGuideEvent(GuideEvent::OnFirstFightSucceed);

    if (wait > 0) {
        co_await tw::WaitSeconds(wait);
    }

    DespawnChildren(OthersParent);
    // A copy of the child list, so enemies that leave the parent as they die don't disturb the
    // loop.
    std::vector<tw::Transform*> enemies = EnemyParent->Children();
    for (auto it = enemies.rbegin(); it != enemies.rend(); ++it) {
        if (auto* enemy = (*it)->GetGameObject().GetComponent<EnemyController>()) {
            enemy->OnForceDead(true);
        }
    }
    DespawnChildren(PropParent);
    // The result panel reads the fight as it ended: the level won, its score.
    Events::Send(Texts::EventOnWin);

    if (GameDataManager::IsInfinityFighting) {
        if (BGScroller::Instance) {
            BGScroller::Instance->StopMove = true;
        }
        const float distance = BGScroller::Instance ? BGScroller::Instance->Distance() : 0.0f;
        UserData::InfinityMatchBestDistance = std::max(distance, UserData::InfinityMatchBestDistance);
    } else {
        // Logged before the level is raised below, so the report names the level that was won.
        GameHelper::LogEvent(UserData::IsNewUser ? Texts::StatisticsEventOnSucceedNewUser
                                                 : Texts::StatisticsEventOnSucceedOldUser,
                             ResultKvs());
        if (!GoalTemplate.empty()) {
            // Spawned after OthersParent was emptied above; earlier it would be removed with the
            // hazards.
            GamePoolManager::Instance().Spawn(GoalTemplate, {0, EntryY(), 0}, 0, OthersParent);
        }
        // The next level starts from zero, so both the stored score and that of this fight are
        // cleared, as CheckWin adds them together.
        UserData::CurrentFightLevel += 1;
        UserData::FightKillEnemyCount = 0;
        GameDataManager::FightKillNumber = 0;
        UserData::FightScore = 0;
        GameDataManager::FightScore = 0;
    }
    // The won level (or the best distance) is kept at once: a player who closes the game
    // on the result does not play the level again.
    GameDataManager::SaveUserDatas();
}

// Ends the fight as lost but leaves enemies and hazards in place, so ContinueGame can resume the
// same scene.
void FightController::GameOver() {
    CurrentState = FightState::Lost;
    tw::Time::SetTimeScale(0.1f);
    if (auto* player = PlayerController.Get()) {
        player->Moving = false;
        // Read before the despawn, while the car is still in place; ContinueGame puts the new car
        // here.
        DeadPos = player->GetTransform().Position();
        GamePoolManager::Instance().Despawn(&player->GetGameObject());
    }
    PlayerController.Reset();
    Events::Send(Texts::EventOnGameOver);
    GameHelper::LogEvent(UserData::IsNewUser ? Texts::StatisticsEventOnFailedNewUser
                                             : Texts::StatisticsEventOnFailedOldUser,
                         ResultKvs());
}

// Works only from Lost, so a repeated call can't spawn a second car. The revived player begins
// with a sprint, and its end clears the hazards through OnExitSprint.
void FightController::ContinueGame() {
    if (CurrentState != FightState::Lost) {
        return;
    }
    SpawnPlayer(DeadPos);
    CurrentState = FightState::Fighting;
    Events::Send(Texts::EventOnEnterSprint);
}

void FightController::OnExitSprint() {
    // Runs while IsSprint is still true, so code that reads the flag as objects die still sees the
    // sprint.
    ClearHazards();
    IsSprint = false;
    SprintStopTime = Now();
}

// Removes each hazard through its own death call and returns objects of other kinds, such as
// coins, straight to the pool. Both loops walk copies of the child lists, since the removals may
// change the originals.
void FightController::ClearHazards() {
    std::vector<tw::Transform*> others = OthersParent->Children();
    GamePoolManager& pool = GamePoolManager::Instance();
    for (auto it = others.rbegin(); it != others.rend(); ++it) {
        tw::GameObject& go = (*it)->GetGameObject();
        if (auto* manager = go.GetComponent<GuidedMissileManager>()) {
            manager->OnForceDead();
        } else if (auto* missile = go.GetComponent<GuidedMissileController>()) {
            missile->OnForceDead(true);
        } else if (auto* roadblock = go.GetComponent<RoadblockController>()) {
            roadblock->ObjectsForceDead();
        } else {
            pool.Despawn(&go);
        }
    }
    std::vector<tw::Transform*> enemies = EnemyParent->Children();
    for (auto it = enemies.rbegin(); it != enemies.rend(); ++it) {
        auto* enemy = (*it)->GetGameObject().GetComponent<EnemyController>();
        // The boss is spared, otherwise the end of a sprint would kill it and cut the boss phase
        // short.
        if (enemy && enemy->StaticData.Type != EnemyType::BossCar) {
            enemy->OnForceDead(true);
        }
    }
}

void FightController::DespawnChildren(tw::Transform* parent) {
    if (!parent) {
        return;
    }
    // Copied because despawning may take children off the parent during the loop.
    std::vector<tw::Transform*> children = parent->Children();
    for (tw::Transform* child : children) {
        GamePoolManager::Instance().Despawn(child);
    }
}

}  // namespace game
