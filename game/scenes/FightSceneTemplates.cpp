// Every template of the fight but the drones' (DroneTemplates.cpp): the player's
// controller, car and bullet, the enemy cars and the boss, their weapons and bullets,
// guided missiles with their warning, roadblocks, coin rows, the finish line, the road
// tiles and the effects. Sizes follow the art (100 px = 1 unit). The enemies, hazards
// and weapons are registered for each record the loaded data has, by the record's type.

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Animation.h"
#include "engine/tween/Tweens.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/fight/ClearTrailRenderOnDisable.h"
#include "game/fight/CoinController.h"
#include "game/fight/DropPropHandler.h"
#include "game/fight/EnemyController.h"
#include "game/fight/EnemyWeapon.h"
#include "game/fight/FightEffects.h"
#include "game/fight/FightLayers.h"
#include "game/fight/GoalHandler.h"
#include "game/fight/GuidedMissile.h"
#include "game/fight/Mover.h"
#include "game/fight/PlayerController.h"
#include "game/fight/RoadblockController.h"
#include "game/player/GameDataManager.h"
#include "game/scenes/FightScene.h"
#include "game/scenes/FightSceneParts.h"

namespace game::FightScene {

using tw::GameObject;
using tw::Transform;

// Creates the object under `parent` and sets its local position alone, so rotation and scale keep
// the defaults of a new object. The other builders here start from this call.
GameObject* Node(Transform* parent, std::string name, Vector3 local) {
    GameObject* go = GameObject::Create(std::move(name), parent);
    go->GetTransform().SetLocalPosition(local);
    return go;
}

// Copies the timing, scale, alpha, loop and spin of `look` onto the fade. `additive` and
// `spriteScale` are not read here: they concern the renderer and the tree, and
// RegisterSpriteEffect applies them. A caller that passes its own renderer has to set those two
// itself.
SpriteFade* AddSpriteFade(GameObject& holder, tw::SpriteRenderer* picture, const FadeLook& look) {
    auto* fade = holder.AddComponent<SpriteFade>();
    fade->PlayOnEnable = look.playOnSpawn;
    fade->Renderer = picture;
    fade->Duration = look.duration;
    fade->StartScale = look.startScale;
    fade->EndScale = look.endScale;
    fade->StartAlpha = look.startAlpha;
    fade->EndAlpha = look.endAlpha;
    fade->Loop = look.loop;
    fade->Unscaled = look.unscaled;
    fade->SpinDegreesPerSecond = look.spin;
    return fade;
}

void AddExhaustTrail(GameObject& root, const TrailLook& look) {
    // The trail sits on its own child, so its start point turns and moves with the root. `tailY`
    // is measured from the root's origin: the guided missile flies down and passes 0.6, which puts
    // its smoke above the body.
    auto* trail = Node(&root.GetTransform(), "Trail", {0, look.tailY, 0})->AddComponent<tw::TrailRenderer>();
    trail->Lifetime = look.lifetime;
    trail->MinVertexDistance = look.minVertexDistance;
    trail->StartWidth = look.startWidth;
    trail->EndWidth = look.endWidth;
    trail->StartColor = look.startColor;
    trail->EndColor = {0.86f, 0.86f, 0.9f, 0};  // thinning to clear smoke
    trail->SortingOrder = look.order;
    // Further than any frame's flight: the object was recycled, not moved.
    root.AddComponent<ClearTrailRenderOnDisable>()->ClearOverDistance = 3;
}

tw::SpriteRenderer* Sprite(Transform* parent, std::string name, std::string_view path, int order, Vector3 local,
                           tw::Color color) {
    // Each sprite gets a child object of its own, so a caller can move, tint or switch it off
    // without touching its siblings or the root.
    GameObject* go = Node(parent, std::move(name), local);
    auto* renderer = go->AddComponent<tw::SpriteRenderer>();
    if (!path.empty()) {  // else the look is chosen at Init
        renderer->SetSprite(tw::Resources::LoadSprite(path));
    }
    renderer->SortingOrder = order;
    renderer->Color = color;
    return renderer;
}

// Walks the tree depth first and overwrites the layer of every child it finds. Call it after the
// last child is attached: an object added later keeps its own layer and would collide by other
// rules than the rest of the tree.
void SetLayer(GameObject& go, int layer) {
    go.Layer = layer;
    for (Transform* child : go.GetTransform().Children()) {
        SetLayer(child->GetGameObject(), layer);
    }
}

void RegisterSpriteEffect(std::string path, std::string sprite, int order, FadeLook look) {
    // The factory runs long after this call has returned, so sprite, order and look are captured
    // by value. The picture is loaded when an instance is built, not at registration.
    tw::Templates::Register(std::move(path), [sprite, order, look](Transform* parent) {
        GameObject* root = Node(parent, "Effect");
        GameObject* picture = root;
        // With the default of 1 the renderer sits on the root itself. With another value, such as
        // the muzzle flash's 0.7, it moves to a child that carries this size, so a spawner may
        // overwrite the root's scale and the 0.7 still multiplies it.
        if (look.spriteScale != 1) {
            picture = Node(&root->GetTransform(), "Picture");
            picture->GetTransform().SetLocalScale({look.spriteScale, look.spriteScale, 1});
        }
        auto* renderer = picture->AddComponent<tw::SpriteRenderer>();
        renderer->SetSprite(tw::Resources::LoadSprite(sprite));
        renderer->SortingOrder = order;
        renderer->Effects.Additive = look.additive;
        // The fade goes on the root even when the picture is a child, so switching the root on and
        // off reaches both.
        AddSpriteFade(*root, renderer, look);
        return root;
    });
}

namespace {

// These paths tie a registration to the fields that name it: a car stores ExplosionTemplate as
// text and the effect is registered under the same text. Some also serve as the sprite's path
// (BulletBurstTemplate, FrozenTemplate, CollectTemplate), so changing one of those changes which
// picture is loaded.
const std::string ExplosionTemplate = "FightAssets/Effects/Explosion";
const std::string BigExplosionTemplate = "FightAssets/Effects/BigExplosion";
const std::string DebrisTemplate = "FightAssets/Effects/Debris";
const std::string BulletBurstTemplate = "Effects/EnemyBullets/bullet_explosion";
const std::string FrozenTemplate = "Effects/frozen_ice";
const std::string DropPropTemplate = "FightAssets/DropProp";
const std::string CollectTemplate = "Effects/collect_sparkle";
const std::string WarningTemplate = "FightAssets/GuidedMissileWarning";
const std::string MissileTemplate = "FightAssets/GuidedMissile";

// ---------------------------------------------------------------- effects

void RegisterExplosion(std::string path, float scale, int order) {
    // The scale is part of the template's root, so a spawner that sets its own scale replaces it.
    tw::Templates::Register(std::move(path), [scale, order](Transform* parent) {
        GameObject* root = Node(parent, "Explosion");
        root->GetTransform().SetLocalScale({scale, scale, 1});
        auto* renderer = root->AddComponent<tw::SpriteRenderer>();
        renderer->SortingOrder = order;
        auto* book = root->AddComponent<SpriteFlipbook>();
        book->Renderer = renderer;
        // Six frames at 14 a second last about 0.43 seconds. The file number is built as "0" plus
        // one digit, so the naming holds up to frame 9.
        for (int i = 1; i <= 6; ++i) {
            book->Frames.push_back(tw::Resources::LoadSprite("Effects/Explosion/explosion_0" + std::to_string(i)));
        }
        book->FramesPerSecond = 14;
        return root;
    });
}

// Fields left out of a look keep FadeLook's defaults: a scale of 1, and alpha from 1 to 0. A
// one-shot without `endAlpha` therefore fades out completely, while the looping looks below all
// name an end alpha above 0 so that they pulse and stay visible. The named fields must stay in the
// order FadeLook declares them.
void RegisterEffects() {
    // The car's muzzle flash: lit by each shot, gone before the next. Blended plainly, not
    // added: added to the grey road its yellow washes out to a pale grey star.
    RegisterSpriteEffect(std::string(Texts::DefaultCarFireEffectPath), "Effects/RawArts/effects_001_01",
                         Order::Player + 1, {.duration = 0.08f, .startScale = 0.8f, .endScale = 1.1f,
                                             .endAlpha = 0.85f, .spriteScale = 0.7f});
    // A quarter of a second, growing from 0.5 to 1.1 while the alpha falls from 1 to the default
    // 0.
    RegisterSpriteEffect(std::string(Texts::DefaultCarHitEnemyEffectPath), "Effects/RawArts/effects_001_03",
                         Order::Effect, {.duration = 0.25f, .startScale = 0.5f, .endScale = 1.1f, .additive = true});
    // Equal start and end alpha keep the brightness level, so the spin is the visible change: 90
    // degrees a second over 2 seconds is half a turn. Player - 1 is order 9, between the car's
    // shadow at 8 and its body at 10.
    RegisterSpriteEffect("Effects/RawArts/effects_magnetic", "Effects/RawArts/effects_magnetic", Order::Player - 1,
                         {.duration = 2, .startAlpha = 0.8f, .endAlpha = 0.8f, .spin = 90});
    RegisterSpriteEffect("Effects/RawArts/effects_Attack", "Effects/RawArts/effects_Attack", Order::Player - 1,
                         {.duration = 0.4f, .startScale = 0.95f, .endScale = 1.05f, .startAlpha = 0.9f,
                          .endAlpha = 0.6f, .loop = true, .additive = true});
    RegisterSpriteEffect("Effects/RawArts/effects_Attack_Drone", "Effects/RawArts/effects_Attack_Drone",
                         Order::Player - 1, {.duration = 0.4f, .startAlpha = 0.9f, .endAlpha = 0.6f, .loop = true});
    RegisterSpriteEffect("Effects/RawArts/effects_recover", "Effects/RawArts/effects_recover", Order::Player + 2,
                         {.duration = 1, .startScale = 0.8f, .endScale = 1.2f, .additive = true});
    // Unscaled, so its pulse keeps its pace when the game's time is slowed. Order::Screen is the
    // highest order in the table, which draws it over cars, shots and explosions.
    RegisterSpriteEffect("Effects/RawArts/effects_accelerate", "Effects/RawArts/effects_accelerate", Order::Screen,
                         {.duration = 0.25f, .startAlpha = 0.85f, .endAlpha = 0.55f, .loop = true, .unscaled = true});
    // The numbered pieces are layered around the car body at order 10: 01 and 04 lie under it at
    // 9, 02 over it at 11 and 03 on top at 12. Their different durations keep the pulses out of
    // step.
    RegisterSpriteEffect("Effects/RawArts/effects_accelerate_01", "Effects/RawArts/effects_accelerate_01",
                         Order::Player - 1, {.duration = 0.12f, .startAlpha = 1, .endAlpha = 0.7f, .loop = true});
    RegisterSpriteEffect("Effects/RawArts/effects_accelerate_02", "Effects/RawArts/effects_accelerate_02",
                         Order::Player + 1, {.duration = 0.2f, .startAlpha = 0.8f, .endAlpha = 0.4f, .loop = true});
    RegisterSpriteEffect("Effects/RawArts/effects_accelerate_03", "Effects/RawArts/effects_accelerate_03",
                         Order::Player + 2, {.duration = 0.5f, .startScale = 0.97f, .endScale = 1.03f,
                                             .startAlpha = 0.7f, .endAlpha = 0.5f, .loop = true});
    RegisterSpriteEffect("Effects/RawArts/effects_accelerate_04", "Effects/RawArts/effects_accelerate_04",
                         Order::Player - 1, {.duration = 0.15f, .startAlpha = 1, .endAlpha = 0.7f, .loop = true});
    RegisterSpriteEffect(BulletBurstTemplate, BulletBurstTemplate, Order::Effect,
                         {.duration = 0.3f, .startScale = 0.6f, .endScale = 1.2f, .additive = true});
    // Enemy + 2 puts the ice over the car's body at 0 and its turret at 1, but under the hit-point
    // bar, which starts at 3 and so stays readable on a frozen car.
    RegisterSpriteEffect(FrozenTemplate, FrozenTemplate, Order::Enemy + 2,
                         {.duration = 0.5f, .startAlpha = 0.9f, .endAlpha = 0.7f, .loop = true});
    // The paths built here must match the entries of MuzzleTemplates letter for letter, since a
    // weapon finds its muzzle by that text. A new bullet kind needs its name in both places. The
    // order of this list does not matter.
    for (std::string_view kind : {"energy", "real", "missile", "cluster", "pulse"}) {
        const std::string path = "Effects/EnemyBullets/" + std::string(kind) + "_muzzle";
        RegisterSpriteEffect(path, path, Order::Enemy + 1,
                             {.duration = 0.3f, .startScale = 0.8f, .endScale = 1, .startAlpha = 0.9f,
                              .endAlpha = 0.5f, .loop = true});
    }
    RegisterSpriteEffect(CollectTemplate, CollectTemplate, Order::Effect,
                         {.duration = 0.35f, .startScale = 0.6f, .endScale = 1.3f, .additive = true});
    RegisterExplosion(ExplosionTemplate, 1.2f, Order::Effect);
    // One order above the small explosion, so a boss's or the player's blast covers small ones
    // going off in the same spot.
    RegisterExplosion(BigExplosionTemplate, 2.6f, Order::Effect + 1);
    // A broken barrier piece: a puff of smoke lying on the road.
    tw::Templates::Register(DebrisTemplate, [](Transform* parent) {
        GameObject* root = Node(parent, "Debris");
        auto* renderer = root->AddComponent<tw::SpriteRenderer>();
        renderer->SetSprite(tw::Resources::LoadSprite("Effects/Explosion/smoke_puff"));
        renderer->SortingOrder = Order::Effect;
        // Set up directly, not through AddSpriteFade, so the alphas, the loop flag and the start
        // on enable keep SpriteFade's own defaults, not those of FadeLook.
        auto* fade = root->AddComponent<SpriteFade>();
        fade->Renderer = renderer;
        fade->Duration = 1.2f;
        fade->StartScale = 0.6f;
        fade->EndScale = 1.4f;
        auto* mover = root->AddComponent<Mover>();
        mover->UseBGScrollSpeed = true;
        mover->UseMoveFactor = true;
        return root;
    });
}

// ---------------------------------------------------------------- player

void RegisterPlayer() {
    tw::Templates::Register(std::string(PlayerControllerTemplate), [](Transform* parent) {
        GameObject* root = Node(parent, "PlayerController");
        // The controller holds the car's template by path. The car is a tree of its own,
        // registered below under the same constant.
        root->AddComponent<PlayerController>()->PlayerCarTemplate = std::string(PlayerCarTemplate);
        return root;
    });
    // The body, collider and PlayerPlane are on the root; the shadow, icon and fire points hang
    // under the child "Car". Moving, turning or scaling "Car" therefore changes what is seen and
    // where shots start, but leaves the collider and the drones' anchor where they are.
    tw::Templates::Register(std::string(PlayerCarTemplate), [](Transform* parent) {
        GameObject* root = Node(parent, "PlayerCar");
        root->Tag = std::string(Texts::TagPlayer);
        root->AddComponent<tw::Rigidbody2D>();
        auto* collider = root->AddComponent<tw::CapsuleCollider2D>();
        collider->SetSize({0.9f, 1.9f});
        auto* plane = root->AddComponent<PlayerPlane>();
        GameObject* car = Node(&root->GetTransform(), "Car");
        plane->Car = &car->GetTransform();
        // Order 8 with the body at 10 leaves 9 free for the glows that lie between the car and its
        // shadow.
        plane->Shadow = Sprite(plane->Car, "Shadow", {}, Order::Player - 2, ShadowOffset, ShadowTint);
        plane->Icon = Sprite(plane->Car, "Icon", {}, Order::Player);
        // The capsule is 1.9 tall, so from its middle it reaches 0.95 up. The shot starts 0.2
        // beyond that and the muzzle flash 0.25 beyond it.
        plane->ShotPos = &Node(plane->Car, "ShotPos", {0, 1.15f, 0})->GetTransform();
        plane->FireParent = &Node(plane->Car, "FireParent", {0, 1.2f, 0})->GetTransform();
        // The drone pair flies level with the rear wheels, one body on each side.
        plane->DronePos = &Node(&root->GetTransform(), "DronePos", {0, -0.35f, 0})->GetTransform();
        // PlayerPlane gets its shot and its explosion as template paths, so both must be
        // registered under these names before the car first uses them.
        plane->Shot = std::string(PlayerBulletTemplate);
        plane->playerExplosion = BigExplosionTemplate;
        SetLayer(*root, FightLayers::Player);
        return root;
    });
    tw::Templates::Register(std::string(PlayerBulletTemplate), [](Transform* parent) {
        GameObject* root = Node(parent, "Bullet");
        root->AddComponent<tw::Rigidbody2D>();
        root->AddComponent<tw::BoxCollider2D>()->SetSize({0.24f, 0.64f});
        auto* mover = root->AddComponent<Mover>();
        // Positive y runs up the road, away from the player; cars and missiles carry negative
        // speeds. UseMoveFactor is not set here, unlike on the enemy movers.
        mover->SpeedY = 24;
        auto* bullet = root->AddComponent<Bullet>();
        bullet->Icon = root->AddComponent<tw::SpriteRenderer>();
        bullet->Icon->SetSprite(tw::Resources::LoadSprite("UIAssets/Sprites/Fight/bullet_player"));
        bullet->Icon->SortingOrder = Order::PlayerBullet;
        SetLayer(*root, FightLayers::PlayerBullet);
        return root;
    });
}

// ---------------------------------------------------------------- pickups

void RegisterPickup() {
    tw::Templates::Register(DropPropTemplate, [](Transform* parent) {
        GameObject* root = Node(parent, "DropProp");
        root->AddComponent<tw::Rigidbody2D>();  // so it meets the walls
        root->AddComponent<tw::CircleCollider2D>()->SetRadius(0.4f);
        auto* prop = root->AddComponent<DropPropHandler>();
        // Order -2 keeps a pickup's shadow above the cars' shadows at -10 yet under their bodies
        // at 0. The icon at 5 is drawn over a car's body and turret, so a prize dropped on a car
        // stays visible.
        prop->Shadow = Sprite(&root->GetTransform(), "Shadow", {}, Order::Enemy - 2, ShadowOffset, ShadowTint);
        prop->Icon = Sprite(&root->GetTransform(), "Icon", {}, Order::Enemy + 5);
        // The position in this table is the index into IconSprites, so the names must stay in the
        // order by which DropPropHandler's icons are looked up. The loop runs to
        // IconSprites.size(): that array may have at most these 12 entries, and a new prop needs a
        // name here along with its slot there.
        const char* const looks[12] = {"coin",       "diamond",    "magnet",     "hp",
                                       "sprint",     "attack_up",  "remove_roadblock",
                                       "enemy_disarm", "normal_box", "gold_box", "gold_bar_1", "gold_bar_2"};
        for (std::size_t i = 0; i < prop->IconSprites.size(); ++i) {
            prop->IconSprites[i] = tw::Resources::LoadSprite(std::string("UIAssets/Sprites/Fight/Props/") + looks[i]);
        }
        // For a pickup the `explosion` field names the sparkle, not a blast.
        prop->explosion = CollectTemplate;
        SetLayer(*root, FightLayers::Pickup);
        return root;
    });
}

// ---------------------------------------------------------------- enemies

struct CarMotion {
    // Units per second, with negative values driving down the road toward the player.
    float speedY;
    float speedX;
    bool randomY;
    // Handed unchanged to EnemyController::SpawnDitance; the boss has 6 where the other cars have
    // 3.
    float spawnDistance;
};

// The pace of each car type. The default row also takes any type without a case of its own, so a
// new type drives like a common car at -6 until it gets one.
CarMotion MotionOf(EnemyType type) {
    switch (type) {
        // The one type with a sideways speed.
        case EnemyType::OffensiveCar: return {-5.0f, 1.4f, true, 3};
        case EnemyType::ExplodeCar: return {-8.0f, 0, true, 3};
        // Slowest of the cars and without the random change of speed, so a boss comes down at the
        // same pace each time.
        case EnemyType::BossCar: return {-4.0f, 0, false, 6};
        case EnemyType::CoinCar:
        case EnemyType::DiamondCar:
        case EnemyType::NormalBoxCar:
        case EnemyType::GoldBoxCar: return {-7.0f, 0, true, 3};
        default: return {-6.0f, 0, true, 3};
    }
}

// One builder for all car types. The type decides the motion, the collider size and the explosion;
// the rest of the tree is the same. Body and shadow get no sprite here, so one tree serves records
// with different pictures.
GameObject* BuildEnemyCar(Transform* parent, EnemyType type) {
    const CarMotion motion = MotionOf(type);
    const bool boss = type == EnemyType::BossCar;
    GameObject* root = Node(parent, "Enemy");
    root->Tag = std::string(Texts::TagEnemy);
    root->AddComponent<tw::Rigidbody2D>();
    auto* collider = root->AddComponent<tw::CapsuleCollider2D>();
    // The boss's capsule is more than twice the usual size in both directions: 2.8 by 4.0 against
    // 1.05 by 1.9.
    collider->SetSize(boss ? Vector2{2.8f, 4.0f} : Vector2{1.05f, 1.9f});
    auto* mover = root->AddComponent<Mover>();
    mover->SpeedY = motion.speedY;
    mover->SpeedX = motion.speedX;
    mover->RandomSpeedY = motion.randomY;
    mover->UseMoveFactor = true;
    auto* enemy = root->AddComponent<EnemyController>();
    enemy->Collider = collider;
    enemy->SpawnDitance = motion.spawnDistance;
    // Shadow, icon and wreck share this parent, so shifting it moves the picture while the
    // collider, the gun mount and the bar stay with the root.
    enemy->OffsetParent = &Node(&root->GetTransform(), "OffsetParent")->GetTransform();
    enemy->Shadow = Sprite(enemy->OffsetParent, "Shadow", {}, Order::Shadow, ShadowOffset, ShadowTint);
    enemy->Icon = Sprite(enemy->OffsetParent, "Icon", {}, Order::Enemy);
    // A dark tint with full alpha, at the same order as the icon. The controller gets both the
    // renderer and its object: the first to give it a picture, the second to switch it on. It
    // starts switched off so that a fresh car does not show its wreck.
    enemy->Dead = Sprite(enemy->OffsetParent, "Dead", {}, Order::Enemy, {}, {0.25f, 0.22f, 0.22f, 1});
    enemy->DeadSprite = &enemy->Dead->GetGameObject();
    enemy->DeadSprite->SetActive(false);
    // The gun points down the road, toward the player.
    GameObject* shotParent = Node(&root->GetTransform(), "ShotParent");
    // Half a turn makes the mount's up axis point down the road. A weapon placed under it with its
    // shot point at y 0.45 therefore fires from 0.45 below the mount, toward the player.
    shotParent->GetTransform().SetLocalRotationZ(180);
    enemy->ShotParent = &shotParent->GetTransform();
    // The hit-point bar above the car's tail; its fill shrinks from the right.
    GameObject* bar = Node(&root->GetTransform(), "HpBar", {0, 1.25f, 0});
    Sprite(&bar->GetTransform(), "Frame", "UIAssets/Sprites/Fight/enemy_hp_frame", Order::Enemy + 3);
    // The pivot sits at the left end and the image half a unit to its right, so the two offsets
    // cancel at full scale. For a fill 1 unit wide, an x scale of 0.4 moves the image's middle to
    // -0.5 + 0.2 = -0.3 and it covers -0.5 to -0.1: the left end stays put.
    GameObject* fillPivot = Node(&bar->GetTransform(), "Fill", {-0.5f, 0, 0});
    Sprite(&fillPivot->GetTransform(), "Image", "UIAssets/Sprites/Fight/enemy_hp_fill", Order::Enemy + 4,
           {0.5f, 0, 0});
    // The number over the bar, so a player sees how much a car still takes.
    auto* number = Node(&bar->GetTransform(), "TextHP", {0, 0.02f, 0})->AddComponent<tw::WorldText>();
    number->FontSize = 0.42f;
    number->Bold = true;
    number->Outline = true;
    number->OutlineColor = {0.16f, 0.06f, 0.08f, 1};
    number->OutlineWidth = 0.05f;
    number->SortingOrder = Order::Enemy + 5;
    enemy->HpBar = &bar->GetTransform();
    // This is the pivot, not the image. Scaling the image itself would shrink the fill toward its
    // middle.
    enemy->ImgHP = &fillPivot->GetTransform();
    enemy->TextHP = number;
    enemy->explosion = boss ? BigExplosionTemplate : ExplosionTemplate;
    enemy->FrozenEffectTemplate = FrozenTemplate;
    enemy->DropProp = DropPropTemplate;
    // Comes last so that the mount, the bar and the wreck are all in the tree when the layer is
    // spread over it.
    SetLayer(*root, FightLayers::Enemy);
    return root;
}

// Registered like an enemy, but it has no body, collider or picture: it carries the paths of the
// warning and the missile, both registered by RegisterMissile.
GameObject* BuildMissileManager(Transform* parent) {
    GameObject* root = Node(parent, "GuidedMissileManager");
    auto* manager = root->AddComponent<GuidedMissileManager>();
    manager->WarningTemplate = WarningTemplate;
    manager->GuidedMissileTemplate = MissileTemplate;
    return root;
}

// The root only moves and owns. Contact is split between one wide sensor, which reports to the
// controller, and three pieces with colliders of their own, which can break one by one.
GameObject* BuildRoadblock(Transform* parent) {
    GameObject* root = Node(parent, "Roadblock");
    auto* mover = root->AddComponent<Mover>();
    mover->UseBGScrollSpeed = true;
    mover->UseMoveFactor = true;
    auto* roadblock = root->AddComponent<RoadblockController>();
    roadblock->Explosion = ExplosionTemplate;
    GameObject* sensor = Node(&root->GetTransform(), "Sensor");
    sensor->AddComponent<tw::Rigidbody2D>();
    // The pieces are 1.4 wide and centred at -1.55, 0 and 1.55, so together they span -2.25 to
    // 2.25. At 4.6 by 1.0 the sensor reaches 0.05 past them at the sides and 0.1 in front and
    // behind. Widen it along with the pieces.
    sensor->AddComponent<tw::BoxCollider2D>()->SetSize({4.6f, 1.0f});
    sensor->AddComponent<RoadblockSensor>()->Owner = roadblock;
    // The cones mark the ends and have no collider, so they can be driven through.
    for (float x : {-2.45f, 2.45f}) {
        Sprite(&root->GetTransform(), "Cone", "UIAssets/Sprites/Fight/cone", Order::Hazard, {x, 0, 0});
    }
    for (float x : {-1.55f, 0.0f, 1.55f}) {
        tw::SpriteRenderer* look =
            Sprite(&root->GetTransform(), "Piece", "UIAssets/Sprites/Fight/roadblock_piece", Order::Hazard, {x, 0, 0});
        look->GetGameObject().AddComponent<tw::BoxCollider2D>()->SetSize({1.4f, 0.8f});
        auto* piece = look->GetGameObject().AddComponent<RoadblockObject>();
        piece->Explosion = DebrisTemplate;
        // Pushed from left to right, so the index in RoadblockObjects follows the position on the
        // road.
        roadblock->RoadblockObjects.push_back(piece);
    }
    SetLayer(*root, FightLayers::Hazard);
    return root;
}

// The coins hang on one moving root and each has its own collider, so they are collected singly.
// They are drawn at the hazards' order but belong to the Pickup layer, which decides what they
// collide with.
GameObject* BuildCoinRow(Transform* parent) {
    GameObject* root = Node(parent, "CoinRow");
    auto* mover = root->AddComponent<Mover>();
    mover->UseBGScrollSpeed = true;
    mover->UseMoveFactor = true;
    auto* row = root->AddComponent<CoinController>();
    // The first coin is at the row's origin and the others follow up the road, the last at 4.4. A
    // spawner therefore places the near end of the row, not its middle.
    for (int i = 0; i < 5; ++i) {
        tw::SpriteRenderer* look = Sprite(&root->GetTransform(), "Coin" + std::to_string(i),
                                          "UIAssets/Sprites/Fight/road_coin", Order::Hazard, {0, float(i) * 1.1f, 0});
        look->GetGameObject().AddComponent<tw::CircleCollider2D>()->SetRadius(0.42f);
        row->CoinObjects.push_back(look->GetGameObject().AddComponent<CoinObject>());
    }
    SetLayer(*root, FightLayers::Pickup);
    return root;
}

void RegisterMissile() {
    tw::Templates::Register(WarningTemplate, [](Transform* parent) {
        // The warning has no collider, so it is given no physics layer.
        GameObject* root = Node(parent, "Warning");
        auto* lane = root->AddComponent<tw::SpriteRenderer>();
        lane->SetSprite(tw::Resources::LoadSprite("UIAssets/Sprites/Fight/missile_warning_lane"));
        lane->SortingOrder = Order::OnRoad;
        auto* blink = root->AddComponent<SpriteFade>();
        blink->Renderer = lane;
        // The lane and the sign use the same 0.18 seconds, so blinking and pulsing stay in step.
        // The lane swings between alpha 0.75 and 0.25 and does not vanish.
        blink->Duration = 0.18f;
        blink->StartAlpha = 0.75f;
        blink->EndAlpha = 0.25f;
        blink->Loop = true;
        tw::SpriteRenderer* sign =
            Sprite(&root->GetTransform(), "Sign", "UIAssets/Sprites/Fight/missile_warning", Order::Warning, {0, 6, 0});
        auto* pulse = sign->GetGameObject().AddComponent<SpriteFade>();
        pulse->Renderer = sign;
        pulse->Duration = 0.18f;
        pulse->StartScale = 0.9f;
        pulse->EndScale = 1.1f;
        // Ends at full alpha, so the sign changes its size without fading out.
        pulse->EndAlpha = 1;
        pulse->Loop = true;
        return root;
    });
    tw::Templates::Register(MissileTemplate, [](Transform* parent) {
        GameObject* root = Node(parent, "GuidedMissile");
        root->AddComponent<tw::Rigidbody2D>();
        root->AddComponent<tw::CapsuleCollider2D>()->SetSize({0.42f, 1.4f});
        auto* mover = root->AddComponent<Mover>();
        // Nearly twice the pace of the fastest car, which has -8.
        mover->SpeedY = -15;
        mover->UseMoveFactor = true;
        root->AddComponent<GuidedMissileController>()->Explosion = ExplosionTemplate;
        Sprite(&root->GetTransform(), "Icon", "UIAssets/Sprites/Fight/missile", Order::Missile);
        // Exhaust smoke from the tail, fading behind the missile as it dives.
        AddExhaustTrail(*root, {0.6f, 0.24f, 0.15f, 0.36f, 0.1f, {1, 0.9f, 0.7f, 0.9f}, Order::Missile - 1});
        SetLayer(*root, FightLayers::Hazard);
        return root;
    });
}

// ---------------------------------------------------------------- enemy weapons

struct WeaponLook {
    // Refers to string literals in WeaponLookOf, which live as long as the program, so a view is
    // enough here.
    std::string_view turret;
    // The three lists are the choices handed to the weapon's Random...Library fields. Each row of
    // WeaponLookOf puts at least one value in every list; keep it so, since a pick needs something
    // to choose from.
    std::vector<EnemyWeaponFindTargetType> find;
    std::vector<EnemyWeaponAttackType> attack;
    std::vector<EnemyWeaponBulletType> bullet;
    float trackProb = 0;  // chance that its shots home in
};

// What each weapon of the data does; a weapon the table does not know is a plain gun.
WeaponLook WeaponLookOf(std::string_view id) {
    using F = EnemyWeaponFindTargetType;
    using A = EnemyWeaponAttackType;
    using B = EnemyWeaponBulletType;
    const std::string_view gun = "UIAssets/Sprites/Fight/EnemyWeapons/turret_gun";
    const std::string_view launcher = "UIAssets/Sprites/Fight/EnemyWeapons/turret_launcher";
    const std::string_view emitter = "UIAssets/Sprites/Fight/EnemyWeapons/turret_emitter";
    // Reads as: a gun that may aim fixed or automatically, fires single energy shots, and lets a
    // shot home in with a chance of 0.2.
    if (id == "EnemyWeapon02") return {gun, {F::Fixed, F::AUTO}, {A::SingleTime}, {B::Energy}, 0.2f};
    if (id == "EnemyWeapon03") return {gun, {F::AUTO}, {A::StockpileFire}, {B::Real, B::Energy}, 0.3f};
    if (id == "EnemyWeapon04") return {launcher, {F::AUTO}, {A::SingleTime, A::StockpileFire}, {B::Missile}, 0.6f};
    // The one row with the pulse beam. It leaves out the last value, so its chance of homing stays
    // 0.
    if (id == "EnemyWeapon05") return {emitter, {F::Fixed}, {A::ContinuousFire}, {B::Pulse}};
    if (id == "EnemyWeapon06") return {launcher, {F::AUTO}, {A::SingleTime}, {B::ClusterBombs}, 0.3f};
    if (id == "EnemyWeapon07")
        return {launcher, {F::AUTO}, {A::SingleTime, A::StockpileFire}, {B::Energy, B::Missile, B::ClusterBombs},
                0.25f};
    if (id == "EnemyWeapon08") return {emitter, {F::AUTO}, {A::ContinuousFire, A::SingleTime}, {B::Energy}};
    // An id without a row, EnemyWeapon01 for example, ends here with one choice in each list and
    // no homing.
    return {gun, {F::Fixed}, {A::SingleTime}, {B::Real}};
}

// Index i means the same bullet kind here, in MuzzleTemplates and in the weapon's Bullets and
// Muzzles, and RegisterEnemyBullets registers by these indexes too. Index 2, for instance, is the
// missile throughout. Reorder or extend them all together.
const char* const BulletTemplates[5] = {"FightAssets/EnemyBullet/Energy", "FightAssets/EnemyBullet/Real",
                                         "FightAssets/EnemyBullet/Missile", "FightAssets/EnemyBullet/ClusterBomb",
                                         "FightAssets/EnemyBullet/Pulse"};
const char* const MuzzleTemplates[5] = {"Effects/EnemyBullets/energy_muzzle", "Effects/EnemyBullets/real_muzzle",
                                         "Effects/EnemyBullets/missile_muzzle", "Effects/EnemyBullets/cluster_muzzle",
                                         "Effects/EnemyBullets/pulse_muzzle"};

// Sets up what the weapon may choose from; nothing is picked here. It has no collider and sets no
// layer.
GameObject* BuildWeapon(Transform* parent, std::string_view id) {
    const WeaponLook look = WeaponLookOf(id);
    GameObject* root = Node(parent, "EnemyWeapon");
    Sprite(&root->GetTransform(), "Turret", look.turret, Order::Enemy + 1);
    auto* weapon = root->AddComponent<EnemyWeapon>();
    weapon->ShotPos = &Node(&root->GetTransform(), "ShotPos", {0, 0.45f, 0})->GetTransform();
    // The muzzle flash hangs on the very point the shots leave from, so the two cannot drift
    // apart.
    weapon->MuzzleParent = weapon->ShotPos;
    // Every weapon gets all five kinds, whatever its own list allows, so an index from the bullet
    // library finds its template.
    for (int i = 0; i < 5; ++i) {
        weapon->Bullets[i] = BulletTemplates[i];
        weapon->Muzzles[i] = MuzzleTemplates[i];
    }
    weapon->RandomFindTargetTypeLibrary = look.find;
    weapon->RandomAttackTypeLibrary = look.attack;
    weapon->RandomBulletTypeLibrary = look.bullet;
    weapon->TrackProb = look.trackProb;
    return root;
}

void RegisterShot(std::string path, std::string_view sprite, float radius, float speed, bool split) {
    // The view is turned into a string for the capture, because the factory outlives the caller's
    // text.
    tw::Templates::Register(std::move(path), [sprite = std::string(sprite), radius, speed, split](Transform* parent) {
        GameObject* root = Node(parent, "EnemyBullet");
        root->AddComponent<tw::Rigidbody2D>();
        root->AddComponent<tw::CircleCollider2D>()->SetRadius(radius);
        BulletEnemy* shot = nullptr;
        // The bomb is a BulletEnemy too, so `shot` points at either kind and the shared fields are
        // set once below. Its fragments are registered with `split` false, so splitting ends after
        // one generation.
        if (split) {
            auto* bomb = root->AddComponent<BulletSplitEnemy>();
            bomb->SplitBullet = "FightAssets/EnemyBullet/ClusterFragment";
            shot = bomb;
        } else {
            shot = root->AddComponent<BulletEnemy>();
        }
        // The shot carries its own speed and gets no Mover, unlike the player's bullet.
        shot->Speed = speed;
        shot->explosion = BulletBurstTemplate;
        auto* look = root->AddComponent<tw::SpriteRenderer>();
        look->SetSprite(tw::Resources::LoadSprite(sprite));
        look->SortingOrder = Order::EnemyBullet;
        SetLayer(*root, FightLayers::EnemyBullet);
        return root;
    });
}

void RegisterEnemyBullets() {
    RegisterShot(BulletTemplates[0], "Effects/EnemyBullets/energy", 0.18f, 7, false);
    RegisterShot(BulletTemplates[1], "Effects/EnemyBullets/real", 0.12f, 9, false);
    RegisterShot(BulletTemplates[2], "Effects/EnemyBullets/missile", 0.15f, 6, false);
    RegisterShot(BulletTemplates[3], "Effects/EnemyBullets/cluster_bomb", 0.22f, 5, true);
    RegisterShot("FightAssets/EnemyBullet/ClusterFragment", "Effects/EnemyBullets/cluster_fragment", 0.1f, 6, false);
    // Built by hand, as a beam has an object of its own for the collider and picture, and two
    // clips in place of a speed.
    tw::Templates::Register(BulletTemplates[4], [](Transform* parent) {
        GameObject* root = Node(parent, "Pulse");
        root->AddComponent<tw::Rigidbody2D>();
        auto* beam = root->AddComponent<BulletEMPEnemy>();
        beam->explosion = BulletBurstTemplate;
        // The box is 8 tall and its middle is 4 up, so the beam runs from the root's origin to 8
        // along the root's up axis. Turning the root swings the beam about its near end.
        GameObject* ray = Node(&root->GetTransform(), "Beam", {0, 4, 0});
        ray->AddComponent<tw::BoxCollider2D>()->SetSize({0.8f, 8});
        auto* look = ray->AddComponent<tw::SpriteRenderer>();
        look->SetSprite(tw::Resources::LoadSprite("Effects/EnemyBullets/pulse_beam"));
        look->SortingOrder = Order::EnemyBullet;
        look->Effects.Additive = true;
        beam->Beam = ray;
        auto* animation = root->AddComponent<tw::Animation>();
        // Swells the width without end, from 0.8 to 0.92 and back at the root's normal scale; y
        // stays 1 so the reach does not change. Alpha is put back to full first, so a beam dimmed
        // in an earlier use starts bright again.
        animation->AddClip("effects_104_02_idle", [look](GameObject& go) {
            look->Color.a = 1;
            return tw::Tweens::Scale(go.GetTransform(), Vector3{1.15f, 1, 1}, 0.1f).SetLoops(-1, tw::LoopType::Yoyo);
        });
        // Narrows the beam to a tenth of its width, 0.8 to 0.08, in 0.3 seconds at full length.
        animation->AddClip("effects_104_02_dead", [](GameObject& go) {
            return tw::Tweens::Scale(go.GetTransform(), Vector3{0.1f, 1, 1}, 0.3f);
        });
        SetLayer(*root, FightLayers::EnemyBullet);
        return root;
    });
}

// ---------------------------------------------------------------- road, goal, background

void RegisterRoad() {
    for (std::string_view name :
         {"road_level_01", "road_level_02", "road_level_03", "road_distance_01", "road_distance_02"}) {
        const std::string sprite = "UIAssets/Sprites/Fight/Road/" + std::string(name);
        tw::Templates::Register("FightAssets/Road/" + std::string(name), [sprite](Transform* parent) {
            GameObject* root = Node(parent, "RoadTile");
            auto* look = root->AddComponent<tw::SpriteRenderer>();
            // The screen shows the road's whole width: rasterise it at the screen's pixels
            // per unit, not at the 1080 px of the reference (a tile is 51 units tall).
            const float screenScale = float(tw::Screen::Width()) / 1080.0f * tw::Resources::QualityScale();
            // A 720 px wide screen at quality 1 gives 0.67, and a 1440 px one gives 1.33, which is
            // cut to 1. The lower bound of 0.25 keeps the road from getting too coarse. The screen
            // is measured when a tile is built, not at registration.
            look->SetSprite(tw::Resources::LoadSprite(sprite, std::clamp(screenScale, 0.25f, 1.0f)));
            look->SortingOrder = Order::Road;
            // Tiles may be drawn at a fraction of the road's size: stretch to 10.8 units.
            const float width = look->Sprite ? look->Sprite->SizeInUnits().x : 0.0f;
            // One factor for both axes keeps the tile's proportions: a picture 5.4 units wide is
            // doubled in width and height. A missing sprite or a zero width gives 1, which avoids
            // a division by zero.
            const float scale = width > 0 ? StaticDatas::DevWidth / width : 1.0f;
            root->GetTransform().SetLocalScale({scale, scale, 1});
            return root;
        });
    }
    tw::Templates::Register(std::string(GoalTemplate), [](Transform* parent) {
        GameObject* root = Node(parent, "Goal");
        auto* mover = root->AddComponent<Mover>();
        mover->UseBGScrollSpeed = true;
        mover->UseMoveFactor = true;
        // The handler gets the same mover that scrolls the line, so it can act on the line's
        // movement directly.
        root->AddComponent<GoalHandler>()->CurrentMover = mover;
        Sprite(&root->GetTransform(), "Line", "UIAssets/Sprites/Fight/Road/finish_line", Order::OnRoad);
        return root;
    });
    tw::Templates::Register(std::string(BackgroundTemplate), [](Transform* parent) {
        // Ground beyond the road's verges, seen when the camera zooms out or follows the
        // car sideways: the camera's clear colour, which costs nothing to draw.
        const tw::Color ground = GameDataManager::IsInfinityFighting ? tw::Color{0.95f, 0.81f, 0.53f, 1}
                                                                     : tw::Color{0.49f, 0.81f, 0.31f, 1};
        // Building this template has a side effect on the main camera, and the mode is read at
        // that moment, so build it once the fight's mode is set. Without a main camera the colour
        // is skipped and the empty node is still returned.
        if (tw::Camera* camera = tw::Camera::Main()) {
            camera->BackgroundColor = ground;
        }
        return Node(parent, "Background");
    });
}

}  // namespace

// Registers the templates that do not depend on loaded records. The functions of this file only
// store factories and templates refer to each other by path, so their order here is free; what
// counts is that they have run before the first instance is built.
void RegisterTemplates() {
    RegisterEffects();
    RegisterPlayer();
    RegisterPickup();
    RegisterMissile();
    RegisterEnemyBullets();
    RegisterRoad();
    RegisterDroneTemplates();
}

// Goes through the loaded records, so StaticDatas must be filled first: with empty lists this
// registers no enemy and no weapon. Each record gets its own path from its id, even where several
// share a type and therefore a builder.
void RegisterDataTemplates() {
    for (const EnemyStaticData& record : StaticDatas::EnemyStaticDatas) {
        const EnemyType type = record.Type;
        tw::Templates::Factory factory;
        // Three types are not cars and have builders of their own. The rest go to BuildEnemyCar,
        // which captures the type by value because the factory outlives this loop.
        switch (type) {
            case EnemyType::GuidedMissile: factory = [](Transform* p) { return BuildMissileManager(p); }; break;
            case EnemyType::Roadblock: factory = [](Transform* p) { return BuildRoadblock(p); }; break;
            case EnemyType::CoinControler: factory = [](Transform* p) { return BuildCoinRow(p); }; break;
            default: factory = [type](Transform* p) { return BuildEnemyCar(p, type); }; break;
        }
        tw::Templates::Register(std::string(Texts::EnemyPrefabPath) + record.Id, std::move(factory));
    }
    for (const EnemyWeaponData& record : StaticDatas::EnemyWeaponDatas) {
        // Copied so that the factory owns its text; BuildWeapon sees it through a view while it
        // runs.
        const std::string id = record.Id;
        tw::Templates::Register(std::string(Texts::EnemyWeaponPrefabRootPath) + id,
                                [id](Transform* p) { return BuildWeapon(p, id); });
    }
    RegisterDroneDataTemplates();
}

}  // namespace game::FightScene
