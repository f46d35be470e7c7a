/*
 * Compares filling and giving up a `BetterList` with the same work on a `std::vector`, in time and
 * in allocations. Both benchmarks hand one round as a lambda to `MeasureRounds`.
 */
#include "allocation_count.h"
#include "bench_engine.h"
#include "core/better_list.h"

#include <benchmark/benchmark.h>

namespace
{
/// Counts the allocations of every round but the first, which stocks the pool.
template <class Round>
void MeasureRounds(benchmark::State& state, Round round)
{
    round();
    std::size_t allocations = 0;
    for (auto _ : state)
    {
        const std::size_t before = AllocationCount();
        round();
        allocations += AllocationCount() - before;
    }
    // The sum is divided by the iterations when it is reported: 30 allocations in 10 rounds show
    // as 3.
    state.counters["allocations per round"] = benchmark::Counter(allocations, benchmark::Counter::kAvgIterations);
}

void FillAndReleaseBetterList(benchmark::State& state)
{
    BenchEngine bench;
    MeasureRounds(state, [count = state.range()] {
        TQFramework::BetterList<int> list;
        for (int i = 0; i < count; ++i)
            list.Add(i);
        benchmark::DoNotOptimize(list.ToArray().data());
        list.Release();
    });
}

void FillAndReleaseVector(benchmark::State& state)
{
    MeasureRounds(state, [count = state.range()] {
        std::vector<int> list;
        for (int i = 0; i < count; ++i)
            list.push_back(i);
        // May move the elements into a block that fits them, so this cost belongs to the round.
        list.shrink_to_fit();
        benchmark::DoNotOptimize(list.data());
    });
}

BENCHMARK(FillAndReleaseBetterList)->Arg(20)->Arg(1000);
BENCHMARK(FillAndReleaseVector)->Arg(20)->Arg(1000);
} // namespace
