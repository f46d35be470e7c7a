#pragma once

#include "components/touch/drag_object.h"
#include "platform/ui/scroll_view.h"

/// Runs a shelf's scroll view through its scroll bar: fits it to the screen, remembers its position, plays an opening
/// roll, springs it back from beyond two edge markers, and drives it from two arrow buttons. Limits, rolls and springs
/// are for horizontal shelves whose content is centred. A handler answers true to keep the default from happening.
class ScrollPositionControl : public Component
{
public:
    static void Describe(Registry& types);

    enum class StartedRollType
    {
        None,
        Normal,       ///< To the start, the first time.
        LastPosOffet, ///< To the saved position, from `m_startedOffset` beside it.
        SpringMin2Max,
        SpringMax2Min,
    };

    enum class ButtonControlType
    {
        Normal, ///< Scrolls faster and faster while held.
        ActionToEnd,
        ActionDistance,
    };

    enum class PanelType
    {
        SelfDefine,
        FullScreen,
    };

    enum class SpringType
    {
        None,
        WithSpringObject,
    };

    using EventDragStarted = Event<bool(Ref<ScrollPositionControl> sender)>;
    using EventDragFinished = EventDragStarted;
    using EventScrollStopedMoving = EventDragStarted;
    using EventButtonTouch = Event<bool(Ref<ScrollPositionControl> sender, Ref<DragObject> obj)>;

    // In bar lengths per second, and per second squared.
    static constexpr float m_defaultBeginSpeed = 0.2f, m_defaultIncrease = 0.8f, m_defaultReduce = 1;

    /// Fits the panel and works out the limits. On a narrow screen every call moves the side decorations in again.
    virtual void InitPostionAttribute();
    void SetStartPosition();

    /// Plays the opening roll. The two that run from end to end answer false.
    bool FristRoll();

    /// Ends a held button and a spring, but not a tween of the bar's value that this component has started.
    void StopScroll();
    virtual void SaveScrollLastPos();

    /// False without a bar.
    bool SetBarValue(float value);
    void SetDefaultSpeed();
    void ActiveBtnControl(bool active) { m_btnControlActive = active; }
    void SetSpringBackClose(bool close) { m_springBackClose = close; }
    virtual bool HaveViewAndBar() const { return m_scrollView && m_scrollBar; }

    EventDragStarted OnDragStarted;
    EventDragFinished OnDragFinished;
    EventScrollStopedMoving OnScrollStopMoving;
    EventButtonTouch OnButtonTouchBegin, OnButtonTouchEnd;

    // Found by themselves when they are not set.
    Ref<ScrollView> m_scrollView;
    Ref<ScrollBar> m_scrollBar;
    Ref<Panel> m_scrollPanel;

    Ref<BoxCollider> m_boxCollider; ///< When set, its size is that of the content.
    ButtonControlType m_btnContrltype = ButtonControlType::Normal;
    StartedRollType m_startedRollType = StartedRollType::None;
    PanelType m_panelType = PanelType::SelfDefine;
    SpringType m_springType = SpringType::None;
    float m_firstShowTime = 0.5f;

    bool m_btnControlActive = true;
    Ref<SceneObject> m_btn1, m_btn2; ///< Toward the bar values 0 and 1.
    float m_beginSpeed = m_defaultBeginSpeed, m_increase = m_defaultIncrease, m_reduce = m_defaultReduce;
    float m_toEndTime = 0.5f; ///< For the whole bar.
    float m_actionDistanceLength = 1000, m_actionDistanceTime = 0.5f;
    Ease m_actionDistanceEase = Ease::OutSine;

    Ref<SceneObject> m_panelSide1, m_panelSide2; ///< At the panel's left and right edges.
    Ref<SceneObject> m_spring1, m_spring2;       ///< At the content's.
    float m_startedOffset = 0;
    float m_scrollStartRollStrength = 1, m_scrollSpringBackStrength = 10;

    std::string m_lastPosKey; ///< In the key-value store; empty saves nothing.
    bool m_firstLoad = false;
    Vector2 m_regionFix, m_regionFixWide; ///< Added to a full-screen region, on wide screens and on narrower ones.

protected:
    virtual void SuperAwake();
    virtual void SuperStart();
    virtual void DragStarted();
    virtual void DragFinished();
    virtual void SpringBack();
    virtual void StopMoving();
    virtual void SuperUpdate();
    virtual void UpdatePosWithTouch();
    virtual void UpdatePosWithOutTouch();
    virtual void BeginForNormal(const DragObject& sender);
    virtual void BeginForActionToEnd(const DragObject& sender);
    virtual void BeginForActionDistance(const DragObject& sender);

private:
    void OnCreate() override { SuperAwake(); }
    void OnFirstFrame() override { SuperStart(); }
    void OnFrame() override { SuperUpdate(); }

    bool IsHorizontal() const { return m_movement == ScrollMovement::Horizontal; }
    void FitPanel();
    void MeasureLimits();

    /// `limit` takes the content's own ends instead of the edge markers.
    float Pos2BarValue(float pos, bool limit) const;
    void SetScrollPos(float pos, bool limit) { SetBarValue(Pos2BarValue(pos, limit)); }
    Tween& TweenBarTo(float value, float seconds, Ease ease);
    void SpringViewTo(float x, float strength);
    bool RollToLastPosition();

    /// How far the view must move for the edge marker that has come inside the panel to lie on its edge again.
    std::optional<float> WayBackToEdge() const;
    bool InSpringBackArea() const { return WayBackToEdge().has_value(); }

    bool OnBtnTouchAble(const Ref<DragObject>& sender);
    bool OnBtnMoving(const Ref<DragObject>&, Vector2) { return true; }
    bool OnBtnTouchEnd(const Ref<DragObject>& sender);
    void StepBarTo(float value, float seconds);

    ScrollMovement m_movement = ScrollMovement::Horizontal;
    Ref<SceneObject> m_btnPress; ///< The held button.
    float m_speed = 0;
    Vector3 m_scrollSize;
    float m_scrollLastPos = 0, m_scrollStartedPos = 0;

    // The view's local x at either edge marker, and at either end of the content.
    float m_scrollPosMax = 0, m_scrollPosMin = 0;
    float m_scrollPosMaxLimit = 0, m_scrollPosMinLimit = 0;
    bool m_springBackClose = false;
};
