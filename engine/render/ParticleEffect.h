#pragma once
// Simple particle effects for explosions, sparkles and glows: bursts at set times, a
// steady (optionally looping) emitter, particles with a random lifetime, speed, size
// and spin, colour and size blended over their life, gravity and drag, drawn as soft
// dots, stretched sparks, expanding rings or a sprite, normally or additively.
//
// Randomness is seeded: Play() restarts the generator from Seed, so an effect plays
// the same way every time (and in every test). Simulation follows game time (or
// unscaled time) in Update; Simulate() steps it by hand.

#include <cstdint>
#include <random>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldDrawable.h"

namespace tw {

class ParticleEffect : public WorldDrawable {
public:
    enum class Look { Dot, Spark, Ring, Sprite };
    enum class EmitShape { Point, Circle, Edge };  // Circle: inside the radius; Edge: on it
    struct Burst {
        float Time = 0;  // seconds after Play
        int Count = 10;
    };

    // Emission.
    float Duration = 1;       // seconds of one cycle
    bool Loop = false;        // cycles repeat until Stop()
    float RatePerSecond = 0;  // steady emission while a cycle runs
    std::vector<Burst> Bursts;
    int MaxParticles = 300;
    bool PlayOnEnable = true;
    bool DestroyWhenDone = false;  // destroys the object once nothing is left
    bool UseUnscaledTime = false;
    std::uint32_t Seed = 1;

    // Where particles start and where they head.
    EmitShape Shape = EmitShape::Point;
    float Radius = 0;             // world units
    float DirectionDegrees = 90;  // centre of the emission arc (90 = up)
    float SpreadDegrees = 360;    // width of the arc
    bool RadialDirection = true;  // with a Circle/Edge shape: away from the centre

    // Start values, each a random value in [min, max].
    Vector2 Lifetime{0.5f, 1.0f};   // seconds
    Vector2 Speed{1, 3};            // units per second
    Vector2 StartSize{0.1f, 0.2f};  // units
    Vector2 StartRotation{0, 0};    // degrees
    Vector2 AngularVelocity{0, 0};  // degrees per second

    // Over life (0 at birth, 1 at death).
    Color StartColor{1, 1, 1, 1};
    Color EndColor{1, 1, 1, 0};
    float SizeAtStart = 1;  // multipliers of the start size
    float SizeAtEnd = 1;

    Vector2 Gravity{0, 0};  // units per second squared
    float Drag = 0;         // fraction of speed lost per second

    Look ParticleLook = Look::Dot;
    SpriteRef Sprite;            // for Look::Sprite
    float SparkStretch = 0.08f;  // spark length per unit of speed, in seconds
    bool Additive = true;
    bool WorldSpace = true;  // false: particles move with the object

    void Play();
    // Stops emitting; live particles finish their life (or vanish with `clear`).
    void Stop(bool clear = false);
    bool IsEmitting() const { return emitting_; }
    // Emitting or with particles left.
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    int ParticleCount() const { return int(particles_.size()); }
    void Simulate(float deltaSeconds);

    void OnEnable() override;
    void Update() override;
    void Draw(WorldDrawContext& context) override;

    // Ready-made looks the game uses.
    static void MakeExplosion(ParticleEffect& effect, Color color = {1.0f, 0.6f, 0.15f, 1});
    static void MakeSparkle(ParticleEffect& effect, Color color = {1.0f, 0.95f, 0.5f, 1});
    static void MakeGlow(ParticleEffect& effect, Color color = {0.5f, 0.8f, 1.0f, 1});
    static void MakeRing(ParticleEffect& effect, Color color = {1, 1, 1, 1});

private:
    struct Particle {
        Vector2 position, velocity;
        float age = 0, lifetime = 1, size = 0.1f, rotation = 0, spin = 0;
    };

    float Random(Vector2 range);
    void Emit(int count);

    std::vector<Particle> particles_;
    std::mt19937 random_;
    float time_ = 0;      // seconds into the current cycle
    float emitDebt_ = 0;  // fractional particles owed by the steady rate
    std::size_t nextBurst_ = 0;
    bool emitting_ = false;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace tw
