/*
 * Builds a demo scene entirely in code: world sprites and particles around a canvas whose stacked
 * sections exercise images, fills, colour effects, masks and text. Build creates the camera and
 * the animator first, because BuildWorld and some section builders hand the animator weak
 * references to what should move. From then on the animator's Update computes the motion from game
 * time and replays bursts that have died out. The pictures painted here come from signed distances
 * in pixels, which Coverage turns into smooth edges. Build is reached through SceneManager, so
 * Register has to run before the scene is requested by name.
 */
#include "engine/platform/GalleryScene.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/PixelImageUtil.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tw {
namespace {

// The strings are drawn exactly as stored, so placeholders such as {0} stay visible while the
// colour markup is left to Text. The size is spelled out: an entry beyond 40 fails to compile, but
// removing one without lowering the number leaves an empty view at the end and a blank row in the
// gallery.
constexpr std::array<std::string_view, 40> kTexts{
    "{0} 秒超强加速时间",
    "车位收益(LV.{0})",
    "车位收益提升 {0}%",
    "提车折扣(LV.{0})",
    "所有车辆折扣 {0}%",
    "收益 x{0}%",
    "加速 x{0}%",
    "<color=#FFEC01FF>X{0}</color>倍收益{1}S",
    "<color=#FFEC01FF>X{0}</color>黄金宝箱",
    "<color=#FFEC01FF>X{0}</color>钻石",
    "车位已满",
    "无人机等级不可超过车辆等级",
    "当前暂无广告",
    "广告播放失败,无法获得奖励.请检查网络连接",
    "LV.",
    "{0}%加速",
    "{0}个车位",
    "{0}钻石",
    "{0}%离线收入",
    "还差{0}次视频哟~",
    "观看{0}个广告获得奖励",
    "已观看<color=#FFF000FF>{0}</color>次",
    "游戏内任意位置累计观看{0}次视频领取无敌奖励哟~",
    "日常任务",
    "成就",
    "奖励",
    "获得奖励",
    "确定",
    "前往领取",
    "提示",
    "第{0}关",
    "已完成{0}%",
    "完成",
    "解锁要求通过第<color=#FEAD00FF>{0}</color>关",
    "恭喜VIP等级提升",
    "完成第{0}关解锁",
    "距离赛",
    "总分:{0}",
    "里程:{0}",
    "超越全国{0}%的车手",
};

// ---- procedural art (the gallery must not depend on the game's art) ----

std::uint32_t Rgba(float r, float g, float b, float a) {
    return PackColor({r, g, b, a});
}

// The distance is in pixels and negative inside. The ramp is one pixel wide and centred on the
// edge: -0.5 gives 1, 0 gives 0.5, 0.25 gives 0.25 and 0.5 gives 0.
float Coverage(float signedDistance) {  // 1 inside, 0 outside, a pixel of smoothing
    return std::clamp(0.5f - signedDistance, 0.0f, 1.0f);
}

// Signed distance from a point to a rounded box centred on the origin. The box is shrunk by the
// radius to a sharp core, the distance to that core is measured, and the radius is taken off
// again. The radius must not exceed the smaller half size, or the core turns negative and the
// shape no longer fills its box.
float RoundedBoxDistance(float x, float y, float halfW, float halfH, float radius) {
    const float qx = std::fabs(x) - (halfW - radius), qy = std::fabs(y) - (halfH - radius);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    // The root covers points outside the core and the min term points inside it; one of the two is
    // always zero. With half sizes 47 and radius 22 the core reaches 25, so (47, 0) gives 22 + 0 -
    // 22 = 0, on the edge, and the centre gives 0 - 25 - 22 = -47.
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// A colour wheel: hue by angle, white towards the centre. Shows hue shifts and tints.
SpriteRef ColourWheel() {
    constexpr int size = 128;
    auto image = MakePixelImage(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Samples at pixel centres, with dy flipped so that angles run counter-clockwise with
            // y up. The size is even, so no sample lands exactly on the centre and atan2 never
            // sees (0, 0).
            const float dx = float(x) + 0.5f - size / 2.0f, dy = size / 2.0f - float(y) - 0.5f;
            const float r = std::sqrt(dx * dx + dy * dy);
            // atan2 yields -0.5 to 0.5 of a turn; adding 1 makes it positive before the whole part
            // is dropped. Straight down is -0.25, becomes 0.75, and gives h6 = 4.5.
            const float hue = (std::atan2(dy, dx) / (2 * Pi) + 1.0f);
            const float h6 = (hue - std::floor(hue)) * 6.0f;
            const float sat = std::clamp(r / (size / 2.0f), 0.0f, 1.0f);
            // Standard HSV conversion at full value: c is the strongest channel and xx the one
            // that ramps up or down within the sector. For h6 = 4.5, xx is half of c, so case 4
            // gives half red with full blue.
            const float c = sat, xx = c * (1 - std::fabs(std::fmod(h6, 2.0f) - 1));
            float rr = 0, gg = 0, bb = 0;
            switch (int(h6) % 6) {
                case 0:
                    rr = c, gg = xx;
                    break;
                case 1:
                    rr = xx, gg = c;
                    break;
                case 2:
                    gg = c, bb = xx;
                    break;
                case 3:
                    gg = xx, bb = c;
                    break;
                case 4:
                    rr = xx, bb = c;
                    break;
                default:
                    rr = c, bb = xx;
                    break;
            }
            // Lifts the three channels equally so the strongest always reaches 1. At the centre c
            // is near 0 and m near 1, which is what fades the wheel to white.
            const float m = 1 - c;
            // The disc has radius 62.5 in a half size of 64, so its smoothed edge ends before the
            // image border and is not cut off.
            image->pixels[std::size_t(y * size + x)] =
                Rgba(rr + m, gg + m, bb + m, Coverage(r - (size / 2.0f - 1.5f)));
        }
    }
    return MakeSprite(image, size, size, "Gallery/ColourWheel");
}

// A rounded panel with a darker rim; its border makes it a 9-slice sprite.
SpriteRef Panel() {
    constexpr int size = 96;
    auto image = MakePixelImage(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float px = float(x) + 0.5f - size / 2.0f, py = float(y) + 0.5f - size / 2.0f;
            // A half size of 47 in a 96-pixel image puts the outermost pixel centres at distance
            // 0.5 or more, where coverage is 0, so the panel has a transparent margin for its
            // smooth edge.
            const float d = RoundedBoxDistance(px, py, size / 2.0f - 1, size / 2.0f - 1, 22);
            const float rim = Coverage(-d - 6);  // inside the rim
            const float shade = 1.0f - 0.25f * (float(y) / size);
            const float r = math::Lerp(0.55f, 0.98f * shade, rim), g = math::Lerp(0.35f, 0.93f * shade, rim),
                        b = math::Lerp(0.15f, 0.82f * shade, rim);
            image->pixels[std::size_t(y * size + x)] = Rgba(r, g, b, Coverage(d));
        }
    }
    // SpriteRef points to a const sprite, so the cast is needed to set the border after creation.
    // A border of 32 encloses the rounded corner, which ends 23 pixels in (1 of margin plus a
    // radius of 22), so slicing does not stretch the curve. A larger radius needs a larger border.
    auto sprite = std::const_pointer_cast<Sprite>(MakeSprite(image, size, size, "Gallery/Panel"));
    sprite->Border = {32, 32, 32, 32};
    return sprite;
}

