#pragma once

#include "platform/base/key_value_store.h"
#include "platform/base/log.h"
#include "platform/base/state.h"

#include <array>
#include <functional>
#include <mutex>
#include <optional>

class Component;
class Registry;

struct EngineOptions
{
    std::string appFolder;  ///< Holds "resources" and "shipped".
    std::string dataFolder; ///< Writable; made when missing.
    int screenWidth = 1363, screenHeight = 768;

    bool headless = true;  ///< No window and no sound device.
    bool isEditor = false; ///< Running under an authoring tool rather than on a device.
    bool isDebugBuild = false;
    bool verbose = false; ///< Log every script error as it is raised, whoever catches it.
    bool echoLog = true;  ///< Write the log to standard error.
};

/// Where the platform's systems take their turn in a frame, in this order. The components' hooks lie between them.
enum class Stage
{
    Input,   ///< After the mail from other threads. Then `OnFirstFrame`.
    Physics, ///< Once per step, after `OnPhysicsStep`.
    Touch,   ///< Then `OnFrame`, routines and delayed calls.
    Tween,
    Animation, ///< Then `OnLateFrame`.
    Render,    ///< Then `OnGui`.
    Overlay,   ///< Then the routines that wait for the end of the frame, and deferred destruction.
    Present,
};

/// Carries work from any thread to the main thread's next frame. It may outlive the engine; its mail is then lost.
class Mailbox
{
public:
    void Post(std::function<void()> work);

private:
    friend class Engine;

    void Deliver();

    std::mutex mutex;
    std::vector<std::function<void()>> mail;
};

/// One run of the app: the frame loop and the owner of all state. There is one at a time, and a new one starts from
/// nothing but the files that the last one left.
class Engine
{
public:
    /// `describe` fills the registry. Throws `IoError` when the data folder cannot be made.
    Engine(EngineOptions options, const std::function<void(Registry&)>& describe);

    /// Sends the quit notice, destroys the scene objects and then all other objects, saves the key-value store, and
    /// ends every `State` in reverse order of creation.
    ~Engine();

    static Engine& Current();

    /// The same as the free function `State`.
    template <class T>
    T& State()
    {
        return states.Get<T>();
    }

    /// For a process that ends with the engine: the `T` is not ended with the others (see `StateStore`). Objects are
    /// still destroyed and everything is saved.
    template <class T>
    void LeaveToProcessEnd()
    {
        states.LeaveToProcessEnd<T>();
    }

    /// Runs one frame that is `realDelta` seconds after the last.
    void Step(float realDelta);

    /// A system subscribes when it is made. Its failures are logged.
    Event<void()>& On(Stage stage) { return stages[static_cast<std::size_t>(stage)]; }

    const EngineOptions& Options() const { return options; }
    KeyValueStore& Store() { return store; }
    Event<void(const LogEntry&)>& OnLog() { return log.OnEntry; }
    const std::shared_ptr<Mailbox>& Mail() const { return mailbox; }

    // No folder ends in "/".
    std::string BuiltInFolder() const { return options.appFolder + "/resources"; }
    std::string ShippedFolder() const { return options.appFolder + "/shipped"; }
    const std::string& DataFolder() const { return options.dataFolder; }
    std::string TemporaryCacheFolder() const { return options.dataFolder + "/cache"; }

    /// Tells the components of a change. Losing the focus also saves the key-value store: the app may never come back.
    void SetFocus(bool value);
    bool HasFocus() const { return focused; }

    /// Asks the player to end after this frame.
    void Quit(int status = 0) { exitStatus = status; }
    const std::optional<int>& ExitStatus() const { return exitStatus; }

    /// Frames per second that a window is paced to; not positive means the display's own rate.
    int targetFrameRate = 60;

private:
    /// Points the libraries that a headless run uses away from the user's folders.
    void KeepOutOfTheUsersFolders() const;
    void RunStage(Stage stage) { Notify(On(stage)); }
    void RunPhysicsSteps();
    void TellComponents(const std::function<void(Component&)>& notice);

    EngineOptions options;
    LogDispatcher log;
    KeyValueStore store;
    std::shared_ptr<Mailbox> mailbox = std::make_shared<Mailbox>();
    std::array<Event<void()>, static_cast<std::size_t>(Stage::Present) + 1> stages;
    std::optional<int> exitStatus;
    bool focused = true;
    StateStore states;
};
