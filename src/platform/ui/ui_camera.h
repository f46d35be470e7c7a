#pragma once

#include "platform/base/scoped_value.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"

/// What is known of one finger. A handler may edit it to take the touch over or to drop it: it is read again after
/// every message.
struct TouchRecord final : Object
{
    // Screen pixels.
    Vector2 position;
    Vector2 delta;      ///< Since the last drag message.
    Vector2 totalDelta; ///< Since the press.

    Ref<SceneObject> current, last; ///< What is under the finger, and what was before its last move.
    Ref<SceneObject> pressed;       ///< Gets the release and the click.
    Ref<SceneObject> dragged;       ///< Gets the drag messages.

    bool touchBegan = false;   ///< The finger has not moved yet.
    bool pressStarted = false; ///< The finger is down.
    bool dragStarted = false;

    /// The rest of the touch goes to `object`, as though it had been pressed just now.
    void HandOver(SceneObject& object);

    /// The rest of the touch goes to nobody.
    void Drop();
};

/// Draws the UI, and turns touches into messages to the object that was pressed. In their order:
///
///     OnPress(true), OnDragStart(), OnDrag(Vector2 pixels)..., OnDragEnd(), OnPress(false), OnClick(), OnDoubleClick()
///
/// A touch lands on a collider: that of the topmost widget that no panel clips away, else the nearest that the main
/// camera sees. At its creation an object without a `Camera` gets one that suits the `UiRoot`.
class UiCamera final : public Component
{
public:
    static void Describe(Registry& types);

    /// Of the view, in world units.
    static constexpr float HalfHeight = 1;

    /// The id while no message is being sent.
    static constexpr int NoTouch = -100;

    /// The camera of the first enabled UI camera; null when there is none.
    static Ref<Camera> GetCamera();

    /// The touch whose message is being handled; null outside a message.
    static Ref<TouchRecord> CurrentTouch();
    static int CurrentTouchId();

    /// Makes a finger's touch the current one for a while, as it is during its messages.
    class TouchScope
    {
    public:
        explicit TouchScope(int id);

    private:
        ScopedValue<Ref<TouchRecord>> touch;
        ScopedValue<int> touchId;
    };

    /// The record of a finger; one that is missing is made when asked for, and is null otherwise.
    static Ref<TouchRecord> GetTouch(int id, bool create = true);

    /// What a touch at that pixel would land on.
    static Ref<SceneObject> Pick(Vector2 screenPoint);

    /// Where something drawn over the scene keeps the touches for itself, in pixels from the bottom-left corner: a
    /// touch there lands on nothing. What draws there gives them anew each frame.
    static void SetCoveredAreas(std::vector<Rect> areas);

private:
    void OnCreate() override;
};