// A small car seen from the side: body, windows, wheels.
SpriteRef Car(Color body) {
    constexpr int w = 160, h = 96;
    auto image = MakePixelImage(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Flips the row index so the shapes below can be placed with y up: row 0 becomes 95.5
            // and the last row 0.5.
            const float px = float(x) + 0.5f, py = float(h - y) - 0.5f;  // y up
            Color c{0, 0, 0, 0};
            const float lower = RoundedBoxDistance(px - 80, py - 40, 76, 18, 12);
            const float cabin = RoundedBoxDistance(px - 78, py - 62, 40, 18, 14);
            const float window = RoundedBoxDistance(px - 78, py - 62, 32, 11, 8);
            const float wheel1 = std::hypot(px - 40, py - 22) - 16,
                        wheel2 = std::hypot(px - 120, py - 22) - 16;
            const float hub1 = std::hypot(px - 40, py - 22) - 6, hub2 = std::hypot(px - 120, py - 22) - 6;
            // Lays one opaque layer over what the pixel holds so far. Taking the larger alpha
            // means a later layer never makes an already covered pixel more transparent.
            auto over = [&](Color top, float coverage) {
                c = Color::Lerp(c, top, coverage);
                c.a = std::max(c.a, coverage);
            };
            // The smaller of two distances is the union of two shapes. Order matters, since later
            // layers cover earlier ones: windows go on the cabin, tyres over the lower body, and
            // hubs on the tyres.
            over(body, Coverage(std::min(lower, cabin)));
            over({0.7f, 0.9f, 1.0f, 1}, Coverage(window));
            over({0.1f, 0.1f, 0.12f, 1}, Coverage(std::min(wheel1, wheel2)));
            over({0.75f, 0.75f, 0.8f, 1}, Coverage(std::min(hub1, hub2)));
            image->pixels[std::size_t(y * w + x)] = PackColor(c);
        }
    }
    return MakeSprite(image, w, h, "Gallery/Car");
}

