/*
 * Times the loading of manifests with 500 to 50,000 entries. `ManifestFile` writes the file before
 * the timed loop starts. `LoadManifest` builds the full record from it and counts allocations,
 * while `ParseManifestIntoNothing` only feeds the same text through the parser.
 */
#include "allocation_count.h"
#include "bench_engine.h"
#include "packs/files/manifest_loading.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

// Loading a pack manifest, against the parser alone reading the same file into a handler that does nothing: the
// floor of any reader built on it. Compare the time per entry of the two, and of one at both ends.
namespace
{
struct ManifestFile
{
    explicit ManifestFile(int entries)
    {
        const Ref<ResourcesManifest> written = New<ResourcesManifest>();
        for (int i = 0; i < entries; ++i)
        {
            const auto pack = New<ResourcesManifestData::AssetBundle>();
            pack->AssetBundleName = fmt::format("farm/pack{}_ab", i);
            // One asset is the entry's own and one is named by every entry, so the file holds both
            // unique and repeated strings.
            pack->Assets = {fmt::format("assets/game/farm/pictures/{}.png", i), "assets/game/farm/shared.png"};
            written->Data->AssetBundles[pack->AssetBundleName] = pack;
        }
        written->Save(path);
    }

    // Must stay ahead of `path`, which is built from its folder. Both are ready before the
    // constructor's body saves to that path.
    BenchEngine bench;
    std::string path = bench.folder / "ResourcesManifest.cfg";
};

// Returning true tells the parser to go on, so it walks the whole text; an error returns false and
// ends the parse.
struct IgnoreEverything : nlohmann::json_sax<nlohmann::json>
{
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
};

void Count(benchmark::State& state)
{
    // Gives the number of entries as the N against which `Complexity()` fits the times.
    state.SetComplexityN(state.range());
    state.SetItemsProcessed(state.iterations() * state.range());
}

/// `dropped`: with the time it takes to destroy the record, which an app that keeps it pays later or never.
void LoadManifest(benchmark::State& state, bool dropped)
{
    const ManifestFile file(static_cast<int>(state.range()));
    std::size_t allocations = 0;
    for (auto _ : state)
    {
        const std::size_t before = AllocationCount();
        Ref<ResourcesManifest> manifest = Common::LoadResourcesManifestByPath(file.path);
        // Read before the record is released, so the count covers loading alone.
        allocations += AllocationCount() - before;
        benchmark::DoNotOptimize(manifest);
        // Here the record is destroyed at the end of the loop's body, with the clock running.
        // Otherwise the clock is stopped around its release.
        if (dropped)
            continue;
        state.PauseTiming();
        manifest = nullptr;
        state.ResumeTiming();
    }
    Count(state);
    // Divided by the entries here and by the iterations in the report: 20,000 allocations for 500
    // entries in 10 iterations give 40, then 4.
    state.counters["allocations per entry"] = benchmark::Counter(
        static_cast<double>(allocations) / static_cast<double>(state.range()), benchmark::Counter::kAvgIterations);
}

void ParseManifestIntoNothing(benchmark::State& state)
{
    const ManifestFile file(static_cast<int>(state.range()));
    for (auto _ : state)
    {
        // Read anew in each iteration, since `LoadManifest` also starts from a path and not from
        // text in memory.
        const std::string text = ReadFile(file.path);
        IgnoreEverything handler;
        benchmark::DoNotOptimize(nlohmann::json::sax_parse(text, &handler));
    }
    Count(state);
}
} // namespace

BENCHMARK_CAPTURE(LoadManifest, Kept, false)
    ->Arg(500)
    ->Arg(5'000)
    ->Arg(50'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK_CAPTURE(LoadManifest, Dropped, true)
    ->Arg(500)
    ->Arg(5'000)
    ->Arg(50'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(ParseManifestIntoNothing)->Arg(500)->Arg(5'000)->Arg(50'000)->Unit(benchmark::kMillisecond)->Complexity();
