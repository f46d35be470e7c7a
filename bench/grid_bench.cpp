/*
 * Times an engine frame while a grid of 100 or 100,000 entries scrolls; similar times mean that
 * the cost does not follow the number of entries.
 */
#include "bench_engine.h"
#include "components/scrolling/scroll_view_swapper.h"
#include "platform/reflect/registry.h"
#include "platform/ui/ui_root.h"

#include <benchmark/benchmark.h>

namespace
{
struct Cell : Component
{};

/// A frame in which the grid scrolls, to and fro over its first hundred entries.
void FrameOfRecyclingGrid(benchmark::State& state)
{
    BenchEngine bench(
        [](Registry& types) { types.Class<Cell, Component>("Cell").Message("OnDataChanged", [](Cell&) {}); });
    const Ref<ScrollView> view =
        SceneObject::Create("view", UiRoot::Create()->GetTransform())->AddComponent<ScrollView>();
    view->movement = ScrollMovement::Vertical;

    const Ref<ScrollViewSwapper> grid =
        SceneObject::Create("grid", view->GetTransform())->AddComponent<ScrollViewSwapper>();
    grid->SetMaxColumn(5);
    grid->OnCreateSubItem = [] { return Ref(SceneObject::Create()->AddComponent<Cell>()->Owner()); };
    for (int i = 0; i < state.range(); ++i)
        grid->Add(New<Object>());
    // Takes the first frame after filling the grid out of the measured time.
    bench.Step();

    for (int frame = 0; auto _ : state)
    {
        // Frames 0 to 49 move by 1,500 in all and the next 50 take that back, so the position does
        // not drift however many frames run.
        view->MoveRelative({0, frame++ % 100 < 50 ? 30 : -30});
        bench.Step();
    }
}

BENCHMARK(FrameOfRecyclingGrid)->Arg(100)->Arg(100'000);
} // namespace