// ---- building blocks ----

// A UI element placed from its parent's top-left corner (x right, y down).
GameObject* Element(const std::string& name, Transform& parent, float x, float y, float w, float h) {
    GameObject* object = GameObject::Create(name, &parent);
    // Both anchors and the pivot sit at the parent's top-left corner, so resizing the parent does
    // not move the element. Anchored positions grow upwards, hence the negated y.
    object->AddComponent<RectTransform>()->Place({0, 1}, {0, 1}, {0, 1}, {x, -y}, {w, h});
    return object;
}

// Callers pass a null sprite where they want a plain coloured rectangle, and use the returned
// component to set type, fill or effects afterwards.
Image* AddImage(GameObject* object, SpriteRef sprite, Color color = {1, 1, 1, 1}) {
    auto* image = object->AddComponent<Image>();
    image->Sprite = std::move(sprite);
    image->Color = color;
    return image;
}

Text* AddText(GameObject* object, std::string content, int size, TextAnchor alignment,
              Color color = {1, 1, 1, 1}) {
    auto* text = object->AddComponent<Text>();
    text->Content = std::move(content);
    text->FontSize = size;
    text->Alignment = alignment;
    text->Color = color;
    return text;
}

Text* Label(Transform& parent, std::string content, float x, float y, float w, float h, int size = 26) {
    Text* text = AddText(Element("Label", parent, x, y, w, h), std::move(content), size,
                         TextAnchor::MiddleLeft, {0.85f, 0.9f, 1.0f, 1});
    text->Shadow = true;
    return text;
}

// Assumes 100 canvas pixels per world unit and a camera centred on the origin that sees 9.6 units
// up and down. Canvas point (540, 960) maps to (0, 0) and (900, 800) to (3.6, 1.6). It has to
// change together with the OrthographicSize set in Build.
Vector3 CanvasToWorld(float x, float y) {  // canvas pixels from the top-left, at the reference size
    return {x / 100.0f - 5.4f, 9.6f - y / 100.0f, 0};
}

// Keeps the gallery moving so a window shows live drawing, not a still picture.
class GalleryAnimator : public Component {
public:
    // The references are weak because the objects belong to the scene and may go away before the
    // animator does. Each use checks Get() first, so a target that is gone or was never set is
    // simply skipped.
    std::vector<WeakRef<GameObject>> spinners;
    WeakRef<GameObject> movingCar;
    WeakRef<Image> radial;
    WeakRef<RectTransform> scrollContent;
    WeakRef<ParticleEffect> explosion, sparkle, ring, touch;

    // Where the pointer goes down a ring bursts, which shows that input lands where
    // the player touched.
    void ShowTouch() {
        ParticleEffect* effect = touch.Get();
        const Camera* camera = Camera::Main();
        if (!effect || !camera || !Input::PointerPressedThisFrame()) {
            return;
        }
        const Vector2 screen = Input::PointerPosition();
        // The effect is moved before it plays, so the burst starts under the pointer and not at
        // the previous touch.
        effect->GetTransform().SetPosition(camera->ScreenToWorldPoint({screen.x, screen.y, 0}));
        effect->Play();
        Log::Info("gallery: pointer down at ({:.0f}, {:.0f}) screen pixels", screen.x, screen.y);
    }
    void OnApplicationPause(bool paused) override {
        Log::Info("gallery: application {}", paused ? "paused" : "resumed");
    }
    void OnApplicationFocus(bool focused) override {
        Log::Info("gallery: focus {}", focused ? "gained" : "lost");
    }
    void OnApplicationQuit() override { Log::Info("gallery: quit"); }

