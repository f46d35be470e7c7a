#include "player/player.h"

#include "platform/assets/scene_loading.h"
#include "platform/base/errors.h"
#include "platform/base/files.h"
#include "player/all_types.h"

#include <csignal>

namespace
{
constexpr std::string_view FirstScene = "Launch";
constexpr float HeadlessFrameTime = 1.0f / 60;

volatile std::sig_atomic_t interrupted = 0;

void QuitOnSignals()
{
    for (int signal : {SIGINT, SIGTERM})
        std::signal(signal, [](int) { interrupted = 1; });

    // A closed pipe or socket is reported by the write that finds it.
    std::signal(SIGPIPE, SIG_IGN);
}
} // namespace

int RunPlayer(const PlayerOptions& options)
{
    if (!FolderExists(options.engine.appFolder + "/resources"))
        throw IoError(options.engine.appFolder + ": not a built app; `ferngrove pack` makes one");

    QuitOnSignals();
    Engine engine(options.engine, DescribeAllTypes);
    LoadScene(FirstScene);

    for (int frame = 0; frame != options.frames && !interrupted && !engine.ExitStatus(); ++frame)
        engine.Step(HeadlessFrameTime);
    return engine.ExitStatus().value_or(0);
}
