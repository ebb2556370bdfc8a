// The drone's templates: the body pair ("FightAssets/DronePrefab/Drone") and, for every
// drone record of the loaded data, the shot, muzzle, hit and timed-effect templates the
// record names, each built by the drone's weapon type from that type's art
// ("Effects/Drone/<Type>_Bullet", "_Muzzle", "_Hit", "_Charge"). Sizes follow the art
// (100 px = 1 unit); the look table below holds what differs between the types.

#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Animation.h"
#include "engine/tween/Tweens.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/fight/DroneController.h"
#include "game/fight/DroneWeapons.h"
#include "game/fight/FightEffects.h"
#include "game/fight/FightLayers.h"
#include "game/fight/Mover.h"
#include "game/fight/PlayerController.h"
#include "game/scenes/FightSceneParts.h"

namespace game::FightScene {
namespace {

using tw::GameObject;
using tw::Transform;

constexpr float DroneSideX = 1.1f;   // the bodies' distance from the car's middle
// The hangar image is 1.6 units tall, so its half height is 0.8 * 0.55 = 0.44, and the muzzle node
// at 0.4 sits just inside the nose. Changing this scale means moving that node by hand, since it
// doesn't hang under the scaled picture.
constexpr float DroneScale = 0.55f;  // of the 160 px hangar image: the muzzle 0.4 above the middle
constexpr Vector3 DroneShadowOffset{0.32f, -0.4f, 0};  // farther than a car's: it flies
constexpr tw::Color DroneShadowTint{ShadowTint.r, ShadowTint.g, ShadowTint.b, 0.22f};
// This name is used twice, by RegisterFixedParts to register the fragment and by BuildCannonShell
// to tell the shell what to split into. The constant keeps the two from drifting apart; the
// flame's name below works the same way.
const std::string CannonFragmentTemplate = "FightAssets/DroneWeapon/CannonFragment";
const std::string FlameFadeTemplate = "FightAssets/DroneWeapon/FlamethrowerFade";

// Art("Rocket", "Hit") gives "Effects/Drone/Rocket_Hit".
std::string Art(std::string_view type, std::string_view part) {
    return "Effects/Drone/" + std::string(type) + "_" + std::string(part);
}

// ---------------------------------------------------------------- the look of each type

enum class ShotShape { Box, Circle };

// LookOf names the fields it needs and leaves the rest at these defaults. Designated initializers
// must follow the order of declaration, so a new field has to be named in the same position in
// every entry that sets it.
struct DroneWeaponLook {
    std::string_view art;  // the type's art name
    float shotSpeed = 0;   // along the shot's up axis, units per second (0: it moves itself)
    ShotShape shape = ShotShape::Box;
    Vector2 size;          // box size, or the circle's radius in x
    // Applies to the icon, not to the collider: a Shotgun pellet is drawn at 1.6 times its art
    // while its hit radius stays 0.16.
    float shotScale = 1;   // of the shot's art, so small shots read at a glance
    FadeLook muzzle;
    float muzzleY = 0.2f;  // the flash's middle above the muzzle
    FadeLook hit;
};

// clang-format off
DroneWeaponLook LookOf(DroneType type) {
    // Shared by the types that fire single shots. It stays still when spawned, because the drone
    // plays it at the moment of each shot.
    const FadeLook flash{.duration = 0.1f, .startScale = 0.8f, .endScale = 1.15f, .playOnSpawn = false};
    const FadeLook spark{.duration = 0.25f, .startScale = 0.6f, .endScale = 1.1f, .additive = true};
    switch (type) {
        // For a circle the second number of the size goes unread, hence the 0.
        case DroneType::Shotgun:
            return {.art = "Shotgun", .shotSpeed = 16, .shape = ShotShape::Circle, .size = {0.16f, 0},
                    .shotScale = 1.6f, .muzzle = flash, .muzzleY = 0.28f, .hit = spark};
        // The shot speed is left at 0 on purpose: RocketMover drives the rocket, and AddBullet
        // adds a plain Mover for speeds above 0.
        case DroneType::Rocket:
            return {.art = "Rocket", .size = {0.26f, 0.7f}, .shotScale = 1.3f,
                    .muzzle = {.duration = 0.45f, .startScale = 0.5f, .endScale = 1.2f, .startAlpha = 0.8f,
                               .spriteScale = 0.6f, .playOnSpawn = false},
                    .muzzleY = 0.05f, .hit = {.duration = 0.4f, .startScale = 0.5f, .endScale = 1.3f}};
        // The band is 2.2 wide, the same as the distance between the two bodies (2 * 1.1).
        case DroneType::EMP:
            return {.art = "EMP", .shotSpeed = 7, .size = {2.2f, 0.9f},
                    .muzzle = {.duration = 0.2f, .startScale = 0.6f, .endScale = 1.3f, .playOnSpawn = false},
                    .hit = {.duration = 0.2f, .startScale = 0.7f, .endScale = 1.2f, .additive = true}};
        // The size is that of the jet at scale one. BuildFlame reads neither a shot speed nor a
        // shot scale, so setting them here would change nothing.
        case DroneType::Flamethrower:
            return {.art = "Flamethrower", .size = {0.5f, 1},
                    .muzzle = {.duration = 0.3f, .startScale = 0.6f, .endScale = 1.2f, .playOnSpawn = false},
                    .hit = {.duration = 0.12f, .startScale = 0.6f, .endScale = 1.0f, .startAlpha = 0.9f,
                            .endAlpha = 0.4f, .additive = true}};
        case DroneType::Frozen:
            return {.art = "Frozen", .shotSpeed = 14, .size = {0.26f, 0.7f}, .shotScale = 1.2f, .muzzle = flash,
                    .muzzleY = 0.22f,
                    .hit = {.duration = 0.3f, .startScale = 0.5f, .endScale = 1.1f, .additive = true}};
        case DroneType::Thunder:
            return {.art = "Thunder", .shotSpeed = 18, .size = {0.36f, 1.6f}, .muzzle = flash, .muzzleY = 0.22f,
                    .hit = {.duration = 0.2f, .startScale = 0.7f, .endScale = 1.2f, .additive = true}};
        case DroneType::Cannon:
            return {.art = "Cannon", .shotSpeed = 11, .shape = ShotShape::Circle, .size = {0.28f, 0},
                    .shotScale = 1.5f,
                    .muzzle = {.duration = 0.15f, .startScale = 0.7f, .endScale = 1.2f, .spriteScale = 0.8f,
                               .playOnSpawn = false},
                    .muzzleY = 0.3f, .hit = {.duration = 0.45f, .startScale = 0.5f, .endScale = 1.2f}};
        // Also the fallback for a type without a case of its own; BuildShot's default matches it
        // with a plain shot.
        default:  // Gatling: a flicker that runs on
            return {.art = "Gatling", .shotSpeed = 22, .size = {0.16f, 0.5f},
                    .muzzle = {.duration = 0.05f, .startScale = 0.8f, .endScale = 1.1f, .startAlpha = 1,
                               .endAlpha = 0.55f, .loop = true, .spriteScale = 0.7f},
                    .hit = spark};
    }
}
// clang-format on

void AddCollider(GameObject& go, const DroneWeaponLook& look) {
    if (look.shape == ShotShape::Circle) {
        go.AddComponent<tw::CircleCollider2D>()->SetRadius(look.size.x);
    } else {
        go.AddComponent<tw::BoxCollider2D>()->SetSize(look.size);
    }
}

// A picture `y` above `holder` that fades or pulses; the holder carries the fade (and
// its scale, when the look changes the scale).
SpriteFade* AddFade(Transform* holder, const std::string& sprite, int order, const FadeLook& look, float y) {
    // The picture is a child so that two scales can multiply: the holder's, which the fade moves,
    // and the fixed spriteScale. The Rocket's muzzle smoke starts at 0.5 * 0.6 = 0.3 of its art.
    // The holder's scale also stretches the offset y, so the Shotgun flash starts 0.28 * 0.8 =
    // 0.224 above the muzzle and moves out as it grows.
    tw::SpriteRenderer* picture = Sprite(holder, "Picture", sprite, order, {0, y, 0});
    picture->GetTransform().SetLocalScale({look.spriteScale, look.spriteScale, 1});
    picture->Effects.Additive = look.additive;
    return AddSpriteFade(holder->GetGameObject(), picture, look);
}

// ---------------------------------------------------------------- the body pair

tw::Animation::Clip FrozenSweep(float from, float to) {
    // The angles are captured by value because the clip is played long after this function has
    // returned.
    return [from, to](GameObject& go) {
        // The tween starts from the current rotation, so the body is first put at the start angle;
        // otherwise a clip started on a turned body would sweep over a different arc. One way
        // takes 0.9 seconds, there and back 1.8.
        go.GetTransform().SetLocalRotationZ(from);
        return tw::Tweens::LocalRotate(go.GetTransform(), to, 0.9f)
            .SetEase(tw::Ease::InOutSine)
            .SetLoops(-1, tw::LoopType::Yoyo);
    };
}

// Builds one body and stores its parts in the drone's fields for that side. The renderers get no
// sprite here, as the one template serves every drone record. A part added to one side's fields
// below needs its twin on the other.
void BuildDroneSide(DroneController& drone, bool left) {
    const char* side = left ? "Left" : "Right";
    GameObject* body = Node(&drone.GetTransform(), side, {left ? -DroneSideX : DroneSideX, 0, 0});
    // The frozen bodies sweep outwards and back, so their shots fan over the road ahead.
    auto* animation = body->AddComponent<tw::Animation>();
    // The two sides mirror each other: 12 degrees towards the middle, then out to 40.
    animation->AddClip(left ? "FrozenDroneRotateLeft" : "FrozenDroneRotateRight",
                       left ? FrozenSweep(-12, 40) : FrozenSweep(12, -40));
    // The draw orders stack around the car: this shadow at Player - 2, the body at Player + 1, and
    // the muzzle effects at Player + 2.
    tw::SpriteRenderer* shadow = Sprite(&body->GetTransform(), std::string("Shadow") + side, {},
                                        Order::Player - 2, DroneShadowOffset, DroneShadowTint);
    tw::SpriteRenderer* look =
        Sprite(&body->GetTransform(), std::string("Drone") + side, {}, Order::Player + 1);
    // The scale goes on the pictures rather than on the body node, so the muzzle's offset and
    // whatever hangs under it keep their full size.
    look->GetTransform().SetLocalScale({DroneScale, DroneScale, 1});
    // 0.55 * 0.85 = 0.4675: a smaller shadow than the body that casts it.
    shadow->GetTransform().SetLocalScale({DroneScale * 0.85f, DroneScale * 0.85f, 1});
    // A child of the body, so the muzzle turns with the frozen sweep and the shots' direction can
    // follow it.
    Transform* muzzle =
        &Node(&body->GetTransform(), std::string("ShotPos") + side, {0, 0.4f, 0})->GetTransform();
    Transform* flashes = &Node(muzzle, std::string("Fire") + side + "Parent")->GetTransform();
    if (left) {
        drone.Left = &body->GetTransform();
        drone.LeftAnimation = animation;
        drone.DroneLeft = look;
        drone.ShadowLeft = shadow;
        drone.ShotPosLeft = muzzle;
        drone.FireLeftParent = flashes;
    } else {
        drone.Right = &body->GetTransform();
        drone.RightAnimation = animation;
        drone.DroneRight = look;
        drone.ShadowRight = shadow;
        drone.ShotPosRight = muzzle;
        drone.FireRightParent = flashes;
    }
}

GameObject* BuildDrone(Transform* parent) {
    GameObject* root = Node(parent, "Drone");
    auto* drone = root->AddComponent<DroneController>();
    BuildDroneSide(*drone, true);
    BuildDroneSide(*drone, false);
    return root;
}

// ---------------------------------------------------------------- shots

GameObject* ShotRoot(Transform* parent, std::string_view name, const DroneWeaponLook& look) {
    // The common base of the shots whose collider sits on the root. The layer is left to the
    // callers, which set it last, after adding their children.
    GameObject* root = Node(parent, std::string(name));
    root->AddComponent<tw::Rigidbody2D>();
    AddCollider(*root, look);
    return root;
}

// The icon is a child of its own so that its scale leaves the root, and the collider on it, alone.
tw::SpriteRenderer* ShotIcon(GameObject& root, const DroneWeaponLook& look) {
    tw::SpriteRenderer* icon =
        Sprite(&root.GetTransform(), "Icon", Art(look.art, "Bullet"), Order::PlayerBullet);
    icon->GetTransform().SetLocalScale({look.shotScale, look.shotScale, 1});
    return icon;
}

void AddBullet(GameObject& root, const DroneWeaponLook& look) {
    // A shot that moves itself gets no Mover, or two components would drive the same object.
    if (look.shotSpeed > 0) {
        root.AddComponent<Mover>()->SpeedY = look.shotSpeed;
    }
    auto* bullet = root.AddComponent<Bullet>();
    bullet->Icon = ShotIcon(root, look);
}

// Serves the types that differ in numbers and art alone: Gatling, Shotgun, Frozen and Thunder.
GameObject* BuildPlainShot(Transform* parent, const DroneWeaponLook& look) {
    GameObject* root = ShotRoot(parent, "DroneBullet", look);
    AddBullet(*root, look);
    SetLayer(*root, FightLayers::PlayerBullet);
    return root;
}

GameObject* BuildRocket(Transform* parent, const DroneWeaponLook& look) {
    GameObject* root = ShotRoot(parent, "Rocket", look);
    auto* rocket = root->AddComponent<RocketMover>();
    rocket->Delay = 0.3f;
    rocket->SpeedY = 6;  // slowed to a stop by the end of the launch
    // The Rocket's look has speed 0, so this adds the Bullet and its icon but no second mover.
    AddBullet(*root, look);
    // Exhaust from the tail, drawing the rocket's curve as it turns onto its target.
    AddExhaustTrail(*root, {-0.45f, 0.2f, 0.12f, 0.22f, 0.05f, {1, 0.85f, 0.55f, 0.9f}, Order::PlayerBullet - 1});
    SetLayer(*root, FightLayers::PlayerBullet);
    return root;
}

// The field carries EMPBullet in place of Bullet, and three clips: grow in, shimmer, collapse. The
// first and last take their lengths from EMPBullet's constants, so the pictures keep step when
// those change.
GameObject* BuildEMPField(Transform* parent, const DroneWeaponLook& look) {
    GameObject* root = ShotRoot(parent, "EMPField", look);
    root->AddComponent<Mover>()->SpeedY = look.shotSpeed;
    root->AddComponent<EMPBullet>();
    tw::SpriteRenderer* band =
        Sprite(&root->GetTransform(), "Band", Art(look.art, "Bullet"), Order::PlayerBullet);
    band->Effects.Additive = true;
    auto* animation = root->AddComponent<tw::Animation>();
    // The band pointer is copied into the inner lambdas as well, because they run frame after
    // frame, when this function's locals are gone.
    auto alpha = [band](float to, float seconds) {
        return tw::Tweens::To(
            band, [band] { return band->Color.a; }, [band](float a) { band->Color.a = a; }, to, seconds);
    };
    // Takes the scale at the moment of playing as the full size, drops to 40% of it and grows
    // back, with OutBack overshooting a little before it settles. The field must therefore be at
    // its full scale when this clip starts.
    animation->AddClip("effects_104_02_start", [band, alpha](GameObject& go) {
        const Vector3 full = go.GetTransform().LocalScale();
        go.GetTransform().SetLocalScale({full.x * 0.4f, full.y * 0.4f, 1});
        band->Color.a = 0.5f;
        tw::TweenSequence clip = tw::Tweens::Sequence(&go);
        clip.Append(tw::Tweens::Scale(go.GetTransform(), full, EMPBullet::ChargeSeconds)
                        .SetEase(tw::Ease::OutBack))
            .Join(alpha(1, EMPBullet::ChargeSeconds));
        return clip;
    });
    // Pulses up from the scale it finds, so it belongs after the start clip has finished; begun
    // halfway, it would shimmer around a field that is too small. The alpha is set to 1 outright
    // in case the fade-in stopped short.
    animation->AddClip("effects_104_02_idle", [band](GameObject& go) {
        const Vector3 full = go.GetTransform().LocalScale();
        band->Color.a = 1;
        return tw::Tweens::Scale(go.GetTransform(), Vector3{full.x * 1.08f, full.y * 1.12f, 1}, 0.08f)
            .SetLoops(-1, tw::LoopType::Yoyo);
    });
    // Starts from the present scale, wherever the shimmer left it, so there is no jump: from scale
    // 1 the field spreads to 1.3 wide and flattens to 0.2 high while it fades out.
    animation->AddClip("effects_104_02_dead", [alpha](GameObject& go) {
        const Vector3 now = go.GetTransform().LocalScale();
        tw::TweenSequence clip = tw::Tweens::Sequence(&go);
        clip.Append(tw::Tweens::Scale(go.GetTransform(), Vector3{now.x * 1.3f, now.y * 0.2f, 1},
                                      EMPBullet::FadeSeconds))
            .Join(alpha(0, EMPBullet::FadeSeconds));
        return clip;
    });
    SetLayer(*root, FightLayers::PlayerBullet);
    return root;
}

// Doesn't use ShotRoot, since the collider has to sit on the jet, which is scaled, and not on the
// root, which also holds the pilot flame.
GameObject* BuildFlame(Transform* parent, const DroneWeaponLook& look) {
    GameObject* root = Node(parent, "Flame");
    root->AddComponent<tw::Rigidbody2D>();
    auto* flame = root->AddComponent<FlamethrowerBullet>();
    // The pilot flame: a small flicker at the nozzle while nothing is in reach.
    GameObject* pilot = Node(&root->GetTransform(), "FireEffect");
    AddFade(&pilot->GetTransform(), Art(look.art, "Pilot"), Order::PlayerBullet,
            {.duration = 0.09f,
             .startScale = 0.8f,
             .endScale = 1.05f,
             .startAlpha = 1,
             .endAlpha = 0.7f,
             .loop = true,
             .spriteScale = 0.7f},
            0.14f);
    // The jet grows from the nozzle: one unit long at scale one; its scale is the flame's.
    GameObject* jet = Node(&root->GetTransform(), "FiringEffect");
    jet->AddComponent<tw::BoxCollider2D>()->SetSize(look.size);
    // Moves the box from -0.5..0.5 to 0..1 along the jet, so its base stays at the nozzle when the
    // jet is scaled: at a length scale of 3 it covers 0..3.
    jet->GetComponent<tw::BoxCollider2D>()->SetOffset({0, 0.5f});
    // This look names no start or end scale, because the jet's own scale is its reach. The offset
    // 0.5 centres the picture on the collider.
    AddFade(&jet->GetTransform(), Art(look.art, "Bullet"), Order::PlayerBullet,
            {.duration = 0.07f, .startAlpha = 1, .endAlpha = 0.75f, .loop = true}, 0.5f);
    flame->FireEffect = pilot;
    flame->FiringEffect = jet;
    flame->FireDeadEffectTemplate = FlameFadeTemplate;
    SetLayer(*root, FightLayers::PlayerBullet);
    return root;
}

// The shell has CannonBullet instead of Bullet. Its split effect is the record's hit path, so the
// burst comes from the template that BuildHit makes, ring included.
GameObject* BuildCannonShell(Transform* parent, const DroneWeaponLook& look, const std::string& splitEffect) {
    GameObject* root = ShotRoot(parent, "CannonShell", look);
    root->AddComponent<Mover>()->SpeedY = look.shotSpeed;
    auto* shell = root->AddComponent<CannonBullet>();
    shell->SplitBullet = CannonFragmentTemplate;
    shell->SplitEffect = splitEffect;
    ShotIcon(*root, look);
    SetLayer(*root, FightLayers::PlayerBullet);
    return root;
}

GameObject* BuildShot(Transform* parent, DroneType type, const DroneStaticData& drone) {
    const DroneWeaponLook look = LookOf(type);
    switch (type) {
        case DroneType::Rocket:
            return BuildRocket(parent, look);
        case DroneType::EMP:
            return BuildEMPField(parent, look);
        case DroneType::Flamethrower:
            return BuildFlame(parent, look);
        case DroneType::Cannon:
            // The one shot that needs the record itself and not just its type. If HitPath is
            // empty, the shell gets an empty effect name, and no hit template is registered
            // either.
            return BuildCannonShell(parent, look, drone.HitPath);
        default:
            return BuildPlainShot(parent, look);
    }
}

// ---------------------------------------------------------------- muzzles, hits, timed effects

// The muzzle flash: fired by the drone at each shot, or, for the Gatling, a flicker that
// the first shot switches on (the first child) and that runs on.
GameObject* BuildMuzzle(Transform* parent, DroneType type) {
    const DroneWeaponLook look = LookOf(type);
    GameObject* root = Node(parent, "Muzzle");
    // The flicker is a child so that it can be switched off while the root stays active. The other
    // types put the fade on the root and wait through playOnSpawn = false.
    if (type == DroneType::Gatling) {
        GameObject* flicker = Node(&root->GetTransform(), "Flicker");
        AddFade(&flicker->GetTransform(), Art(look.art, "Muzzle"), Order::Player + 2, look.muzzle,
                look.muzzleY);
        flicker->SetActive(false);
        return root;
    }
    AddFade(&root->GetTransform(), Art(look.art, "Muzzle"), Order::Player + 2, look.muzzle, look.muzzleY);
    return root;
}

GameObject* BuildHit(Transform* parent, DroneType type) {
    const DroneWeaponLook look = LookOf(type);
    GameObject* root = Node(parent, "Hit");
    AddFade(&root->GetTransform(), Art(look.art, "Hit"), Order::Effect, look.hit, 0);
    // The ring hangs under the root, so its scale multiplies with the burst's: it starts at 0.5 *
    // 0.4 = 0.2 of its art. It is over in 0.3 seconds, before the burst's 0.45.
    if (type == DroneType::Cannon) {  // the shell's burst: a flash ring over the blast
        AddFade(&Node(&root->GetTransform(), "Ring")->GetTransform(), Art(look.art, "Split"),
                Order::Effect + 1, {.duration = 0.3f, .startScale = 0.4f, .endScale = 1.3f, .additive = true},
                0);
    }
    return root;
}

// A glow at the muzzle while the weapon gathers its charge.
GameObject* BuildCharge(Transform* parent, DroneType type) {
    const DroneWeaponLook look = LookOf(type);
    GameObject* root = Node(parent, "Charge");
    // Runs the other way from the flashes: it shrinks from 1.3 to 0.6 while it brightens from 0.3
    // to 1, so the light seems to draw together.
    AddFade(&root->GetTransform(), Art(look.art, "Charge"), Order::Player + 2,
            {.duration = 0.3f,
             .startScale = 1.3f,
             .endScale = 0.6f,
             .startAlpha = 0.3f,
             .endAlpha = 1,
             .additive = true,
             .spriteScale = 0.8f},
            0.1f);
    return root;
}

void RegisterFixedParts() {
    tw::Templates::Register(std::string(Texts::DronePrefabPath), BuildDrone);
    // A plain shot built by hand, because a fragment has no entry in the look table; its size,
    // speed and scale live here.
    tw::Templates::Register(CannonFragmentTemplate, [](Transform* parent) {
        GameObject* root = Node(parent, "CannonFragment");
        root->AddComponent<tw::Rigidbody2D>();
        root->AddComponent<tw::CircleCollider2D>()->SetRadius(0.15f);
        root->AddComponent<Mover>()->SpeedY = 12;
        tw::SpriteRenderer* icon =
            Sprite(&root->GetTransform(), "Icon", Art("Cannon", "Fragment"), Order::PlayerBullet);
        icon->GetTransform().SetLocalScale({1.5f, 1.5f, 1});
        root->AddComponent<Bullet>()->Icon = icon;
        SetLayer(*root, FightLayers::PlayerBullet);
        return root;
    });
    // The jet's trace when its aim moves or it goes out; the spawner scales it as the jet was.
    tw::Templates::Register(FlameFadeTemplate, [](Transform* parent) {
        GameObject* root = Node(parent, "FlameFade");
        // Uses the jet's own picture at the same 0.5 offset, so with the jet's scale it covers the
        // same stretch of road. It is drawn one order below, so a live jet stays on top.
        AddFade(&root->GetTransform(), Art("Flamethrower", "Bullet"), Order::PlayerBullet - 1,
                {.duration = 1, .startAlpha = 0.55f, .endAlpha = 0}, 0.5f);
        return root;
    });
}

}  // namespace

void RegisterDroneTemplates() {
    RegisterFixedParts();
}

// Reads the drone records and their levels, so the data must be loaded before this is called.
// Nothing is built here: the lambdas do that when a template is asked for.
void RegisterDroneDataTemplates() {
    for (const DroneStaticData& drone : StaticDatas::DroneStaticDatas) {
        const DroneType type = drone.DroneType;
        if (!drone.BulletPath.empty()) {
            // The record is captured by copy, so the builder doesn't depend on the loop's
            // reference or on the table staying in place. The other builders need no more than the
            // type.
            tw::Templates::Register(drone.BulletPath,
                                    [type, drone](Transform* p) { return BuildShot(p, type, drone); });
        }
        if (!drone.FireMuzzlePath.empty()) {
            tw::Templates::Register(drone.FireMuzzlePath,
                                    [type](Transform* p) { return BuildMuzzle(p, type); });
        }
        if (!drone.HitPath.empty()) {
            tw::Templates::Register(drone.HitPath, [type](Transform* p) { return BuildHit(p, type); });
        }
        // Many levels of a drone can name the same effect; the set reduces them to one
        // registration per path.
        std::set<std::string> effects;
        // A drone without level data gives a null here and simply gets no charge effects.
        if (const auto* levels = StaticDatas::DroneLevelDatasDic.Find(drone.Id)) {
            for (const DroneLevelData& level : *levels) {
                for (const EffectInfo& effect : level.Effects) {
                    effects.insert(effect.Path);
                }
            }
        }
        for (const std::string& path : effects) {
            if (!path.empty()) {
                tw::Templates::Register(path, [type](Transform* p) { return BuildCharge(p, type); });
            }
        }
    }
}

}  // namespace game::FightScene