    // Positions and amounts are computed from the absolute game time, not added up per frame, so
    // the motion does not depend on the frame rate and does not drift.
    void Update() override {
        ShowTouch();
        const auto t = float(Time::GameTime());
        for (auto& spinner : spinners) {
            if (GameObject* object = spinner.Get()) {
                object->GetTransform().SetLocalRotationZ(t * 20.0f);
            }
        }
        if (GameObject* car = movingCar.Get()) {
            // Runs from -6.5 to 6.5 at 2 units a second and wraps every 6.5 seconds; at t = 4 the
            // car is at 1.5. The view is 5.4 units to each side at the reference size, so the jump
            // back happens with the car's centre 1.1 units past the edge.
            const float x = std::fmod(t * 2.0f, 13.0f) - 6.5f;
            car->GetTransform().SetPosition({x, 0.6f, 0});
        }
        if (Image* image = radial.Get()) {
            // The sine is scaled to swing between exactly 0 and 1, the full range from empty to
            // complete.
            image->FillAmount = 0.5f + 0.5f * std::sin(t * 1.5f);
        }
        if (RectTransform* content = scrollContent.Get()) {
            // Scrolls between 10 and 230. The content is 512 tall and the viewport 170, so even at
            // 230 there are 282 pixels left below the top edge and no gap shows.
            content->SetAnchoredPosition({0, 120.0f + 110.0f * std::sin(t * 0.8f)});
        }
        // Replays one-shot effects once their last particles are gone. The touch ring is left out
        // on purpose: in this list it would burst without a press.
        for (auto* effect : {explosion.Get(), sparkle.Get(), ring.Get()}) {
            if (effect && !effect->IsAlive()) {
                effect->Play();
            }
        }
    }
};

void BuildWorld(GalleryAnimator& animator) {
    // Under the UI: big, slowly turning colour wheels.
    const SpriteRef wheel = ColourWheel();
    // The three discs share one sprite. They stand at x = -3.2, 0 and 3.2, with the middle one
    // raised from -1.2 to 0.6 by the i % 2 term.
    for (int i = 0; i < 3; ++i) {
        GameObject* disc = GameObject::Create("WorldWheel");
        disc->GetTransform().SetPosition({-3.2f + 3.2f * float(i), -1.2f + 1.8f * float(i % 2), 0});
        disc->GetTransform().SetLocalScale({2.4f, 2.4f, 1});
        auto* sprite = disc->AddComponent<SpriteRenderer>();
        sprite->Sprite = wheel;
        sprite->Color = {1, 1, 1, 0.35f};
        sprite->SortingOrder = -10;
        animator.spinners.push_back(disc);
    }
    // Over the UI (sorting order above the canvas): a car driving across.
    GameObject* car = GameObject::Create("WorldCarOverUI");
    auto* carSprite = car->AddComponent<SpriteRenderer>();
    carSprite->Sprite = Car({0.2f, 0.5f, 0.95f, 1});
    carSprite->SortingOrder = 10;
    animator.movingCar = car;

    // Particle effects, also over the UI.
    auto effect = [&](const char* name, Vector3 position, void (*make)(ParticleEffect&, Color), Color color,
                      std::uint32_t seed) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform().SetPosition(position);
        auto* fx = object->AddComponent<ParticleEffect>();
        make(*fx, color);
        fx->Seed = seed;
        fx->SortingOrder = 20;
        return fx;
    };
    animator.explosion = effect("Explosion", CanvasToWorld(900, 800), ParticleEffect::MakeExplosion,
                                {1.0f, 0.6f, 0.15f, 1}, 7);
    animator.sparkle =
        effect("Sparkle", CanvasToWorld(960, 780), ParticleEffect::MakeSparkle, {1.0f, 0.95f, 0.5f, 1}, 11);
    animator.ring =
        effect("Ring", CanvasToWorld(840, 800), ParticleEffect::MakeRing, {0.6f, 0.9f, 1.0f, 1}, 3);
    // The result is dropped, so the animator never restarts the glow.
    effect("Glow", CanvasToWorld(620, 800), ParticleEffect::MakeGlow, {0.5f, 0.8f, 1.0f, 1}, 5);
    ParticleEffect* touch = effect("Touch", {0, 0, 0}, ParticleEffect::MakeRing, {1.0f, 1.0f, 0.6f, 1}, 9);
    // ShowTouch is what plays this ring. Left to start by itself, it would burst at the world
    // origin before anyone had pressed.
    touch->PlayOnEnable = false;
    touch->StartSize = {0.3f, 0.3f};
    animator.touch = touch;
}

