/*
 * Places and rolls a scroll view, springs it back to its edges and stores its last position under
 * a key. `InitPostionAttribute` measures how far the content may go, in local x with 0 in the
 * middle, and the start position and `FristRoll` build on those limits. The bar is moved by tweens
 * or, for the `Normal` buttons, frame by frame, while a panel spring moves the view itself.
 * `StopScroll` ends these movements; `FristRoll`, `StepBarTo` and `SpringBack` call it before they
 * start their own. Listeners on the drag and stop events can take over by answering true.
 */
#include "components/scrolling/scroll_position_control.h"

#include "core/objects/object_search.h"
#include "core/objects/transform_spaces.h"
#include "core/screen/screen_units.h"
#include "core/widgets/widget_shortcuts.h"
#include "platform/reflect/registry.h"
#include "platform/scene/clock.h"
#include "platform/scene/engine.h"
#include "platform/tween/tweens.h"
#include "platform/ui/panel_spring.h"
#include "platform/ui/ui_root.h"
#include "shell/screen/android_adapter.h"

namespace
{
/// In UI units: a smaller difference is the rounding of a trip through world space.
constexpr float SamePlace = 0.01f;

// A missing object counts as lying at 0, which `MeasureLimits` and `WayBackToEdge` rely on for
// markers that are not set.
float LocalX(const Ref<SceneObject>& object)
{
    return object ? object->GetTransform().LocalPosition().x : 0;
}

void ShiftX(const Ref<SceneObject>& object, float distance)
{
    if (object)
        object->GetTransform().SetLocalPosition(object->GetTransform().LocalPosition() + Vector3(distance, 0, 0));
}
} // namespace

// The strings are the names scenes and scripts use, so they must keep their spelling. `LastPosKey`
// and `FristLoad` differ from the members they stand for.
void ScrollPositionControl::Describe(Registry& types)
{
    using T = ScrollPositionControl;
    using Roll = StartedRollType;
    using Buttons = ButtonControlType;
    types.Enum<Roll>("ScrollPositionControl.StartedRollType", {{"None", Roll::None},
                                                               {"Normal", Roll::Normal},
                                                               {"LastPosOffet", Roll::LastPosOffet},
                                                               {"SpringMin2Max", Roll::SpringMin2Max},
                                                               {"SpringMax2Min", Roll::SpringMax2Min}});
    types.Enum<Buttons>("ScrollPositionControl.ButtonControlType", {{"Normal", Buttons::Normal},
                                                                    {"ActionToEnd", Buttons::ActionToEnd},
                                                                    {"ActionDistance", Buttons::ActionDistance}});
    types.Enum<PanelType>("ScrollPositionControl.PanelType",
                          {{"SelfDefine", PanelType::SelfDefine}, {"FullScreen", PanelType::FullScreen}});
    types.Enum<SpringType>("ScrollPositionControl.SpringType",
                           {{"None", SpringType::None}, {"WithSpringObject", SpringType::WithSpringObject}});

    types.Class<T, Component>("ScrollPositionControl")
        .Event("OnDragStarted", &T::OnDragStarted)
        .Event("OnDragFinished", &T::OnDragFinished)
        .Event("OnScrollStopMoving", &T::OnScrollStopMoving)
        .Event("OnButtonTouchBegin", &T::OnButtonTouchBegin)
        .Event("OnButtonTouchEnd", &T::OnButtonTouchEnd)
        .Field("m_scrollView", &T::m_scrollView)
        .Field("m_scrollBar", &T::m_scrollBar)
        .Field("m_scrollPanel", &T::m_scrollPanel)
        .Field("m_boxCollider", &T::m_boxCollider)
        .Field("m_btnContrltype", &T::m_btnContrltype)
        .Field("m_startedRollType", &T::m_startedRollType)
        .Field("m_panelType", &T::m_panelType)
        .Field("m_springType", &T::m_springType)
        .Field("m_firstShowTime", &T::m_firstShowTime)
        .Field("m_btnControlActive", &T::m_btnControlActive)
        .Field("m_btn1", &T::m_btn1)
        .Field("m_btn2", &T::m_btn2)
        .Field("m_beginSpeed", &T::m_beginSpeed)
        .Field("m_increase", &T::m_increase)
        .Field("m_reduce", &T::m_reduce)
        .Field("m_toEndTime", &T::m_toEndTime)
        .Field("m_actionDistanceLength", &T::m_actionDistanceLength)
        .Field("m_actionDistanceTime", &T::m_actionDistanceTime)
        .Field("m_actionDistanceEase", &T::m_actionDistanceEase)
        .Field("m_panelSide1", &T::m_panelSide1)
        .Field("m_panelSide2", &T::m_panelSide2)
        .Field("m_spring1", &T::m_spring1)
        .Field("m_spring2", &T::m_spring2)
        .Field("m_startedOffset", &T::m_startedOffset)
        .Field("m_scrollStartRollStrength", &T::m_scrollStartRollStrength)
        .Field("m_scrollSpringBackStrength", &T::m_scrollSpringBackStrength)
        .Field("m_regionFix", &T::m_regionFix)
        .Field("m_regionFixWide", &T::m_regionFixWide)
        .Field("LastPosKey", &T::m_lastPosKey)
        .Field("FristLoad", &T::m_firstLoad)
        .Method("InitPostionAttribute", &T::InitPostionAttribute)
        .Method("SetStartPosition", &T::SetStartPosition)
        .Method("FristRoll", &T::FristRoll)
        .Method("StopScroll", &T::StopScroll)
        .Method("SaveScrollLastPos", &T::SaveScrollLastPos)
        .Method("SetBarValue", &T::SetBarValue)
        .Method("SetDefaultSpeed", &T::SetDefaultSpeed)
        .Method("ActiveBtnControl", &T::ActiveBtnControl)
        .Method("SetSpringBackClose", &T::SetSpringBackClose)
        .Method("HaveViewAndBar", &T::HaveViewAndBar)
        .Internal("m_btnPress", &T::m_btnPress);
}

