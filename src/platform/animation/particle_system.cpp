/*
 * Keeps a list of particles, ages them in Advance and turns them into one mesh of camera-facing
 * squares in Submit. A particle stores only its birth values and its age, and PositionOf works out
 * the place from these whenever it is drawn or measured. Status and `emitting` are separate: a
 * stopped system still advances while particles are out, and a playing one becomes Stopped once it
 * neither emits nor holds any. Scheduled frames and Simulate share the same Advance.
 */
#include "platform/animation/particle_system.h"

#include "platform/animation/animation_schedule.h"
#include "platform/base/random.h"
#include "platform/reflect/registry.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"

#include <algorithm>

namespace
{
float DrawFrom(Vector2 range)
{
    return Lerp(range.x, range.y, Random::Value());
}

/// Within `spread` degrees of +y.
Vector3 RandomDirection(float spread)
{
    const float angle = glm::radians(DrawFrom({-spread, spread}));
    return {std::sin(angle), std::cos(angle), 0};
}
} // namespace

void ParticleSystem::Describe(Registry& types)
{
    using P = ParticleSystem;
    types.Class<P, Renderer>("ParticleSystem")
        .Field("playOnEnable", &P::playOnEnable)
        .Field("loops", &P::loops)
        .Field("duration", &P::duration)
        .Field("rate", &P::rate)
        .Field("burst", &P::burst)
        .Field("maxParticles", &P::maxParticles)
        .Field("lifetime", &P::lifetime)
        .Field("speed", &P::speed)
        .Field("size", &P::size)
        .Field("radius", &P::radius)
        .Field("spread", &P::spread)
        .Field("gravity", &P::gravity)
        .Field("startColor", &P::startColor)
        .Field("endColor", &P::endColor)
        .Field("texture", &P::texture)
        .Property("isPlaying", &P::IsPlaying)
        .Property("isPaused", &P::IsPaused)
        .Property("isStopped", &P::IsStopped)
        .Property("time", &P::Time)
        .Property("particleCount", &P::ParticleCount)
        .Method("Play", &P::Play)
        .Defaults(true)
        .Method("Pause", &P::Pause)
        .Defaults(true)
        .Method("Stop", &P::Stop)
        .Defaults(true)
        .Method("Clear", &P::Clear)
        .Defaults(true)
        .Method("Simulate", &P::Simulate)
        .Defaults(true, true)
        .Internal("mesh", &P::mesh);
}

ParticleSystem::ParticleSystem()
{
    sharedMaterials = {Material::Default()};
}

void ParticleSystem::Play(bool withChildren)
{
    for (const Ref<ParticleSystem>& system : Family(withChildren))
    {
        // A paused system whose particles are still out goes on without Begin, even if it had
        // ceased to emit, so they finish their flight and no new round starts.
        const bool resumes = system->IsPaused() && !system->particles.empty();
        if (!system->emitting && !resumes)
            system->Begin();
        system->status = Status::Playing;
    }
}

void ParticleSystem::Pause(bool withChildren)
{
    for (const Ref<ParticleSystem>& system : Family(withChildren))
        if (system->IsPlaying())
            system->status = Status::Paused;
}

void ParticleSystem::Stop(bool withChildren)
{
    for (const Ref<ParticleSystem>& system : Family(withChildren))
    {
        system->status = Status::Stopped;
        system->emitting = false;
    }
}

void ParticleSystem::Clear(bool withChildren)
{
    for (const Ref<ParticleSystem>& system : Family(withChildren))
        system->particles.clear();
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart)
{
    for (const Ref<ParticleSystem>& system : Family(withChildren))
    {
        if (restart)
        {
            system->particles.clear();
            system->Begin();
        }
        system->Advance(seconds);
        // Set after Advance, which may itself have changed the status to Stopped.
        system->status = Status::Paused;
    }
}

void ParticleSystem::Submit(const Camera& camera, std::vector<DrawCall>& draws)
{
    if (particles.empty())
        return;

    // The draw matrix turns the mesh by the object's rotation, so the inverse is put in first and
    // the squares end up with the camera's rotation alone.
    const Quaternion facing = Inverse(GetTransform().Rotation()) * camera.GetTransform().Rotation();
    const Vector3 right = facing * Vector3(1, 0, 0), up = facing * Vector3(0, 1, 0);

    std::vector<Vertex> vertices;
    std::vector<int> triangles;
    vertices.reserve(particles.size() * 4);
    triangles.reserve(particles.size() * Mesh::QuadTriangles.size());
    for (const Particle& particle : particles)
    {
        const Vector3 center = PositionOf(particle);
        // One infinite or undefined corner would spoil the whole mesh, so such a particle is left
        // out. Indices therefore count from the vertices written so far, not from the particle's
        // place in the list.
        if (!IsFinite(glm::abs(center) + std::abs(particle.size)))
            continue;

        // Must come before the vertices are added, while their count is still the index of this
        // square's first corner: 0 for the first square, 4 for the second.
        for (const int corner : Mesh::QuadTriangles)
            triangles.push_back(static_cast<int>(vertices.size()) + corner);
        const Color color = Lerp(startColor, endColor, particle.age / particle.lifetime);
        for (const Vector2& uv : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)})
            vertices.push_back({center + (right * (uv.x - 0.5f) + up * (uv.y - 0.5f)) * particle.size, uv, color});
    }

    if (!mesh)
        mesh = New<Mesh>();
    mesh->Set(vertices, triangles);
    draws.push_back({.mesh = mesh,
                     .material = SharedMaterial(),
                     .matrix = GetTransform().LocalToWorld(),
                     .sortingOrder = sortingOrder,
                     .texture = texture});
}