// As in the other sections, top is the canvas y of the heading and the samples start 38 pixels
// below it.
void BuildImages(Transform& root, const SpriteRef& panel, const SpriteRef& car, float top) {
    Label(root, "Image: simple, preserve aspect, resource, missing, 9-sliced", 20, top, 1040, 32);
    const float y = top + 38;
    AddImage(Element("Simple", root, 20, y, 200, 120), car);
    // The faint square makes the unused space visible: a 160 by 96 car kept in proportion inside
    // 150 by 150 comes out at 150 by 90.
    GameObject* aspectBox = Element("AspectBox", root, 240, y, 150, 150);
    AddImage(aspectBox, nullptr, {1, 1, 1, 0.12f});
    AddImage(Element("PreserveAspect", aspectBox->GetTransform(), 0, 0, 150, 150), car)->PreserveAspect =
        true;
    Image* resource = AddImage(Element("ResourceCar", root, 410, y, 150, 100),
                               Resources::LoadSprite("UIAssets/Sprites/Cars/car_01"));
    resource->PreserveAspect = true;
    Label(root, "car_01", 410, y + 104, 150, 30, 20);
    AddImage(Element("Missing", root, 580, y, 70, 70), Resources::LoadSprite("Gallery/NotThere"));
    Label(root, "missing", 580, y + 74, 100, 30, 20);
    // Each entry is x, width and height. The panel's borders take 32 pixels on each side, so the
    // last box, 50 by 50, is smaller than two borders together and exercises that edge case.
    for (auto [x, w, h] : {std::array<float, 3>{690, 200, 150}, {910, 90, 150}, {1010, 50, 50}}) {
        Image* sliced = AddImage(Element("Sliced", root, x, y, w, h), panel);
        sliced->Type = Image::Type::Sliced;
    }
}

void BuildFills(Transform& root, const SpriteRef& wheel, GalleryAnimator& animator, float top) {
    Label(root, "Image: filled horizontal, vertical, radial 360 (origins, both directions)", 20, top, 1040,
          32);
    const float y = top + 38;
    // The word enum in the parameter is required: Image also has a field called FillMethod, which
    // hides the type of the same name. The backing is created before the fill, over the same
    // rectangle, so the unfilled part stays visible.
    auto bar = [&](float x, float barY, float w, float h, enum Image::FillMethod method, int origin,
                   float amount, Color color) {
        AddImage(Element("FillBack", root, x, barY, w, h), nullptr, {0, 0, 0, 0.35f});
        Image* fill = AddImage(Element("Fill", root, x, barY, w, h), nullptr, color);
        fill->Type = Image::Type::Filled;
        fill->FillMethod = method;
        fill->FillOrigin = origin;
        fill->FillAmount = amount;
        return fill;
    };
    bar(20, y, 260, 40, Image::FillMethod::Horizontal, 0, 0.3f, {0.3f, 0.85f, 0.3f, 1});
    bar(20, y + 55, 260, 40, Image::FillMethod::Horizontal, 1, 0.7f, {0.95f, 0.75f, 0.2f, 1});
    bar(20, y + 110, 260, 40, Image::FillMethod::Horizontal, 0, 1.0f, {0.4f, 0.6f, 1.0f, 1});
    bar(300, y, 50, 150, Image::FillMethod::Vertical, 0, 0.5f, {0.9f, 0.35f, 0.35f, 1});
    bar(365, y, 50, 150, Image::FillMethod::Vertical, 1, 0.25f, {0.7f, 0.4f, 0.95f, 1});
    struct Radial {
        int origin;
        float amount;
        bool clockwise;
    };
    // Uses each of the four origins once and alternates the direction. The amounts are 45, 135,
    // 225 and 324 degrees, so no cut falls on a horizontal or vertical line, where a wrong origin
    // or direction would be harder to spot.
    const Radial radials[] = {{0, 0.125f, true}, {1, 0.375f, false}, {2, 0.625f, true}, {3, 0.9f, false}};
    float x = 435;
    for (const Radial& r : radials) {
        AddImage(Element("RadialBack", root, x, y, 110, 110), wheel, {1, 1, 1, 0.15f});
        Image* fill = AddImage(Element("Radial", root, x, y, 110, 110), wheel);
        fill->Type = Image::Type::Filled;
        fill->FillMethod = Image::FillMethod::Radial360;
        fill->FillOrigin = r.origin;
        fill->FillAmount = r.amount;
        fill->FillClockwise = r.clockwise;
        x += 120;
    }
    // The 0.5 is only a starting value; Update overwrites the amount every frame through the
    // reference stored below.
    Image* live = bar(955, y, 110, 110, Image::FillMethod::Radial360, 2, 0.5f, {1.0f, 0.85f, 0.3f, 1});
    animator.radial = live;
    Label(root, "origin 0/1/2/3, cw/ccw, live", 435, y + 115, 620, 30, 20);
}