// Only references left unset are looked up, so what a scene assigns wins.
void ScrollPositionControl::SuperAwake()
{
    if (!m_scrollView)
        m_scrollView = GetComponent<ScrollView>();
    if (!m_scrollBar)
        m_scrollBar = GameUtils::FindComponent<ScrollBar>(Owner(), true);
    if (m_scrollView)
        m_movement = m_scrollView->movement;
}

void ScrollPositionControl::SuperStart()
{
    using T = ScrollPositionControl;
    // The limits must exist before the view's events are heard, because `StopMoving` saves a
    // position clamped to them.
    InitPostionAttribute();
    if (m_scrollView)
    {
        m_scrollView->OnDragStarted.Add({this, &T::DragStarted});
        m_scrollView->OnDragFinished.Add({this, &T::DragFinished});
        m_scrollView->OnStoppedMoving.Add({this, &T::StopMoving});
    }

    for (const Ref<SceneObject>& button : {m_btn1, m_btn2})
    {
        if (const Ref<DragObject> drag = GameUtils::AddBehaviour<DragObject>(button))
        {
            drag->OnTouchBegin.Add({this, &T::OnBtnTouchAble});
            drag->OnMoving.Add({this, &T::OnBtnMoving});
            drag->OnTouchEnd.Add({this, &T::OnBtnTouchEnd});
            drag->TouchEffectPositionBy = drag->TouchEffectScaleBy = {};
            drag->NoTouchEffect = true;
        }
    }
}

// Limits and positions.

void ScrollPositionControl::InitPostionAttribute()
{
    if (!m_scrollView)
        return;

    if (!m_scrollPanel)
        m_scrollPanel = m_scrollView->GetPanel();
    FitPanel();

    m_scrollSize = m_boxCollider ? m_boxCollider->size : m_scrollView->ContentBounds().size;
    if (IsHorizontal())
        MeasureLimits();
    SetStartPosition();
}

void ScrollPositionControl::FitPanel()
{
    using GameShared::s_standardScreenHeight, GameShared::s_standardScreenWidth;
    const bool narrow = AndroidAdapter::GetScreenWidthFit() < 1;

    // This is a reference, so the assignment below changes the panel itself. The first two parts
    // are the centre, the last two the width and height.
    Vector4& region = m_scrollPanel->baseClipRegion;
    if (m_panelType == PanelType::FullScreen)
    {
        const Vector2 screen(narrow ? UiRoot::ScreenSize().x : s_standardScreenWidth, s_standardScreenHeight);
        region = {0, 0, screen + (narrow ? m_regionFixWide : m_regionFix)};
    }
    Log::Message("KR ----------------------------- >");
    Log::Message(fmt::format("({}, {}, {}, {})", region.x, region.y, region.z, region.w));

    if (narrow && IsHorizontal())
    {
        // Each side moves inwards by half of the missing width. With a standard width of 1000 and
        // a region 900 wide, the first goes 50 right and the second 50 left.
        const float shift = (s_standardScreenWidth - region.z) / 2;
        ShiftX(m_panelSide1, shift);
        ShiftX(m_panelSide2, -shift);
    }
}

