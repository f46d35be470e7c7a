#pragma once

#include "platform/base/event.h"
#include "platform/scene/scene_object.h"

#include <optional>

/// Scrolls the content of its child "lsv__Grid" over its own x-y plane, as the main camera sees it. A finger moves a
/// pull point, and the content springs after that. Scripts do not see this component.
class TQScrollview final : public Component
{
public:
    static void Describe(Registry& types);

    using EventScrolling = Event<void(Ref<TQScrollview> sender, Vector2 delta)>;

    /// Finds or makes the content object, and measures it by the positions of its drag items.
    void Refresh();

    // With the current touch.
    void Press(bool pressed);
    void Drag();

    /// Gives up the touch, without inertia.
    void RemoveEventFocus();

    // Both along x.
    void MoveToTop() { mPullPoint.x = (mSubGridSize.x - ContainerSize.x) / 2; }
    void MoveToBottom() { mPullPoint.x = (ContainerSize.x - mSubGridSize.x) / 2; }

    EventScrolling OnScrolling; ///< Every frame.
    Vector2 ContainerSize{1};   ///< Centred on the object.
    float Spring = 10;          ///< The share of the way that the content goes per second while it is held.
    float AutoSpring = 3;       ///< And while it is not.
    float Inertia = 1;          ///< How many times the last step is added at the release.
    Vector2 DragScale{1};

private:
    void OnCreate() override { Refresh(); }
    void OnFrame() override;

    void FixedGrid();
    void ResetSubGridSize();
    Vector2 ContentCenter() const { return Vector2(mSubGrid->GetTransform().LocalPosition()) + mSubGridOffset; }
    Vector2 CalcHitLocalPosition(Vector2 screenPos) const;
    void RestrictPullPointInContainerRect();
    void LetGo();

    Ref<SceneObject> mSubGrid;
    Vector2 mSubGridSize, mSubGridOffset; ///< The extent and the centre of the drag items.
    Vector2 mPullPoint;                   ///< Where that centre is pulled to.
    std::optional<int> mTouchId;
    Vector2 mLastPos, mLastMoveDir;
};

/// Passes the touches on its object to the `TQScrollview` above it.
class TQScrollviewDragItem final : public Component
{
public:
    static void Describe(Registry& types);

    Ref<TQScrollview> ScrollView;

private:
    void OnFirstFrame() override;
    void OnPress(bool pressed);
    void OnDrag();
};