void BuildEffects(Transform& root, const SpriteRef& wheel, float top) {
    Label(root, "Effects: none, hue +0.25, hue +0.5, hue -0.1, grey, black, white, additive, tint colour", 20,
          top, 1040, 36, 24);
    const float y = top + 38;
    struct Sample {
        const char* name;
        DrawEffects effects;
        Color color;
    };
    // The first and last samples have no effects at all. The last one is tinted through the
    // image's own colour, which allows a comparison with the effect-based tints.
    const Sample samples[] = {
        {"none", {}, {1, 1, 1, 1}},
        {"hue.25", {0.25f, TintMode::None, false}, {1, 1, 1, 1}},
        {"hue.5", {0.5f, TintMode::None, false}, {1, 1, 1, 1}},
        {"hue-.1", {-0.1f, TintMode::None, false}, {1, 1, 1, 1}},
        {"grey", {0, TintMode::Grey, false}, {1, 1, 1, 1}},
        {"black", {0, TintMode::Black, false}, {1, 1, 1, 1}},
        {"white", {0, TintMode::White, false}, {1, 1, 1, 1}},
        {"additive", {0, TintMode::None, true}, {1, 1, 1, 0.8f}},
        {"colour", {}, {1.0f, 0.5f, 0.5f, 1}},
    };
    float x = 20;
    for (const Sample& sample : samples) {
        Image* image = AddImage(Element(sample.name, root, x, y, 105, 105), wheel, sample.color);
        image->Effects = sample.effects;
        Label(root, sample.name, x, y + 106, 110, 28, 19);
        // Nine samples at a step of 116 end at 20 + 8 × 116 + 105 = 1053, just inside the
        // 1080-pixel width. A tenth would run off the canvas.
        x += 116;
    }
}

