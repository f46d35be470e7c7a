#pragma once

#include "platform/base/event.h"
#include "platform/render/renderer.h"

/// Throws out small squares that face the camera, fly, change colour and die. They live in the object's own space,
/// and are drawn through `Material::Default` unless it is given another.
///
/// A `Vector2` setting is a range, from which each particle draws its own value. `withChildren` also reaches the
/// systems of the active descendants.
class ParticleSystem final : public Renderer
{
public:
    static void Describe(Registry& types);

    /// No system holds more, whatever `maxParticles` says.
    static constexpr int MostParticles = 10'000;

    ParticleSystem();

    /// Goes on after a pause; begins anew when it has ceased to emit.
    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);

    /// Ceases to emit. The particles that are out live on.
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);

    /// Moves on by hand and leaves it paused. `restart` first clears it and begins anew.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);

    /// A system that does not loop stops by itself when its last particle dies.
    bool IsPlaying() const { return status == Status::Playing; }
    bool IsPaused() const { return status == Status::Paused; }
    bool IsStopped() const { return status == Status::Stopped; }

    /// Seconds since it began.
    float Time() const { return static_cast<float>(time); }
    int ParticleCount() const { return static_cast<int>(particles.size()); }

    void Submit(const Camera& camera, std::vector<DrawCall>& draws) override;
    Bounds LocalBounds() const override;

    bool playOnEnable = true;
    bool loops = true;
    float duration = 1; ///< Of one round of emission, in seconds.
    float rate = 10;    ///< Particles a second.
    int burst = 0;      ///< Particles at the start of each round.
    int maxParticles = 1000;

    Vector2 lifetime{1}, speed{1}, size{0.1f};
    float radius = 0;  ///< Of the disc in the x-y plane on which particles are born.
    float spread = 25; ///< Degrees to either side of +y, in that plane; 180 is all round.
    Vector3 gravity;
    Color startColor = Color::White, endColor = Color::White;
    Ref<Texture> texture; ///< Stands in for the material's.

private:
    enum class Status
    {
        Stopped,
        Playing,
        Paused,
    };

    struct Particle
    {
        Vector3 origin, velocity;
        float age, lifetime, size;
    };

    void OnEnable() override;
    void OnDisable() override;

    std::vector<Ref<ParticleSystem>> Family(bool withChildren);
    void Begin();
    void Advance(float seconds);
    void EmitBetween(double from, double to, double now);
    void Emit(double age);
    int Room() const;
    Vector3 PositionOf(const Particle& particle) const;

    Status status = Status::Stopped;
    bool emitting = false;
    double time = 0;
    std::vector<Particle> particles; ///< Oldest first.
    Ref<Mesh> mesh;
    Subscription turn;
};
