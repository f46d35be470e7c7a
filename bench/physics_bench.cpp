#include "bench_engine.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene_object.h"

#include <benchmark/benchmark.h>

namespace
{
/// Flat colliders in rows, as touchable widgets have them.
void AddWidgetColliders(int count)
{
    for (int i = 0; i < count; ++i)
    {
        const Ref<SceneObject> widget = SceneObject::Create();
        widget->GetTransform().SetPosition(Vector3(i % 100, i / 100, 0));
        widget->AddComponent<BoxCollider>()->size = {1, 1, 0};
    }
}

/// The time does not depend on how many colliders there are.
void FrameOfCollidersWithoutABody(benchmark::State& state)
{
    BenchEngine bench;
    AddWidgetColliders(state.range());
    bench.Step();
    for (auto _ : state)
        bench.Step();
}

void PickAmongWidgetColliders(benchmark::State& state)
{
    BenchEngine bench;
    AddWidgetColliders(state.range());
    for (auto _ : state)
        benchmark::DoNotOptimize(Physics::RaycastAll({{5, 5, -10}}));
}
} // namespace

BENCHMARK(FrameOfCollidersWithoutABody)->Arg(0)->Arg(10000);
BENCHMARK(PickAmongWidgetColliders)->Arg(2000);
