#pragma once

#include "platform/base/event.h"
#include "platform/scene/component.h"

/// The one application object: it survives scene loads, carries the sound manager, and is where the Java side sends
/// its messages. It comes from a scene or a template; nothing makes it on demand.
class QZApplication : public Component
{
public:
    static void Describe(Registry& types);

    enum class MoreGameEvent
    {
        Show,
        Close,
        Selected,
    };

    using OnApplicationDidEnterBackground = Event<void()>;
    using OnApplicationWillEnterForeground = Event<void()>;
    using OnMoreGameEventCallback = Event<void(MoreGameEvent e)>;

    /// Null while there is none.
    static Ref<QZApplication> AppInstance();

    void Native_Callback(std::string_view param);

    /// Throws `InvalidOperationError` when there is an application object already.
    virtual void SuperOnAwake();
    virtual void SuperOnStart() { OnApplicationStart(); }

    // Only scripts call these two; a change of focus does not.
    virtual void ApplicationDidEnterBackground() { onApplicationDidEnterBackground(); }
    virtual void ApplicationWillEnterForeground() { onApplicationWillEnterForeground(); }

    virtual void OnApplicationStart() {}
    virtual void OnMoreGameEvent(MoreGameEvent e) { onMoreGameEventCallback(e); }

    OnApplicationDidEnterBackground onApplicationDidEnterBackground;
    OnApplicationWillEnterForeground onApplicationWillEnterForeground;
    OnMoreGameEventCallback onMoreGameEventCallback;

private:
    void OnCreate() override;
    void OnFirstFrame() override { SuperOnStart(); }
    void OnLateFrame() override;
};
