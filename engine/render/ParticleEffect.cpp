/*
 * Steps a list of particles through time and draws them as one batch of textured quads. Play
 * resets the clock, the random generator and the burst cursor, then runs a zero-length step. After
 * that each Update calls Simulate, which ages and moves the living, removes the expired and adds
 * new ones through Emit. Draw reads the same list without changing it. The Make functions fill in
 * settings but start nothing, so Play has to follow for their bursts to run.
 */
#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ImageMesh.h"
#include "engine/render/PixelImageUtil.h"

namespace tw {
namespace {

// Procedural particle shapes, white with coverage in alpha, made once.
std::shared_ptr<const PixelImage> MakeShape(bool ring) {
    // Distance r is 0 at the image centre and 1 at the middle of each edge. The ring is opaque at
    // 0.82 and fades out 0.14 to either side, so it spans 0.68 to 0.96 and the border doesn't cut
    // it. The dot fades along a smooth curve: at r 0.25 the linear 0.75 becomes 0.75 * 0.75 * 1.5
    // = 0.84.
    constexpr int size = 64;
    auto image = MakePixelImage(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (float(x) + 0.5f) / size * 2 - 1, dy = (float(y) + 0.5f) / size * 2 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            float alpha;
            if (ring) {
                alpha = std::clamp(1.0f - std::fabs(r - 0.82f) / 0.14f, 0.0f, 1.0f);
            } else {
                alpha = std::clamp(1.0f - r, 0.0f, 1.0f);
                alpha = alpha * alpha * (3 - 2 * alpha);
            }
            image->pixels[std::size_t(y * size + x)] = 0xFFFFFF00u | std::uint32_t(alpha * 255.0f + 0.5f);
        }
    }
    return image;
}
const PixelImage& DotImage() {
    static const auto image = MakeShape(false);
    return *image;
}
const PixelImage& RingImage() {
    static const auto image = MakeShape(true);
    return *image;
}

}  // namespace

// Draws from the shared generator even when both ends of the range are equal, so adding, removing
// or reordering calls changes how a given Seed plays out.
float ParticleEffect::Random(Vector2 range) {
    std::uniform_real_distribution<float> distribution(0.0f, 1.0f);
    return math::Lerp(range.x, range.y, distribution(random_));
}

void ParticleEffect::OnEnable() {
    WorldDrawable::OnEnable();
    if (PlayOnEnable) {
        Play();
    }
}

void ParticleEffect::Play() {
    random_.seed(Seed);
    particles_.clear();
    time_ = 0;
    emitDebt_ = 0;
    nextBurst_ = 0;
    emitting_ = true;
    // nextBurst_ walks forward and stops at the first burst still to come, so the list must be in
    // time order.
    std::sort(Bursts.begin(), Bursts.end(), [](const Burst& a, const Burst& b) { return a.Time < b.Time; });
    Simulate(0);  // bursts at time 0 appear at once
}

void ParticleEffect::Stop(bool clear) {
    emitting_ = false;
    if (clear) {
        particles_.clear();
    }
}

// Particles above MaxParticles are dropped, not postponed. World-space ones take the object's
// position at birth and stay behind when it moves; the others get its transform in Draw.
void ParticleEffect::Emit(int count) {
    const Vector2 origin = WorldSpace ? GetTransform().Position().XY() : Vector2{};
    for (int i = 0; i < count && int(particles_.size()) < MaxParticles; ++i) {
        Particle p;
        const float angle = (DirectionDegrees + Random({-0.5f, 0.5f}) * SpreadDegrees) * Deg2Rad;
        Vector2 direction{std::cos(angle), std::sin(angle)};
        Vector2 offset{};
        if (Shape != EmitShape::Point && Radius > 0) {
            const float around = Random({0, 2 * Pi});
            // The square root spreads points evenly over the disc: a quarter of the area lies
            // within half the radius, and a draw of 0.25 gives just that half.
            const float distance = Shape == EmitShape::Edge ? Radius : Radius * std::sqrt(Random({0, 1}));
            offset = {std::cos(around) * distance, std::sin(around) * distance};
            if (RadialDirection) {
                direction = {std::cos(around), std::sin(around)};
            }
        }
        p.position = origin + offset;
        p.velocity = direction * Random(Speed);
        // The lower limit keeps Draw from dividing age by zero.
        p.lifetime = std::max(0.01f, Random(Lifetime));
        p.size = Random(StartSize);
        p.rotation = Random(StartRotation);
        p.spin = Random(AngularVelocity);
        particles_.push_back(p);
    }
}

