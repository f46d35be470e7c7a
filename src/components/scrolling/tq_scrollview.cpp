/*
 * Scrolls content in two separate steps: touches move a pull point, and `OnFrame` brings the
 * content's centre a share of the way toward it. `Press` claims one touch, and other fingers are
 * ignored until that one is let go. `Refresh` must run again after drag items are added, moved or
 * removed, since the content is measured there and nowhere else.
 */
#include "components/scrolling/tq_scrollview.h"

#include "components/touch/current_touch.h"
#include "core/objects/object_search.h"
#include "platform/reflect/registry.h"
#include "platform/scene/clock.h"
#include "platform/ui/ui_camera.h"

void TQScrollview::Describe(Registry& types)
{
    using T = TQScrollview;
    types.Class<T, Component>("TQScrollview", Scripts::Hidden)
        .Field("ContainerSize", &T::ContainerSize, Scripts::Hidden)
        .Field("Spring", &T::Spring, Scripts::Hidden)
        .Field("AutoSpring", &T::AutoSpring, Scripts::Hidden)
        .Field("Inertia", &T::Inertia, Scripts::Hidden)
        .Field("DragScale", &T::DragScale, Scripts::Hidden)
        .Internal("OnScrolling", &T::OnScrolling)
        .Internal("mSubGrid", &T::mSubGrid);
}

void TQScrollview::Refresh()
{
    FixedGrid();
    ResetSubGridSize();
}

void TQScrollview::FixedGrid()
{
    constexpr char GridName[] = "lsv__Grid";
    mSubGrid = QZUtils::FindGameObjectByName(Owner(), GridName);
    if (!mSubGrid)
        mSubGrid = SceneObject::Create(GridName, GetTransform());
}

void TQScrollview::ResetSubGridSize()
{
    const std::vector<Ref<TQScrollviewDragItem>> items = mSubGrid->GetComponentsInChildren<TQScrollviewDragItem>();
    // Starts from the first item and not from zero, which would stretch the extent to the origin.
    // Items at x = 100 and 300 give a centre of 200 and a size of 200.
    Bounds extent{items.empty() ? Vector3() : items.front()->GetTransform().LocalPosition()};
    for (const Ref<TQScrollviewDragItem>& item : items)
        extent.Encapsulate(item->GetTransform().LocalPosition());

    mPullPoint = mSubGridOffset = extent.center;
    mSubGridSize = extent.size;
}

// Meets the camera's ray with the object's plane. The fallback repeats the last point, which makes
// that drag step zero.
Vector2 TQScrollview::CalcHitLocalPosition(Vector2 screenPos) const
{
    const Transform& transform = GetTransform();
    const Ray ray = Camera::Main()->ScreenPointToRay(screenPos);
    const float distance =
        glm::dot(transform.Position() - ray.origin, transform.Forward()) / glm::dot(ray.direction, transform.Forward());
    const Vector2 point = transform.InverseTransformPoint(ray.PointAt(distance));
    return IsFinite(point) ? point : mLastPos; // Seen from its edge, the plane cannot be pointed at.
}

void TQScrollview::Press(bool pressed)
{
    if (pressed && !mTouchId)
    {
        mLastPos = CalcHitLocalPosition(CurrentTouch::Position());
        mTouchId = UiCamera::CurrentTouchId();
        // Stops a spring that is still running, so the content does not slide on under the finger.
        mPullPoint = ContentCenter();
        // A tap without a drag must not add the last step of an earlier touch as inertia.
        mLastMoveDir = {};
    }
    else if (!pressed && mTouchId == UiCamera::CurrentTouchId())
    {
        mPullPoint += mLastMoveDir * Inertia;
        LetGo();
    }
}

// The pull point is not restricted while held, so content can be drawn past its limits; `LetGo`
// brings it back.
void TQScrollview::Drag()
{
    if (mTouchId != UiCamera::CurrentTouchId())
        return;

    const Vector2 point = CalcHitLocalPosition(CurrentTouch::Position());
    mLastMoveDir = (point - std::exchange(mLastPos, point)) * DragScale;
    mPullPoint += mLastMoveDir;
}

void TQScrollview::RemoveEventFocus()
{
    if (const Ref<TouchRecord> touch = mTouchId ? UiCamera::GetTouch(*mTouchId, false) : UiCamera::CurrentTouch())
        touch->Drop();
    LetGo();
}

void TQScrollview::LetGo()
{
    mTouchId.reset();
    RestrictPullPointInContainerRect();
}

void TQScrollview::RestrictPullPointInContainerRect()
{
    // As far as two edges can meet: large content then covers the container, and small content lies inside it.
    const Vector2 reach = glm::abs(mSubGridSize - ContainerSize) / 2.0f;
    // Content of 1000 in a container of 600 gives a reach of 200, and so does content of 200: the
    // centre may go from -200 to 200.
    mPullPoint = glm::clamp(mPullPoint, -reach, reach);
}

void TQScrollview::OnFrame()
{
    if (!mSubGrid)
        return;
    if (mTouchId && !UiCamera::GetTouch(*mTouchId, false))
        LetGo(); // The item that was pressed has gone before the finger lifted.

    // The clamp keeps a long frame from overshooting. In 0.02 seconds a `Spring` of 10 covers 0.2
    // of the remaining way, and an `AutoSpring` of 3 covers 0.06.
    const Vector2 delta =
        (mPullPoint - ContentCenter()) * Clamp01(Time::DeltaTime() * (mTouchId ? Spring : AutoSpring));
    Transform& content = mSubGrid->GetTransform();
    content.SetLocalPosition(content.LocalPosition() + Vector3(delta, 0));
    OnScrolling(this, delta);
}

void TQScrollviewDragItem::Describe(Registry& types)
{
    types.Class<TQScrollviewDragItem, Component>("TQScrollviewDragItem", Scripts::Hidden)
        .Message("OnPress", &TQScrollviewDragItem::OnPress)
        .Message("OnDrag", &TQScrollviewDragItem::OnDrag)
        .Internal("ScrollView", &TQScrollviewDragItem::ScrollView);
}

void TQScrollviewDragItem::OnFirstFrame()
{
    if (const Ref<Transform> parent = GetTransform().Parent())
        ScrollView = parent->Owner().GetComponentInParent<TQScrollview>();
}

void TQScrollviewDragItem::OnPress(bool pressed)
{
    if (ScrollView)
        ScrollView->Press(pressed);
}

void TQScrollviewDragItem::OnDrag()
{
    if (ScrollView)
        ScrollView->Drag();
}
