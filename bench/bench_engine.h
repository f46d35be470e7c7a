/*
 * Gives a benchmark an engine of its own, which it steps by a fixed sixtieth of a second.
 */
#pragma once

#include "platform/scene/engine.h"
#include "player/all_types.h"
#include "support/temporary_folder.h"

/// An engine with every type, in a temporary folder.
struct BenchEngine
{
    explicit BenchEngine(const std::function<void(Registry&)>& describeMore = [](Registry&) {})
        : engine({.appFolder = folder / "app", .dataFolder = folder / "data", .echoLog = false}, [&](Registry& types) {
              DescribeAllTypes(types);
              describeMore(types);
          })
    {}

    void Step() { engine.Step(1.0f / 60); }

    // Declared before `engine`, whose initialiser uses its paths, and so also destroyed after it.
    TemporaryFolder folder;
    Engine engine;
};