// Takes the content as centred on 0 and the first marker as lying left of it. With content 2000
// wide, a view of 800 and markers at -900 and 950, the maximum is 900 - 400 = 500, the minimum
// -(950 - 400) = -550, and the outer limits are 600 and -600. Content narrower than the view gives
// 0, and so does a missing marker for its side.
void ScrollPositionControl::MeasureLimits()
{
    const float halfView = m_scrollPanel->baseClipRegion.z / 2, halfContent = m_scrollSize.x / 2;
    const auto reach = [&](float marker) { return std::max(std::min(halfContent, marker) - halfView, 0.0f); };
    m_scrollPosMax = reach(-LocalX(m_spring1));
    m_scrollPosMin = -reach(LocalX(m_spring2));
    m_scrollPosMaxLimit = reach(halfContent);
    m_scrollPosMinLimit = -m_scrollPosMaxLimit;
}

// Puts the view where `RollToLastPosition` will start from. On a first load that is one end,
// chosen by the sign of `m_scrollLastPos`, and the roll goes to 0. Otherwise it is the stored
// position plus an offset: with 480 stored and an offset of 100, 580 is asked for and the roll
// leads back to 480.
void ScrollPositionControl::SetStartPosition()
{
    if (m_startedRollType != StartedRollType::LastPosOffet || !IsHorizontal())
        return;

    m_scrollStartedPos = Engine::Current().Store().GetFloat(m_lastPosKey);
    if (m_firstLoad)
        SetScrollPos(m_scrollLastPos >= 0 ? m_scrollPosMax : m_scrollPosMin, false);
    else
        SetScrollPos(m_scrollStartedPos + m_startedOffset, true);
}

// Each half is scaled by its own end, so position 0 is the middle of the bar even when the ends
// differ. With limits of -550 and 500, position 500 gives 0, 250 gives 0.25 and -550 gives 1.
// `limit` chooses the content's own ends over those set by the markers.
float ScrollPositionControl::Pos2BarValue(float pos, bool limit) const
{
    const float hi = limit ? m_scrollPosMaxLimit : m_scrollPosMax, lo = limit ? m_scrollPosMinLimit : m_scrollPosMin;
    pos = glm::clamp(pos, lo, hi);
    const float end = pos < 0 ? -lo : hi;
    // An end of 0 means there is no way to go on that side; the middle is returned instead of
    // dividing by zero.
    return end == 0 ? 0.5f : 0.5f - pos / end / 2;
}

bool ScrollPositionControl::SetBarValue(float value)
{
    if (!m_scrollBar)
        return false;
    m_scrollBar->SetValue(value);
    return true;
}

void ScrollPositionControl::SaveScrollLastPos()
{
    if (!m_scrollView || m_lastPosKey.empty() || (!IsHorizontal() && m_movement != ScrollMovement::Vertical))
        return;

    // The index is 0, for x, when the view is horizontal, and 1, for y, when it is not.
    const float position = m_scrollView->GetTransform().LocalPosition()[!IsHorizontal()];
    m_scrollLastPos = glm::clamp(position, m_scrollPosMin, m_scrollPosMax);
    Engine::Current().Store().SetFloat(m_lastPosKey, m_scrollLastPos);
}

// Rolls and springs.

Tween& ScrollPositionControl::TweenBarTo(float value, float seconds, Ease ease)
{
    ScrollBar* bar = m_scrollBar.Get();
    return Tweens::Value({bar, &ScrollBar::Value}, Callback<void(float)>(bar, &ScrollBar::SetValue), value, seconds)
        .SetEase(ease)
        .EndWith(this);
}

// Only x is replaced; the view keeps its other coordinates. The caller must have made sure that
// there is a view.
void ScrollPositionControl::SpringViewTo(float x, float strength)
{
    Vector3 target = m_scrollView->GetTransform().LocalPosition();
    target.x = x;
    GameUtils::SpringPanelBegin(m_scrollView->Owner(), target, strength);
}

