/*
 * Checks particles by the pixels they colour and by how many are alive. The expected values follow
 * from frames of a sixtieth of a second and from particles that live for one second.
 */
#include "platform/animation/particle_system.h"

#include "support/pixel_screen_test.h"

namespace
{
using Particles = PixelScreenTest;
}

TEST_F(Particles, AreDrawnWhereTheyHaveFlownInTheColourOfTheirAge)
{
    AddCamera();
    const Ref<ParticleSystem> system = SceneObject::Create()->AddComponent<ParticleSystem>();
    system->GetTransform().SetPosition({10, 0, 0});
    system->loops = false;
    // Without a rate or spread, the burst gives a single particle whose path can be calculated.
    system->rate = system->spread = 0;
    system->burst = 1;
    system->speed = Vector2(40);
    system->size = Vector2(6);
    system->gravity = {-160, 0, 0};
    system->startColor = Red;
    system->endColor = Blue;

    Step(30);
    const Image screen = ScreenImage();
    // After 0.5 seconds the particle has risen 40 * 0.5 = 20. Gravity has moved it by -160 * 0.5²
    // / 2 = -20, from x = 10 to -10. Half its life is over, so the colour is halfway from red to
    // blue.
    EXPECT_THAT(screen.At(32 - 10, 32 + 20), IsColor({0.5f, 0, 0.5f}));
    // The particle reaches 3 to each side of its centre, so 4 above it the screen is empty.
    EXPECT_THAT(screen.At(32 - 10, 32 + 24), IsColor(Color::Black));

    Step(31);
    EXPECT_TRUE(system->IsStopped());
    EXPECT_EQ(system->ParticleCount(), 0);
}

TEST_F(Particles, AreSimulatedByHandWithTheirChildrenAndLiveOnAfterAStop)
{
    const Ref<ParticleSystem> system = SceneObject::Create()->AddComponent<ParticleSystem>();
    const Ref<ParticleSystem> child = SceneObject::Create("", system->GetTransform())->AddComponent<ParticleSystem>();
    // The huge rate must be held to the maximum of 25.
    child->rate = 1e9f;
    child->maxParticles = 25;

    system->Simulate(1000.05f);
    // Simulate leaves the systems paused, so these frames change nothing.
    Step(20);
    EXPECT_TRUE(child->IsPaused());
    EXPECT_EQ(system->ParticleCount(), 10);
    EXPECT_EQ(child->ParticleCount(), 25);

    system->Simulate(0.25f);
    system->Simulate(0.3f, true, false);
    // The second call does not restart, so the times add up to 0.55 seconds, which gives 5
    // particles at ten a second. A restart would give 3.
    EXPECT_EQ(system->ParticleCount(), 5);

    system->Play();
    Step(12);
    system->Stop();
    Step(12);
    // Playing on to 0.75 seconds made 7. Since the stop none is added, and at 0.95 seconds none is
    // old enough to vanish.
    EXPECT_EQ(system->ParticleCount(), 7);
    Step(60);
    EXPECT_EQ(system->ParticleCount(), 0);
}

TEST_F(Particles, AreSwitchedOnAndOffByScripts)
{
    // Without a child's name the call affects only the object's own system, so showing the cake
    // leaves the sparks stopped. Hiding a paused system leaves it paused, and a missing child is
    // ignored.
    RunLua(R"(
        local cake, sparks = SceneObject("Cake"), SceneObject("Sparks")
        sparks.transform:SetParent(cake.transform)
        local system = sparks:AddComponent(ParticleSystem)
        GameUtils.VisibleParticleSystem(sparks, false);         assert(system.isStopped)
        GameUtils.VisibleParticleSystem(cake, true);            assert(system.isStopped)
        GameUtils.VisibleParticleSystem(cake, "Sparks", true);  assert(system.isPlaying)
        system:Pause()
        GameUtils.VisibleParticleSystem(sparks, false);         assert(system.isPaused)
        GameUtils.VisibleParticleSystem(sparks, true);          assert(system.isPlaying)
        GameUtils.VisibleParticleSystem(cake, "Missing", true))");
}
