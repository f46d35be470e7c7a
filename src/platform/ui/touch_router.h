#pragma once

#include "platform/base/event.h"
#include "platform/ui/ui_camera.h"

#include <map>

struct Touch;

/// Sends the UI camera's messages: `State<TouchRouter>()`. It outlives any one camera, so no press lacks its release.
class TouchRouter
{
public:
    TouchRouter();

    Ref<TouchRecord> RecordOf(int id, bool create);

    Ref<TouchRecord> currentTouch;
    int currentId = UiCamera::NoTouch;

private:
    struct Finger
    {
        Ref<TouchRecord> record = New<TouchRecord>();
        Vector2 pressedAt;
        bool strayed = false; ///< Too far from there to be a click any more.
    };

    void Route(const Touch& touch);
    void Press(Finger& finger);
    void Move(Finger& finger, const Touch& touch);
    void Release(Finger& finger, bool lifted);

    std::map<int, Finger> fingers;
    Ref<SceneObject> lastClicked;
    double lastClickTime = 0;
    Subscription everyFrame;
};