bool ScrollPositionControl::FristRoll()
{
    if (!HaveViewAndBar())
        return false;

    StopScroll();
    switch (m_startedRollType)
    {
    case StartedRollType::Normal:
        if (m_firstLoad)
            TweenBarTo(0, m_firstShowTime, Ease::OutSine);
        return m_firstLoad;
    case StartedRollType::SpringMin2Max:
    case StartedRollType::SpringMax2Min:
        if (IsHorizontal())
        {
            // A rising position is a falling bar value: from -550 to 500 with outer limits of 600,
            // the bar goes from about 0.96 to 0.08.
            const bool rising = m_startedRollType == StartedRollType::SpringMin2Max;
            SetScrollPos(m_scrollStartedPos = rising ? m_scrollPosMin : m_scrollPosMax, true);
            TweenBarTo(Pos2BarValue(rising ? m_scrollPosMax : m_scrollPosMin, true), m_firstShowTime, Ease::OutSine);
        }
        return false;
    case StartedRollType::LastPosOffet: return IsHorizontal() && RollToLastPosition();
    default: return false;
    }
}

bool ScrollPositionControl::RollToLastPosition()
{
    // The stored value may come from a time when the limits were wider, so it is brought inside
    // them before it becomes a target.
    m_scrollStartedPos = glm::clamp(m_scrollStartedPos, m_scrollPosMin, m_scrollPosMax);
    if (!m_firstLoad && std::abs(LocalX(m_scrollView->Owner()) - m_scrollStartedPos) < SamePlace)
        return false;

    SpringViewTo(m_firstLoad ? 0 : m_scrollStartedPos, m_scrollStartRollStrength);
    return true;
}

void ScrollPositionControl::StopScroll()
{
    // The button and the speed are cleared before the check, so they are reset even without a view
    // or a bar.
    m_btnPress = nullptr;
    m_speed = 0;
    if (!HaveViewAndBar())
        return;

    Tweens::Kill(*m_scrollBar);
    Tweens::Kill(m_scrollView->GetTransform());
    PanelSpring::StopOn(m_scrollView->Owner());
}

void ScrollPositionControl::DragStarted()
{
    if (!OnDragStarted(this))
        StopScroll();
}

void ScrollPositionControl::DragFinished()
{
    if (!OnDragFinished(this))
        SpringBack();
}

// A listener that answers true prevents the saving too, not just the spring.
void ScrollPositionControl::StopMoving()
{
    if (OnScrollStopMoving(this))
        return;
    SpringBack();
    SaveScrollLastPos();
}

// Gives the x distance the content has to move, or nothing when no marker is inside. With the left
// marker at -900, its edge at -400 and the content moved to 520, the marker shows at -380. The
// edge is then at -920 in the content's space, so the way is -20.
std::optional<float> ScrollPositionControl::WayBackToEdge() const
{
    if (m_springType != SpringType::WithSpringObject || !IsHorizontal())
        return std::nullopt;

    // The left marker is inside when its way to its edge leads left, the right one when it leads right.
    const auto wayOf = [](const Ref<SceneObject>& marker, const Ref<SceneObject>& edge) {
        return marker && edge
                   ? GameUtils::World2Location(marker, edge->GetTransform().Position(), false).x - LocalX(marker)
                   : 0;
    };
    // The left marker is asked first, so it decides when both are inside.
    if (const float way = wayOf(m_spring1, m_panelSide1); way < -SamePlace)
        return way;
    if (const float way = wayOf(m_spring2, m_panelSide2); way > SamePlace)
        return way;
    return std::nullopt;
}

void ScrollPositionControl::SpringBack()
{
    const std::optional<float> way = WayBackToEdge();
    if (m_springBackClose || !way || !m_scrollView)
        return;

    // A bar tween still running would work against the spring. This also lets go of a held button
    // and sets `m_speed` to 0.
    StopScroll();
    SpringViewTo(LocalX(m_scrollView->Owner()) + *way, m_scrollSpringBackStrength);
}

// The arrow buttons.

void ScrollPositionControl::SetDefaultSpeed()
{
    m_beginSpeed = m_defaultBeginSpeed;
    m_increase = m_defaultIncrease;
    m_reduce = m_defaultReduce;
}

