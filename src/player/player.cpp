#include "player/player.h"

#include "packer/packer.h"
#include "platform/assets/scene_loading.h"
#include "platform/assets/start_up_files.h"
#include "platform/audio/mixer.h"
#include "platform/base/errors.h"
#include "platform/base/files.h"
#include "platform/java/jni_java_side.h"
#include "platform/lua/script_watch.h"
#include "platform/reflect/registry.h"
#include "platform/render/display.h"
#include "platform/render/graphics.h"
#include "platform/render/image_files.h"
#include "platform/window/driver_libraries.h"
#include "platform/window/window.h"
#include "player/all_types.h"
#include "player/editor_commands.h"
#include "player/editor_console.h"
#include "player/editor_packing.h"
#include "player/frame_pacer.h"
#include "player/pending_script.h"
#include "shell/catalogue/summary_model.h"

#include <csignal>

#include <pthread.h>

namespace
{
constexpr std::string_view FirstScene = "Launch";
constexpr float HeadlessFrameTime = 1.0f / 60;

volatile std::sig_atomic_t interrupted = 0;

pthread_t mainThread;

void QuitOnSignals()
{
    // A script that runs on is stopped too, or the frame would never end. That is done on the thread that runs the
    // scripts, to which a signal that another thread has caught goes on.
    mainThread = pthread_self();
    for (int signal : {SIGINT, SIGTERM})
        std::signal(signal, [](int signal) {
            if (!pthread_equal(pthread_self(), mainThread))
                pthread_kill(mainThread, signal);
            else
            {
                interrupted = 1;
                ScriptWatch::Interrupt();
            }
        });

    // A closed pipe or socket is reported by the write that finds it.
    std::signal(SIGPIPE, SIG_IGN);
}

void StepInWindow(Engine& engine, FramePacer& pacer)
{
    Window& window = State<Window>();
    const float elapsed = pacer.AwaitFrame(engine.targetFrameRate > 0 ? engine.targetFrameRate : window.RefreshRate(),
                                           Graphics::DrawCount() > 0);
    window.PollEvents();
    engine.Step(elapsed);
}
} // namespace

int RunPlayer(const PlayerOptions& options)
{
    QuitOnSignals();
    Engine engine(options.engine, [&](Registry& types) {
        DescribeAllTypes(types);
        if (options.engine.isEditor)
            EditorCommands::Describe(types);
    });
    // `ferngrove pack --editor` has written the app as a rule, and each game is packed again as it starts.
    std::optional<EditorPacking> editorPacking;
    if (options.editedContent)
    {
        if (FolderExists(options.engine.appFolder + "/resources"))
            ReadPackingFiles(*options.editedContent);
        else
            PackForEditor(*options.editedContent, options.engine.appFolder);
        editorPacking.emplace(*options.editedContent, options.engine.appFolder);
    }
    if (!FolderExists(options.engine.appFolder + "/resources"))
        throw IoError(options.engine.appFolder + ": not a built app; `ferngrove pack` makes one");
    State<SummaryModel::Statics>().serviceOverride = options.service;
    if (options.javaClassPath)
        JavaSide::Install(StartJavaSide(*options.javaClassPath));

    // The pictures and sounds of the start are decoded while the window opens, and the sound device opens during the
    // first frames: before the window, a run without a display would say more than that it has none. The driver's
    // libraries load after the decoding workers have started, since starting a thread waits for the loader.
    State<StartUpFiles>().Begin();
    if (!options.engine.headless)
    {
        State<DriverLibraries>().LoadAhead();
        State<Window>();
    }
    State<Mixer>().OpenAhead();
    Display& display = State<Display>();
    PendingScript script(options.execFile, options.game);
    std::optional<EditorConsole> console;
    if (options.engine.isEditor)
        console.emplace();
    LoadScene(FirstScene);

    FramePacer pacer;
    for (int frame = 0; frame != options.frames && !interrupted && !engine.ExitStatus(); ++frame)
        options.engine.headless ? engine.Step(HeadlessFrameTime) : StepInWindow(engine, pacer);
    ScriptWatch::Resume(); // The scripts hear of the end.

    if (!options.screenshot.empty())
        WriteFile(options.screenshot, EncodePng(display.Capture()));

    // The process ends with the engine. Ending the context would first free all that the driver holds, and the types'
    // descriptions are thousands of allocations.
    engine.LeaveToProcessEnd<Window>();
    engine.LeaveToProcessEnd<Registry>();
    return engine.ExitStatus().value_or(0);
}
