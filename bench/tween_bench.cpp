/*
 * Times frames of an engine full of endless tweens, and the killing of one target's tween among
 * many others. The frame benchmarks count objects as items, and the first of them also reports
 * memory allocations. The tweens are driven by the bench engine's steps, so nothing moves between
 * two of them.
 */
#include "allocation_count.h"
#include "bench_engine.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tweens.h"

#include <benchmark/benchmark.h>

namespace
{
/// Objects that tween for ever, with every kind of tween among them.
void AddRestlessObjects(int count)
{
    for (int i = 0; i < count; ++i)
    {
        Transform& object = SceneObject::Create()->GetTransform();
        // The joined rotation runs beside the first move, so one round is move, path and jump: 0.1
        // + 0.1 + 0.1 = 0.3 seconds, with the callback at 0.1.
        Tweens::Sequence()
            .Append(Tweens::LocalMoveX(object, 5, 0.1f))
            .Join(Tweens::LocalRotate(object, {0, 0, 90}, 0.1f))
            .AppendCallback([] {})
            .Append(Tweens::LocalPath(object, {{1, 1, 0}, {2, 0, 0}}, 0.1f))
            .Append(Tweens::LocalJump(object, {}, 1, 2, 0.1f))
            .SetLoops(Tween::Endless);
        Tweens::Scale(object, 2, 0.3f).SetLoops(Tween::Endless, LoopType::Yoyo);
    }
}

void FrameOfEveryKindOfTween(benchmark::State& state)
{
    BenchEngine bench;
    AddRestlessObjects(state.range());
    bench.Step();

    // Summed over all timed frames and reported as that total, not as an average per frame.
    std::size_t allocations = 0;
    for (auto _ : state)
    {
        const std::size_t before = AllocationCount();
        bench.Step();
        allocations += AllocationCount() - before;
    }
    state.counters["allocations"] = allocations;
    // With 1,000 objects and 50 iterations this is 50,000 items, so the rate reads as objects per
    // second.
    state.SetItemsProcessed(state.iterations() * state.range());
}

void FrameOfMovingObjects(benchmark::State& state)
{
    BenchEngine bench;
    for (int i = 0; i < state.range(); ++i)
        Tweens::LocalMove(SceneObject::Create()->GetTransform(), {1, 2, 3}, 1).SetLoops(Tween::Endless);
    for (auto _ : state)
        bench.Step();
    state.SetItemsProcessed(state.iterations() * state.range());
}

/// The time does not depend on how many other tweens there are.
void KillByTargetAmongOtherTweens(benchmark::State& state)
{
    BenchEngine bench;
    AddRestlessObjects(state.range());
    // A fresh object without tweens, so each kill finds just the one made right before it.
    Transform& target = SceneObject::Create()->GetTransform();
    constexpr int Batch = 1000;
    // The kills are timed in batches because pausing the timer has a cost of its own, which is
    // thus met once in 1,000 kills.
    while (state.KeepRunningBatch(Batch))
    {
        for (int i = 0; i < Batch; ++i)
        {
            Tweens::Move(target, {}, 1);
            benchmark::DoNotOptimize(Tweens::Kill(target));
        }

        // Only a frame frees the killed tweens.
        state.PauseTiming();
        bench.Step();
        state.ResumeTiming();
    }
}
} // namespace

BENCHMARK(FrameOfEveryKindOfTween)->Arg(1000)->Arg(10000);
BENCHMARK(FrameOfMovingObjects)->Arg(1000)->Arg(10000);
// The fixed 100,000 iterations make 100 batches for either count of objects, so both do the same
// number of kills.
BENCHMARK(KillByTargetAmongOtherTweens)->Arg(10)->Arg(10000)->Iterations(100000);
