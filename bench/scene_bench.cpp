/*
 * Times an engine frame over many components, with and without a frame callback, and the
 * destruction of many objects. The registrations state the expected growth: linear in busy
 * components and in destroyed objects, constant in idle ones.
 */
#include "bench_engine.h"
#include "platform/scene/scene_object.h"

#include <benchmark/benchmark.h>

namespace
{
// Overrides nothing, so it shows what a component costs a frame merely by existing.
struct Idle : Component
{};

struct Busy : Component
{
    void OnFrame() override { benchmark::DoNotOptimize(++frames); }

    int frames = 0;
};

template <class T>
void Frame(benchmark::State& state)
{
    BenchEngine bench;
    for (int i = 0; i < state.range(); ++i)
        SceneObject::Create()->AddComponent<T>();
    bench.Step();
    bench.Step();

    for (auto _ : state)
        bench.Step();
    state.SetComplexityN(state.range());
}

void DestroySiblings(benchmark::State& state)
{
    BenchEngine bench;
    for (auto _ : state)
    {
        // Only the destroy calls and the frame after them are timed, not the making of the
        // objects.
        state.PauseTiming();
        std::vector<Ref<Component>> components;
        for (int i = 0; i < state.range(); ++i)
            components.push_back(SceneObject::Create()->AddComponent<Busy>());
        bench.Step();
        state.ResumeTiming();

        for (const Ref<Component>& component : components)
            Destroy(component->Owner());
        // Destruction takes effect at the end of a frame, so this step belongs to the measured
        // cost.
        bench.Step();
    }
    state.SetComplexityN(state.range());
}

BENCHMARK(Frame<Busy>)->RangeMultiplier(10)->Range(1'000, 100'000)->Complexity(benchmark::oN);
BENCHMARK(Frame<Idle>)->RangeMultiplier(10)->Range(1'000, 100'000)->Complexity(benchmark::o1);
BENCHMARK(DestroySiblings)->RangeMultiplier(10)->Range(1'000, 100'000)->Complexity(benchmark::oN);
} // namespace