// Listeners are told before `m_btnContrltype` is read, so a change they make applies to this
// press.
bool ScrollPositionControl::OnBtnTouchAble(const Ref<DragObject>& sender)
{
    if (m_btnControlActive)
        OnButtonTouchBegin(this, sender);

    if (!HaveViewAndBar())
        m_btnPress = nullptr;
    else if (m_btnContrltype == ButtonControlType::Normal)
        BeginForNormal(*sender);
    else if (m_btnContrltype == ButtonControlType::ActionToEnd)
        BeginForActionToEnd(*sender);
    else if (m_btnContrltype == ButtonControlType::ActionDistance)
        BeginForActionDistance(*sender);
    return false;
}

bool ScrollPositionControl::OnBtnTouchEnd(const Ref<DragObject>& sender)
{
    if (m_btnControlActive)
        OnButtonTouchEnd(this, sender);
    // The spring may start before the step has ended; `SpringBack` then cuts the bar's tween short
    // through `StopScroll`.
    if (m_btnContrltype == ButtonControlType::ActionDistance && InSpringBackArea())
        SpringBack();
    m_btnPress = nullptr;
    return false;
}

void ScrollPositionControl::BeginForNormal(const DragObject& sender)
{
    const float direction = m_btn1 == &sender.Owner() ? -1 : 1;
    m_speed = m_beginSpeed = std::copysign(m_beginSpeed, direction);
    m_increase = std::copysign(m_increase, direction);
    m_btnPress = sender.Owner();
}

// `m_toEndTime` is the time for the whole bar, and a shorter way takes its share: from 0.75 to 1
// with 2 seconds, it takes 0.5.
void ScrollPositionControl::BeginForActionToEnd(const DragObject& sender)
{
    const bool known = m_btn1 == &sender.Owner() || m_btn2 == &sender.Owner();
    const float end = m_btn2 == &sender.Owner() ? 1 : 0;
    StepBarTo(end, known ? std::abs(end - m_scrollBar->Value()) * m_toEndTime : 0);
}

// The length is in content units and becomes a share of the bar: 400 of a width of 2000 is 0.2.
// From 0.9 that would give 1.1, which is clamped to 1.
void ScrollPositionControl::BeginForActionDistance(const DragObject& sender)
{
    const float direction = m_btn1 == &sender.Owner() ? -1 : m_btn2 == &sender.Owner() ? 1 : 0;
    StepBarTo(Clamp01(m_scrollBar->Value() + direction * m_actionDistanceLength / m_scrollSize.x),
              m_actionDistanceTime);
}

// Stopping first keeps a quick second press from running two tweens on the bar. The spring at the
// end covers a step that went past a marker.
void ScrollPositionControl::StepBarTo(float value, float seconds)
{
    StopScroll();
    TweenBarTo(value, seconds, m_actionDistanceEase).OnComplete({this, &ScrollPositionControl::SpringBack});
}

// Only `Normal` buttons work frame by frame; the other two kinds leave the movement to their
// tween.
void ScrollPositionControl::SuperUpdate()
{
    if (!HaveViewAndBar() || m_btnContrltype != ButtonControlType::Normal || !m_btnControlActive)
        return;

    if (m_btnPress)
        UpdatePosWithTouch();
    else
        UpdatePosWithOutTouch();
}

// Speed is in bar lengths per second. Starting at 0.2 with an increase of 0.1, it is 0.4 after 2
// seconds of holding.
void ScrollPositionControl::UpdatePosWithTouch()
{
    m_speed += Time::DeltaTime() * m_increase;
    SetBarValue(m_scrollBar->Value() + Time::DeltaTime() * m_speed);
}

void ScrollPositionControl::UpdatePosWithOutTouch()
{
    // Equal signs mean the bar is still running on from the last press. A speed of 0 falls through
    // to the other branch.
    if (m_beginSpeed * m_speed > 0)
    {
        // The size is lowered and the sign put back, so slowing down works both ways: -0.4 with a
        // reduction of 0.5 over 0.1 seconds gives -0.35. The floor of 0 keeps it from turning
        // round.
        m_speed = std::copysign(std::max(std::abs(m_speed) - Time::DeltaTime() * std::abs(m_reduce), 0.0f), m_speed);
        // When this starts a spring, `m_speed` is 0 afterwards and the line at the end no longer
        // pushes the bar on.
        SpringBack();
    }
    else
        m_speed = 0;
    SetBarValue(m_scrollBar->Value() + Time::DeltaTime() * m_speed);
}