void BuildGroupAndMask(Transform& root, const SpriteRef& panel, const SpriteRef& car,
                       GalleryAnimator& animator, float top) {
    Label(root, "CanvasGroup alpha 0.5", 20, top, 500, 32);
    Label(root, "RectMask2D scroll area (nested mask)", 420, top, 640, 32);
    const float y = top + 38;

    GameObject* group = Element("HalfAlphaGroup", root, 20, y, 380, 170);
    group->AddComponent<CanvasGroup>()->Alpha = 0.5f;
    // The panel sits on the same object as the CanvasGroup, so the one alpha covers the background
    // as well as the car and text below it.
    AddImage(group, panel)->Type = Image::Type::Sliced;
    AddImage(Element("Car", group->GetTransform(), 24, 37, 160, 96), car);
    Text* inside = AddText(Element("Text", group->GetTransform(), 200, 10, 160, 150), "半透明\nα = 0.5", 34,
                           TextAnchor::MiddleCenter, {0.2f, 0.1f, 0.05f, 1});
    inside->Bold = true;

    GameObject* viewport = Element("ScrollViewport", root, 420, y, 360, 170);
    AddImage(viewport, nullptr, {0.05f, 0.07f, 0.12f, 0.85f});
    viewport->AddComponent<RectMask2D>();
    GameObject* content = GameObject::Create("Content", &viewport->GetTransform());
    auto* contentRect = content->AddComponent<RectTransform>();
    // Stretches across the viewport's width and hangs from its top edge, so a positive anchored y
    // scrolls the rows upwards. The height is the row count times the 64-pixel pitch; the last row
    // ends at 8 + 7 × 64 + 56 = 512, exactly the bottom. A different row count must be changed
    // here, in the loop and in the hue step, and the scroll range in Update checked against it.
    contentRect->Place({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 8 * 64});
    animator.scrollContent = contentRect;
    for (int i = 0; i < 8; ++i) {
        GameObject* row = Element("Row", content->GetTransform(), 8, 8 + float(i) * 64, 344, 56);
        const float hue = float(i) / 8.0f;
        Image* back = AddImage(row, panel, {1, 1, 1, 1});
        back->Type = Image::Type::Sliced;
        back->Effects.HueShift = hue;
        AddText(Element("Text", row->GetTransform(), 16, 0, 320, 56),
                "第" + std::to_string(i + 1) + "关  Row " + std::to_string(i + 1), 28, TextAnchor::MiddleLeft,
                {0.15f, 0.1f, 0.05f, 1});
    }
    // A second mask inside the first: what shows is the overlap of both.
    GameObject* inner = Element("InnerMask", root, 800, y, 260, 170);
    AddImage(inner, nullptr, {0.2f, 0.1f, 0.25f, 0.85f});
    inner->AddComponent<RectMask2D>();
    // Starts at (40, 30) and is 260 wide inside a 260-wide parent, so it sticks out by 40 on the
    // right. The visible overlap is 220 by 110, and the wheel image is large enough to fill it
    // completely, leaving the clip edges easy to see.
    GameObject* innerChild = Element("Nested", inner->GetTransform(), 40, 30, 260, 110);
    innerChild->AddComponent<RectMask2D>();
    AddImage(Element("Big", innerChild->GetTransform(), -80, -60, 420, 260), ColourWheel());
}

void BuildTexts(Transform& root, float top) {
    Label(root, "Text: nine alignments, outline, shadow, <color> markup, wrapping, best fit", 20, top, 1040,
          32);
    const float y = top + 38;
    const char* names[] = {"左上 UpperLeft",
                           "中上 UpperCenter",
                           "右上 UpperRight",
                           "左中 MiddleLeft",
                           "<color=#FFD700FF>正中</color> Middle<color=#FF6060FF>Center</color>",
                           "右中 MiddleRight",
                           "左下 LowerLeft",
                           "中下 LowerCenter",
                           "右下 LowerRight"};
    // The index is the grid cell and the TextAnchor value at once, so names must stay in the
    // enum's order, row by row from upper left. Index 5 lands in column 2, row 1, as MiddleRight.
    // Even cells get an outline and odd ones a shadow.
    for (int i = 0; i < 9; ++i) {
        const float x = 20 + float(i % 3) * 350, boxY = y + float(i / 3) * 72;
        GameObject* box = Element("TextBox", root, x, boxY, 340, 66);
        AddImage(box, nullptr, {1, 1, 1, 0.1f});
        Text* text =
            AddText(Element("Text", box->GetTransform(), 0, 0, 340, 66), names[i], 28, TextAnchor(i));
        text->Outline = i % 2 == 0;
        text->Shadow = i % 2 == 1;
        text->OutlineColor = {0.1f, 0.2f, 0.5f, 1};
    }
    const float y2 = y + 3 * 72 + 4;
    GameObject* wrapBox = Element("WrapBox", root, 20, y2, 520, 100);
    AddImage(wrapBox, nullptr, {1, 1, 1, 0.1f});
    AddText(Element("Text", wrapBox->GetTransform(), 8, 2, 504, 96),
            "Wrapping: Latin words break at spaces, 中文可以在任意两个字之间换行，标点不在行首。", 24,
            TextAnchor::UpperLeft, {0.95f, 0.95f, 0.85f, 1})
        ->LineSpacing = 1.1f;
    GameObject* fitBox = Element("FitBox", root, 560, y2, 500, 100);
    AddImage(fitBox, nullptr, {1, 1, 1, 0.1f});
    // With BestFit on, 48 is the largest size tried and MinFontSize the floor.
    Text* fit = AddText(
        Element("Text", fitBox->GetTransform(), 8, 2, 484, 96),
        "Best fit shrinks this long text until it fits its box: 游戏内任意位置累计观看视频领取无敌奖励哟~ "
        "<color=#80FF80FF>(markup kept)</color>",
        48, TextAnchor::MiddleCenter);
    fit->BestFit = true;
    fit->MinFontSize = 14;
    fit->Bold = true;
}

