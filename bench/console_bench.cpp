#include "bench_engine.h"
#include "debug/daddy.h"
#include "platform/render/display.h"

#include <benchmark/benchmark.h>

namespace
{
/// The open log window, scrolled to the last of so many entries. A drawn frame also goes through the GPU.
void ConsoleFrame(benchmark::State& state, bool drawn)
{
    BenchEngine bench;
    const Ref<Daddy> console = Daddy::Instance();
    for (int i = 0; i < state.range(); ++i)
        Log::Message(fmt::format("Message {:05}: 你好，小朋友", i));
    console->isOpen = console->isLogWindowOpen = true;

    const auto frame = [&] {
        bench.Step();
        if (drawn)
            State<Display>().Capture({0, 0, 1, 1});
    };
    frame();
    frame();
    for (auto _ : state)
        frame();
}
} // namespace

BENCHMARK_CAPTURE(ConsoleFrame, built, false)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ConsoleFrame, drawn, true)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
