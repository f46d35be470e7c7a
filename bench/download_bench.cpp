/*
 * Measures downloads of generated packs from a test server. `Fetch` steps the engine until a
 * transfer is done, and samples memory and processor time meanwhile. `VerifiedPack` compares its
 * time with that of `curl`, `CompressedPack` has the pack unpacked as well, and
 * `StopInTheMiddleOfATransfer` times only how long it takes to let go of a running transfer.
 */
#include "bench_engine.h"
#include "packs/transfer/http_asy_download.h"
#include "platform/base/digest.h"
#include "platform/base/files.h"
#include "platform/base/lzma.h"
#include "support/noise.h"
#include "support/test_server.h"

#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <unistd.h>

#include <fstream>

namespace
{
using namespace std::chrono_literals;

constexpr std::size_t Megabyte = 1'000'000;

double SecondsOn(clockid_t clock)
{
    timespec now;
    clock_gettime(clock, &now);
    return now.tv_sec + now.tv_nsec * 1e-9;
}

// The clock decides what counts: the default includes waiting, while a processor clock leaves out
// time spent asleep.
double Timed(const std::function<void()>& work, clockid_t clock = CLOCK_MONOTONIC)
{
    const double start = SecondsOn(clock);
    work();
    return SecondsOn(clock) - start;
}

double ResidentMegabytes()
{
    double size = 0, resident = 0;
    // The first two fields are the total and the resident size in pages: 256 resident pages of
    // 4,096 bytes are 1.05 MB.
    std::ifstream("/proc/self/statm") >> size >> resident;
    return resident * getpagesize() / Megabyte;
}

/// Fetches a pack with its digest checked, and reports the most memory and the main thread's share of the work.
void Fetch(benchmark::State& state, BenchEngine& bench, const TestServer& server, const Delivery& delivery)
{
    const double memoryBefore = ResidentMegabytes(), workBefore = SecondsOn(CLOCK_PROCESS_CPUTIME_ID);
    double memory = memoryBefore, mainThreadWork = 0;

    const auto slot = New<HttpAsyDownload>(server.Url("/"));
    slot->Start(bench.folder.Path(), "pack", {}, {}, delivery);
    while (!slot->IsDone())
    {
        std::this_thread::sleep_for(2ms);
        mainThreadWork += Timed([&] { bench.Step(); }, CLOCK_THREAD_CPUTIME_ID);
        // Sampled about every 2 ms, so a shorter peak can be missed.
        memory = std::max(memory, ResidentMegabytes());
    }

    if (slot->ErrorCode() != TransferError::None)
        state.SkipWithError("the transfer failed");
    // Keeps the highest value of all iterations; a counter that is not there yet starts at 0.
    state.counters["extra_MB"] = std::max<double>(state.counters["extra_MB"], memory - memoryBefore);
    // The process clock adds up all threads: 0.1 s in `Step` out of 0.5 s gives 0.2. Each fetch
    // overwrites the share, so the last one is reported.
    state.counters["main_thread_share"] = mainThreadWork / (SecondsOn(CLOCK_PROCESS_CPUTIME_ID) - workBefore);
}

void VerifiedPack(benchmark::State& state)
{
    BenchEngine bench;
    TestServer server;
    std::string pack = Noise(state.range() * Megabyte);
    // The digest has to be taken before the pack is moved into the server.
    const Delivery delivery{.md5 = Md5Of(pack)};
    server.Serve("/pack", std::move(pack));
    const std::string curl = fmt::format("curl -sf -o '{}' {}", bench.folder / "pack", server.Url("/pack"));

    double ours = 0, theirs = 0;
    for (auto _ : state)
    {
        RemoveFile(bench.folder / "pack");
        theirs += Timed([&] {
            if (std::system(curl.c_str()) != 0)
                state.SkipWithError("curl failed");
        });

        RemoveFile(bench.folder / "pack");
        const double seconds = Timed([&] { Fetch(state, bench, server, delivery); });
        // Only our own transfer counts as the iteration's time; the run of `curl` before it goes
        // into the ratio alone.
        state.SetIterationTime(seconds);
        ours += seconds;
    }
    state.counters["times_curl"] = ours / theirs;
}

void CompressedPack(benchmark::State& state)
{
    BenchEngine bench;
    TestServer server;
    const std::string block = Noise(Megabyte / 10);
    std::string pack;
    // Repeats one block of 100,000 bytes, 200 times for 20 MB, so the pack compresses well
    // although the block is noise.
    while (pack.size() < state.range() * Megabyte)
        pack += block;
    // The digest is that of the unpacked content, not of the compressed bytes served.
    const Delivery delivery{.md5 = Md5Of(pack), .unpackedName = "unpacked"};
    server.Serve("/pack", LzmaCompress(pack));

    for (auto _ : state)
        Fetch(state, bench, server, delivery);
}

void StopInTheMiddleOfATransfer(benchmark::State& state)
{
    BenchEngine bench;
    TestServer server;
    server.Serve("/pack", Noise(200 * Megabyte), Fault::StallBody);

    for (auto _ : state)
    {
        RemoveFile(bench.folder / "pack.download");
        auto slot = New<HttpAsyDownload>(server.Url("/"));
        slot->Start(bench.folder.Path(), "pack", {}, {});
        // Goes on to 100 of the 200 MB, so that the slot is given up with much of the pack still
        // to come.
        while (!slot->IsDone() && slot->CompletedLength() < std::int64_t{100 * Megabyte})
            bench.Step();
        state.SetIterationTime(Timed([&] { slot = nullptr; }));
    }
}
} // namespace

BENCHMARK(VerifiedPack)->Arg(20)->Arg(200)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
// Real time, because the default measures the main thread's processor time and would miss its
// sleep and the work of other threads.
BENCHMARK(CompressedPack)->Arg(20)->Arg(200)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(StopInTheMiddleOfATransfer)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