Bounds ParticleSystem::LocalBounds() const
{
    Bounds bounds;
    for (const Particle& particle : particles)
        bounds.Encapsulate(Bounds{PositionOf(particle), Vector3(std::abs(particle.size))});
    return bounds;
}

void ParticleSystem::OnEnable()
{
    Renderer::OnEnable();
    // The callback holds a bare `this`, so `turn` must not outlast the enabled state; OnDisable
    // resets it.
    turn = State<AnimationSchedule>().Add([this](float seconds) {
        if (!IsPaused())
            Advance(seconds);
    });
    if (playOnEnable)
        Play(false);
}

void ParticleSystem::OnDisable()
{
    Renderer::OnDisable();
    turn = {};
    Stop(false);
    Clear(false);
}

std::vector<Ref<ParticleSystem>> ParticleSystem::Family(bool withChildren)
{
    if (withChildren)
        return Owner().GetComponentsInChildren<ParticleSystem>();
    return {this};
}

void ParticleSystem::Begin()
{
    emitting = true;
    time = 0;
}

void ParticleSystem::Advance(float seconds)
{
    // Written as a negation so that NaN is turned away along with zero and negative steps. A
    // playing system that has run empty still passes, because the last lines below have to mark it
    // Stopped.
    if (!(seconds > 0 && std::isfinite(seconds)) || (!emitting && particles.empty() && IsStopped()))
        return;

    // Ageing comes before emission, since new particles are born with their full age and would
    // otherwise count this step twice.
    for (Particle& particle : particles)
        particle.age += seconds;
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });

    const double before = std::exchange(time, time + seconds);
    if (emitting)
    {
        emitting = loops || time < duration;
        // In the step that ends a single round, emission stops at `duration` but ages run to the
        // present: with duration 1 and a step from 0.95 to 1.05, a particle born at 1 starts with
        // age 0.05.
        EmitBetween(before, emitting ? time : duration, time);
    }
    if (!emitting && particles.empty())
        status = Status::Stopped;
}

// Each particle is born with the age it has by now, so one long step ends where many short ones would.
void ParticleSystem::EmitBetween(double from, double to, double now)
{
    // The start of the latest round that began before `to`. With duration 2, a step from 3.9 to
    // 4.1 gives 4 and a burst of age 0.1. A step that ends at exactly 4 gives 2 and no burst; the
    // next one, from 4, sends it, so no burst comes twice.
    const double roundStart = loops && duration > 0 ? (std::ceil(to / duration) - 1) * duration : 0;
    if (roundStart >= from)
        for (int count = std::min(burst, Room()); count > 0; --count)
            Emit(now - roundStart);

    if (!(rate > 0))
        return;
    // Particle n is due at n / rate. At rate 10 a step from 0.25 to 0.45 emits numbers 3 and 4,
    // with ages 0.15 and 0.05. The older comes first, and when room is short only the newest are
    // made.
    const double newest = std::floor(to * rate);
    for (int count = std::min(SaturateToInt(newest - std::floor(from * rate)), Room()); count > 0; --count)
        Emit(now - (newest - (count - 1)) / rate);
}

void ParticleSystem::Emit(double age)
{
    const float life = DrawFrom(lifetime);
    // A particle that would already be dead is dropped, which also keeps the lifetime above zero
    // for the division in Submit. The square root spreads births evenly over the disc: a draw of
    // 0.5 lands at 0.71 of the radius, which encloses half the area.
    if (life > 0 && age < life)
        particles.push_back({.origin = RandomDirection(180) * (radius * std::sqrt(Random::Value())),
                             .velocity = RandomDirection(spread) * DrawFrom(speed),
                             .age = static_cast<float>(age),
                             .lifetime = life,
                             .size = DrawFrom(size)});
}

int ParticleSystem::Room() const
{
    // Negative when `maxParticles` was lowered below the number already out; the emission loops
    // then simply do not run.
    return std::clamp(maxParticles, 0, MostParticles) - ParticleCount();
}

Vector3 ParticleSystem::PositionOf(const Particle& particle) const
{
    // Computed from birth rather than summed by frame, so the path does not depend on step sizes.
    // Upward speed 5 under gravity -10 is back at its origin at age 1: (5 - 10 * 0.5) * 1 = 0.
    return particle.origin + (particle.velocity + gravity * (particle.age / 2)) * particle.age;
}
