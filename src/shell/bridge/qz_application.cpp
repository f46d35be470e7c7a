/*
 * Runs the one application object: it makes itself the shared instance when created, passes the
 * Java side's messages on to `QZUtils`, and drives the watermark in each late frame. `OnCreate`
 * sets the name and calls `SuperOnAwake`, which refuses a second object. `OnFirstFrame` then leads
 * through `SuperOnStart` to `OnApplicationStart`, which subclasses can override.
 */
#include "shell/bridge/qz_application.h"

#include "core/pictures/watermark.h"
#include "platform/base/errors.h"
#include "platform/reflect/registry.h"
#include "platform/scene/engine.h"
#include "shell/bridge/native_callbacks.h"
#include "shell/sound/qz_sound_2d.h"

namespace
{
/// The Java side addresses its messages by this name.
constexpr char ObjectName[] = "_TQLibraryVessa_";
constexpr int FrameRate = 60;

struct Statics
{
    Ref<QZApplication> s_instance;
};
} // namespace

void QZApplication::Describe(Registry& types)
{
    using enum MoreGameEvent;
    types.Enum<MoreGameEvent>("QZApplication.MoreGameEvent",
                              {{"Show", Show}, {"Close", Close}, {"Selected", Selected}});

    types.Class<QZApplication, Component>("QZApplication")
        .StaticProperty("s_instance", &AppInstance)
        .StaticProperty("AppInstance", &AppInstance)
        .Event("onApplicationDidEnterBackground", &QZApplication::onApplicationDidEnterBackground)
        .Event("onApplicationWillEnterForeground", &QZApplication::onApplicationWillEnterForeground)
        .Event("onMoreGameEventCallback", &QZApplication::onMoreGameEventCallback)
        .Method("Native_Callback", &QZApplication::Native_Callback)
        .Method("SuperOnAwake", &QZApplication::SuperOnAwake)
        .Method("SuperOnStart", &QZApplication::SuperOnStart)
        .Method("ApplicationDidEnterBackground", &QZApplication::ApplicationDidEnterBackground)
        .Method("ApplicationWillEnterForeground", &QZApplication::ApplicationWillEnterForeground)
        .Method("OnApplicationStart", &QZApplication::OnApplicationStart)
        .Method("OnMoreGameEvent", &QZApplication::OnMoreGameEvent);

    // A call from a script is a step on top of the one that `OnLateFrame` makes.
    types.Statics("QZUtils")
        .Static("LateUpdate", &QZUtils::RunWatermarkStep)
        .Static("LateUpdateAppendWatermark", &QZUtils::RunWatermarkStep);
}

Ref<QZApplication> QZApplication::AppInstance()
{
    const Ref<QZApplication>& instance = State<Statics>().s_instance;
    // A reference that no longer tests true is answered as a plain null.
    return instance ? instance : nullptr;
}

void QZApplication::Native_Callback(std::string_view param)
{
    // The qualifier is needed: without it the name would find this method, which would call itself
    // for ever.
    QZUtils::Native_Callback(param);
}

void QZApplication::SuperOnAwake()
{
    RequireAlive();
    // This comes before any change here, so a refused object leaves the frame rate, the shared
    // instance and the sound manager as they were.
    if (AppInstance())
        throw InvalidOperationError("TQLibrary: There can be only one instance for QZApplication.");

    Engine::Current().targetFrameRate = FrameRate;
    State<Statics>().s_instance = this;
    Owner().AddComponent<QZSound2D>();
    Owner().SurviveSceneLoads();
}

void QZApplication::OnCreate()
{
    // The name is set outside `SuperOnAwake`, so a subclass that overrides that method keeps it.
    SetName(ObjectName);
    SuperOnAwake();
}

void QZApplication::OnLateFrame()
{
    // A second object, though refused, still gets frames, and would count the watermark's wait down twice.
    if (AppInstance() == this)
        QZUtils::RunWatermarkStep();
}
