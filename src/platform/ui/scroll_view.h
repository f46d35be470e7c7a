#pragma once

#include "platform/ui/scroll_bar.h"

enum class ScrollMovement
{
    Horizontal,
    Vertical,
    Unrestricted,
    Custom,
};

/// Scrolls the widgets below its object through the clip region of the object's panel, by moving the object. It follows
/// a finger, yields only reluctantly beyond the ends, coasts after a fling and springs back within its bounds.
/// Touches reach it through a `ScrollDragRelay`.
class ScrollView final : public Component
{
public:
    static void Describe(Registry& types);

    /// Adds one to an object that has none.
    Panel& GetPanel() const { return *Owner().GetOrAddComponent<Panel>(); }

    /// Around its widgets, in its own space.
    Bounds ContentBounds() const;

    bool CanMoveHorizontally() const { return Axes().x != 0; }
    bool CanMoveVertically() const { return Axes().y != 0; }

    /// The current touch takes hold or lets go. Letting go, also without a hold, brings it back within its bounds.
    void Press(bool pressed);

    /// Follows the current touch, if that is the one that holds it.
    void Drag();

    /// Moves the content by a distance in its own space.
    void MoveRelative(Vector2 distance);

    /// Shows the left or top end of the content.
    void ResetPosition();

    /// Answers whether it was outside. Content that is smaller than the view goes back to where it rested.
    bool RestrictWithinBounds(bool instant);

    /// Ends coasting and any spring.
    void Stop();

    /// The two follow each other: on the vertical axis of a vertical view, else on the horizontal one.
    Ref<ScrollBar> GetScrollBar() const { return scrollBar; }
    void SetScrollBar(const Ref<ScrollBar>& bar);

    ScrollMovement movement = ScrollMovement::Horizontal;
    Vector2 customMovement{1, 0}; ///< Scales each axis of a drag.

    Event<void()> OnDragStarted, OnDragFinished, OnStoppedMoving;

    /// After each move of the content, whatever moved it: for what must follow within the same frame.
    Event<void()> OnMoved;

private:
    friend class PanelSpring;

    void OnCreate() override;
    void OnDisable() override;
    void OnLateFrame() override;
    void OnSprung(bool arrived);

    Vector2 Axes() const;

    /// The move of the content that shows the given fraction of its way on each axis.
    Vector2 WayTo(Vector2 fraction) const;

    /// The move of the content that brings it back within its bounds.
    Vector2 WayBack() const;

    void LetGo();
    void Coast(float seconds);
    void FollowBar();
    void UpdateBar();

    std::optional<int> holder; ///< The id of the touch.
    bool dragging = false, coasting = false;
    Vector2 lastTouch;        ///< In pixels.
    Vector2 draggedThisFrame; ///< In its own space, like the velocity.
    Vector2 velocity;
    Vector2 restingOffset; ///< Of the panel's clip region.

    Ref<ScrollBar> scrollBar;
    std::uint32_t barVersion = 0; ///< Of the widget index, when the bar was last set.
};

/// Passes the touches on its object to a scroll view. At its first frame an object without a collider gets one of the
/// size of its widgets.
class ScrollDragRelay final : public Component
{
public:
    static void Describe(Registry& types);

    /// The one that was set, else the nearest above it; null when there is none.
    Ref<ScrollView> View() const { return scrollView ? scrollView : Owner().GetComponentInParent<ScrollView>(); }

    Ref<ScrollView> scrollView;

private:
    void OnFirstFrame() override;
    void OnPress(bool pressed);
    void OnDrag();
};