void ParticleEffect::Simulate(float dt) {
    dt = std::max(0.0f, dt);
    // Age and move what is alive first, so particles born this step start fresh.
    const float dragFactor = Drag > 0 ? std::max(0.0f, 1.0f - Drag * dt) : 1.0f;
    // Velocity changes before position uses it. With Drag 3 and a step of 0.1 s, 0.7 of the speed
    // is kept; a very long step stops the particle instead of reversing it.
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + Gravity * dt) * dragFactor;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    // Removing the dead before emission makes room under MaxParticles for this step's births.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        const float cycleEnd = std::max(Duration, 1e-3f);
        float remaining = dt;
        // A step may cross the end of a looping cycle: finish it, then start the next.
        for (int guard = 0; guard < 64; ++guard) {
            // With Duration 1, time_ at 0.9 and a step of 0.3, the first pass uses 0.1 to end the
            // cycle and the second puts 0.2 into the next. Time left after 64 passes is discarded,
            // which bounds the work for very short cycles.
            const float step = std::min(remaining, cycleEnd - time_);
            time_ += step;
            remaining -= step;
            // Burst times count from the start of the cycle; one later than cycleEnd is not
            // reached.
            for (; nextBurst_ < Bursts.size() && Bursts[nextBurst_].Time <= time_ + 1e-6f; ++nextBurst_) {
                Emit(Bursts[nextBurst_].Count);
            }
            // The fraction is carried over, also into the next cycle: at 12 per second and 60
            // steps a second, 0.2 is added per step, about one particle in five steps.
            emitDebt_ += RatePerSecond * step;
            const int due = int(emitDebt_);
            emitDebt_ -= float(due);
            Emit(due);
            if (time_ < cycleEnd - 1e-6f) {
                break;
            }
            if (!Loop) {
                emitting_ = false;
                break;
            }
            time_ = 0;
            nextBurst_ = 0;
            if (remaining <= 0) {
                break;
            }
        }
    }
    if (DestroyWhenDone && !IsAlive()) {
        Object::Destroy(&GetGameObject());
    }
}

