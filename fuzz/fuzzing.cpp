/*
 * Holds what the fuzz targets share: one engine and one temporary folder for the whole process, a
 * writer of input files and a filter for expected errors. Both the engine and the folder are made
 * on first use and kept across inputs, so whatever one input leaves behind is there for the next.
 */
#include "fuzzing.h"

#include "platform/base/errors.h"
#include "platform/scene/engine.h"
#include "player/all_types.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace
{
struct Folder
{
    Folder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "ferngrove-fuzz-XXXXXX").string();
        // Replaces the six X's in place, so the string holds the real path only after this call.
        if (!mkdtemp(pattern.data()))
            std::abort();
        path = pattern;
    }
    ~Folder() { std::filesystem::remove_all(path); }

    std::string path;
};

Folder& Temporary()
{
    static Folder folder;
    return folder;
}
} // namespace

Engine& FuzzingEngine()
{
    // Its options call `Temporary` before the engine is complete, so the folder is the older
    // static and is removed only after the engine is destroyed.
    static const std::unique_ptr<Engine> engine = std::make_unique<Engine>(
        EngineOptions{
            .appFolder = Temporary().path + "/app", .dataFolder = Temporary().path + "/data", .echoLog = false},
        [](Registry& types) { DescribeAllTypes(types); });
    return *engine;
}

std::string WriteInput(std::string_view name, std::string_view bytes)
{
    FuzzingEngine();
    // Not by `WriteFile`: what reaches the disk does not matter here, and waiting for it would slow every run.
    const std::string path = Temporary().path + "/data/" + std::string(name);
    // The name may hold folders of its own, as "store/preferences" does.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::ssize(bytes));
    return path;
}

void Read(const std::function<void()>& read)
{
    // Any other exception passes through and ends the run as a finding.
    try
    {
        read();
    }
    catch (const Error&)
    {}
}