void BuildChineseTexts(Transform& root, float top) {
    Label(root, "游戏文本 (every Chinese text of the game, font size 25)", 20, top, 1040, 32);
    const float y = top + 38;
    // Rounds up, so an odd count puts the extra string in the left column. With 40 strings that is
    // 20 per column; index 27 goes to column 1, row 7, at x = 545 and 210 pixels down. The integer
    // division has to happen before the cast to float.
    const std::size_t perColumn = (kTexts.size() + 1) / 2;
    for (std::size_t i = 0; i < kTexts.size(); ++i) {
        const float x = 20 + float(i / perColumn) * 525, rowY = y + float(i % perColumn) * 30;
        Text* text = AddText(Element("GameText", root, x, rowY, 515, 30), std::string(kTexts[i]), 25,
                             TextAnchor::MiddleLeft, {1, 1, 1, 1});
        // Without wrapping, a long string has to shrink to stay on its single 30-pixel row, down
        // to size 14, and cannot spill into the row below.
        text->Wrap = false;
        text->BestFit = true;
        text->MinFontSize = 14;
    }
}

}  // namespace

// The span refers to a constant with static storage, so it stays valid for the whole run and
// callers need not copy it.
std::span<const std::string_view> GalleryScene::ChineseTexts() {
    return kTexts;
}

void GalleryScene::Register() {
    SceneManager::Register(std::string(Name), &GalleryScene::Build);
}

void GalleryScene::Build() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->Tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<Camera>();
    // Half the view height in world units: 960 canvas pixels at 100 per unit. CanvasToWorld relies
    // on this value to line particles up with the canvas.
    camera->OrthographicSize = 9.6f;
    camera->BackgroundColor = {0.1f, 0.12f, 0.2f, 1};

    GameObject* animatorObject = GameObject::Create("GalleryAnimator");
    // Must exist before the builders run, since they write their references straight into it.
    auto* animator = animatorObject->AddComponent<GalleryAnimator>();
    BuildWorld(*animator);

    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<RectTransform>();
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->MatchWidthOrHeight = 0;  // keep the width; taller phones get more room at the bottom
    Transform& root = canvasObject->GetTransform();

    const SpriteRef panel = Panel(), car = Car({0.9f, 0.25f, 0.2f, 1}), wheel = ColourWheel();
    Text* title = AddText(Element("Title", root, 20, 16, 960, 72), "Tidewell 前端画廊 · Gallery", 50,
                          TextAnchor::MiddleCenter, {1.0f, 0.92f, 0.4f, 1});
    title->Outline = true;
    title->Bold = true;
    AddImage(Element("Marker", root, MarkerRect.x, MarkerRect.y, MarkerRect.width, MarkerRect.height),
             nullptr, MarkerColor);

    // The section tops are set by hand and leave little slack: the texts start at 912 and end at
    // 912 + 38 + 220 + 100 = 1270, two pixels above the next heading. Making a section taller
    // means moving the ones below it, and the last one already ends at 1910 of the 1920 reference
    // height.
    BuildImages(root, panel, car, 92);
    BuildFills(root, wheel, *animator, 306);
    BuildEffects(root, wheel, 516);
    BuildGroupAndMask(root, panel, car, *animator, 694);
    BuildTexts(root, 912);
    BuildChineseTexts(root, 1272);
}

}  // namespace tw