void ParticleEffect::Update() {
    Simulate(UseUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void ParticleEffect::Draw(WorldDrawContext& context) {
    if (particles_.empty()) {
        return;
    }
    // Look::Sprite without a sprite image falls back to the dot.
    const PixelImage* image = &DotImage();
    Rect uvRect{0, 0, 1, 1};
    if (ParticleLook == Look::Ring) {
        image = &RingImage();
    } else if (ParticleLook == Look::Sprite && Sprite && Sprite->Image) {
        image = Sprite->Image.get();
        const Rect& t = Sprite->TextureRect;
        uvRect = {t.x / float(image->width), t.y / float(image->height), t.width / float(image->width),
                  t.height / float(image->height)};
    }
    const Matrix2D toScreen =
        WorldSpace ? context.screenFromWorld : context.screenFromWorld * GetTransform().LocalToWorld();
    vertices_.clear();
    indices_.clear();
    for (const Particle& p : particles_) {
        const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        const Color color = Color::Lerp(StartColor, EndColor, life);
        const float size = p.size * math::Lerp(SizeAtStart, SizeAtEnd, life);
        if (color.a <= 0.002f || size <= 0) {
            continue;
        }
        Vector2 axisX, axisY;  // half extents along the particle's own axes
        // A spark lies along its velocity and shortens as it slows, down to its own size. Size
        // 0.12, speed 7 and stretch 0.08 give a half length of 0.28 and a half width of 0.03.
        if (ParticleLook == Look::Spark) {
            const float speed = p.velocity.Length();
            const Vector2 along = speed > 1e-4f ? p.velocity / speed : Vector2{1, 0};
            axisX = along * std::max(size * 0.5f, speed * SparkStretch * 0.5f);
            axisY = Vector2{-along.y, along.x} * (size * 0.25f);
        } else {
            const float angle = p.rotation * Deg2Rad;
            axisX = Vector2{std::cos(angle), std::sin(angle)} * (size * 0.5f);
            axisY = Vector2{-axisX.y, axisX.x};
        }
        const int base = int(vertices_.size());
        // The corner order is the one kQuadIndices expects. v runs down the texture, so the lower
        // corners take the larger v.
        const Vector2 corners[4] = {p.position - axisX - axisY, p.position - axisX + axisY,
                                    p.position + axisX + axisY, p.position + axisX - axisY};
        const Vector2 uvs[4] = {{uvRect.x, uvRect.y + uvRect.height},
                                {uvRect.x, uvRect.y},
                                {uvRect.x + uvRect.width, uvRect.y},
                                {uvRect.x + uvRect.width, uvRect.y + uvRect.height}};
        for (int k = 0; k < 4; ++k) {
            vertices_.push_back({toScreen.MultiplyPoint(corners[k]), uvs[k], color});
        }
        for (int index : kQuadIndices) {
            indices_.push_back(base + index);
        }
    }
    DrawEffects effects;
    effects.Additive = Additive;
    context.renderer.DrawTriangles(image, vertices_, indices_, effects);
}

// RadialDirection is left as it was; its default of true sends the particles outward. The end
// colour keeps red but cuts green and blue, so the blast reddens as it fades.
void ParticleEffect::MakeExplosion(ParticleEffect& e, Color color) {
    e.Duration = 0.6f;
    e.Loop = false;
    e.RatePerSecond = 0;
    e.Bursts = {{0, 40}};
    e.Shape = EmitShape::Circle;
    e.Radius = 0.1f;
    e.Lifetime = {0.35f, 0.7f};
    e.Speed = {2, 6};
    e.StartSize = {0.25f, 0.5f};
    e.StartColor = color;
    e.EndColor = Color{color.r, color.g * 0.3f, color.b * 0.2f, 0};
    e.SizeAtStart = 1;
    e.SizeAtEnd = 0.3f;
    e.Drag = 3;
    e.ParticleLook = Look::Dot;
    e.Additive = true;
}

void ParticleEffect::MakeSparkle(ParticleEffect& e, Color color) {
    e.Duration = 0.5f;
    e.Loop = false;
    e.RatePerSecond = 0;
    e.Bursts = {{0, 24}};
    e.Shape = EmitShape::Point;
    e.Lifetime = {0.3f, 0.6f};
    e.Speed = {3, 7};
    e.StartSize = {0.06f, 0.12f};
    e.StartColor = color;
    e.EndColor = color.WithAlpha(0);
    e.Drag = 4;
    e.Gravity = {0, -4};
    e.ParticleLook = Look::Spark;
    e.Additive = true;
}

// At 12 births per second and a mean life of 1.1 s, about 13 particles are alive at once, drifting
// up within 70 to 110 degrees.
void ParticleEffect::MakeGlow(ParticleEffect& e, Color color) {
    e.Duration = 1;
    e.Loop = true;
    e.RatePerSecond = 12;
    e.Bursts.clear();
    e.Shape = EmitShape::Circle;
    e.Radius = 0.4f;
    e.RadialDirection = false;
    e.DirectionDegrees = 90;
    e.SpreadDegrees = 40;
    e.Lifetime = {0.8f, 1.4f};
    e.Speed = {0.2f, 0.6f};
    e.StartSize = {0.3f, 0.6f};
    e.StartColor = color.WithAlpha(0.7f);
    e.EndColor = color.WithAlpha(0);
    e.SizeAtStart = 0.6f;
    e.SizeAtEnd = 1.4f;
    e.ParticleLook = Look::Dot;
    e.Additive = true;
}

void ParticleEffect::MakeRing(ParticleEffect& e, Color color) {
    e.Duration = 0.5f;
    e.Loop = false;
    e.RatePerSecond = 0;
    e.Bursts = {{0, 1}};
    e.Shape = EmitShape::Point;
    e.Lifetime = {0.5f, 0.5f};
    e.Speed = {0, 0};
    e.StartSize = {0.4f, 0.4f};
    e.StartColor = color;
    e.EndColor = color.WithAlpha(0);
    e.SizeAtStart = 1;
    e.SizeAtEnd = 4;
    e.ParticleLook = Look::Ring;
    e.Additive = true;
}

}  // namespace tw
