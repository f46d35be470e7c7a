/*
 * Shows a long list with a small pool of item objects, lending one to an entry while its cell is
 * in view. `Add`, `ClearData` and the setters just mark the grid dirty; `ExecuteImmediate` then
 * frees the items, lays out the cells and lets `SwapperUpdate` bind what can be seen. A moving
 * view calls `SwapperUpdate` as well. A removal runs in timed steps, from `RemoveList` through
 * `OnMovingCompleted` to `OnRemovingCompleted`, and `mIsRemoving` holds the other two paths back
 * until it ends.
 */
#include "components/scrolling/scroll_view_swapper.h"

#include "core/screen/screen_units.h"
#include "platform/base/log.h"
#include "platform/reflect/registry.h"
#include "platform/tween/tweens.h"

#include <algorithm>

namespace
{
constexpr float FadeSeconds = 0.15f, SlideSeconds = 0.3f;
constexpr float FadedScale = 0.15f;
constexpr float ParkingDistance = 99999;

// Ends the tweens still running on the item first, so that two fades do not pull at it together.
// The scale tween is returned because an item without a widget has no other.
Tween& FadeItem(Transform& trans, float alpha, float scale, float duration)
{
    if (const Ref<Widget> widget = trans.GetComponent<Widget>())
    {
        Tweens::Kill(*widget);
        Tweens::Fade(*widget, alpha, duration).SetEase(Ease::Linear);
    }
    Tweens::Kill(trans);
    return Tweens::Scale(trans, scale, duration).SetEase(Ease::InOutSine);
}

void FadeoutItem(Transform& trans, float duration)
{
    FadeItem(trans, 0, FadedScale, duration).OnComplete([item = Ref(trans.Owner())] { Destroy(item); });
}

void FadeinItem(Transform& trans, float duration)
{
    if (const Ref<Widget> widget = trans.GetComponent<Widget>())
        widget->SetAlpha(0);
    trans.SetLocalRotation({});
    trans.SetLocalScale(Vector3(FadedScale));
    FadeItem(trans, 1, 1, duration);
}

Ref<SceneObject> CreatePlaceholder()
{
    Log::Warning("需要在事件回调OnCreateSubItem中加入创建子项对象的实现!!!!");
    return SceneObject::Create("SubItem-Invalid");
}
} // namespace

void ScrollViewSwapper::Describe(Registry& types)
{
    using T = ScrollViewSwapper;
    // `CallLater` takes the two message names as strings, so a rename must be made here and at
    // those calls.
    types.Class<T, Component>("ScrollViewSwapper")
        .Hidden()
        .Property("MaxColumn", &T::MaxColumn, &T::SetMaxColumn)
        .Saved()
        .Hidden()
        .Property("CellWidth", &T::CellWidth, &T::SetCellWidth)
        .Saved()
        .Hidden()
        .Property("CellHeight", &T::CellHeight, &T::SetCellHeight)
        .Saved()
        .Hidden()
        .Message("OnMovingCompleted", &T::OnMovingCompleted)
        .Message("OnRemovingCompleted", &T::OnRemovingCompleted)
        .Internal("OnCreateSubItem", &T::OnCreateSubItem)
        .Internal("mItemBuffer", &T::mItemBuffer)
        .Internal("mDatas", &T::mDatas)
        .Internal("mScrollView", &T::mScrollView)
        .Internal("mBoundWidget", &T::mBoundWidget)
        .Internal("mEventMask", &T::mEventMask);
}

void ScrollViewSwapper::BufferInfo::Unbind()
{
    if (const Ref<DataInfo> entry = std::exchange(DataRef, nullptr))
        entry->Buffer = nullptr;
}

void ScrollViewSwapper::UnbindAll()
{
    for (const Ref<BufferInfo>& item : mItemBuffer)
        item->Unbind();
}

void ScrollViewSwapper::OnCreate()
{
    mScrollView = Owner().GetComponentInParent<ScrollView>();
    if (mScrollView)
        mScrollView->OnMoved.Add({this, &ScrollViewSwapper::OnViewMoved});
}

void ScrollViewSwapper::OnViewMoved()
{
    // Items in mid-slide are not where their entries belong, and a dirty grid is laid out anew by
    // the next `ExecuteImmediate`.
    if (!mIsRemoving && !IsDirty)
        SwapperUpdate();
}

void ScrollViewSwapper::OnDestroy()
{
    UnbindAll();
    // The mask hangs under the UI root and not under this object, so it has to be destroyed
    // separately.
    if (mEventMask)
        Destroy(mEventMask->Owner());
}

void ScrollViewSwapper::SetMaxColumn(int value)
{
    mMaxColumn = std::max(value, 1);
    IsDirty = true;
}

void ScrollViewSwapper::SetCellWidth(float value)
{
    mCellWidth = std::max(1.0f, value);
    IsDirty = true;
}

void ScrollViewSwapper::SetCellHeight(float value)
{
    mCellHeight = std::max(1.0f, value);
    IsDirty = true;
}

void ScrollViewSwapper::Add(Ref<Object> data)
{
    mDatas.emplace_back(New<DataInfo>())->ItemData = std::move(data);
    IsDirty = true;
}

void ScrollViewSwapper::ClearData()
{
    UnbindAll();
    mDatas.clear();
    IsDirty = true;
}

void ScrollViewSwapper::ClearAll()
{
    ClearData();
    for (const Ref<BufferInfo>& item : std::exchange(mItemBuffer, {}))
        if (item->Trans)
            Destroy(item->Trans->Owner());
}

void ScrollViewSwapper::ExecuteImmediate()
{
    // `IsDirty` is left as it is, so a change made during a removal is picked up in the first
    // frame after it.
    if (mIsRemoving)
        return;

    // Cleared before the work, so that an item handler which changes the list can mark it dirty
    // again for the next frame.
    if (std::exchange(IsDirty, false))
    {
        if (!OnCreateSubItem)
            OnCreateSubItem = &CreatePlaceholder;
        UnbindAll();
        MoveInvalidItemBufferToOutSide(); // Before the view measures its content, and for those that stay free.
        // A rebuilt list goes back to its start, whereas `RemoveList` passes false and keeps the
        // place.
        ResetCellRegion(true);
    }
    SwapperUpdate();
}

void ScrollViewSwapper::ResetCellRegion(bool resetScrollViewPosition)
{
    if (mDatas.empty())
    {
        if (const Ref<Widget> surface = std::exchange(mBoundWidget, nullptr))
            Destroy(surface->Owner());
        return;
    }

    const int count = static_cast<int>(mDatas.size());
    // With 3 columns and cells of 128 by 100, entry 7 is in column 1 and row 2, so at (128, -200).
    for (int k = 0; k < count; ++k)
        mDatas[k]->Position = Vector2(k % mMaxColumn, -(k / mMaxColumn)) * CellSize();

    // Seven entries in that grid take 3 columns and (7 - 1) / 3 + 1 = 3 rows, which is 384 by 300.
    Vector2 size = Vector2(std::min(count, mMaxColumn), (count - 1) / mMaxColumn + 1) * CellSize();
    const Vector2 movable(mScrollView->CanMoveHorizontally(), mScrollView->CanMoveVertically());
    // `movable` is 1 or 0 for each axis. A short list still fills the panel along an axis that
    // scrolls, so its empty part can be dragged too.
    size = glm::max(size, mScrollView->GetPanel().View().Size() * movable);

    if (!mBoundWidget)
    {
        const Ref<SceneObject> surface = SceneObject::Create("_BoundWidget", GetTransform());
        mBoundWidget = surface->AddComponent<Widget>();
        mBoundWidget->SetDepth(-1);
        AddWidgetCollider(*surface);
        surface->AddComponent<ScrollDragRelay>();
    }
    mBoundWidget->SetDimensions(SaturateToInt(size.x), SaturateToInt(size.y));
    // The first cell is centred on the origin, so the middle of 384 by 300 lies at (128, -100).
    mBoundWidget->GetTransform().SetLocalPosition({(size - CellSize()) * Vector2(0.5f, -0.5f), 0});

    if (resetScrollViewPosition)
        mScrollView->ResetPosition();
}

std::vector<Ref<Transform>> ScrollViewSwapper::SwapperUpdate()
{
    const std::array<Vector3, 4> corners = mScrollView->GetPanel().WorldCorners();
    const Vector2 topLeft = GetTransform().InverseTransformPoint(corners[1]);
    const Vector2 bottomRight = GetTransform().InverseTransformPoint(corners[3]);

    // An item's position is the middle of its cell, which stays partly in view until it is half a
    // cell outside the panel.
    const Bounds near = Bounds::Between({Vector2(topLeft.x, bottomRight.y) - CellSize() / 2.0f, 0},
                                        {Vector2(bottomRight.x, topLeft.y) + CellSize() / 2.0f, 0});
    // An item whose transform has gone must let go of its entry before the pool drops it below, or
    // the entry would keep its `Buffer` and not be shown again.
    for (const Ref<BufferInfo>& item : mItemBuffer)
        if (!item->Trans || !near.Contains({Vector2(item->Trans->LocalPosition()), 0}))
            item->Unbind();
    std::erase_if(mItemBuffer, [](const Ref<BufferInfo>& item) { return !item->Trans; });

    // A cell reaches half its size to either side of its middle. At a width of 128, x = 63 gives
    // column 0 and x = 64 column 1; at a height of 100, y = -70 gives ceil(0.2), row 1.
    const auto columnAt = [&](float x) { return SaturateToInt(std::floor(x / mCellWidth + 0.5f)); };
    const auto rowAt = [&](float y) { return SaturateToInt(std::ceil(-0.5f - y / mCellHeight)); };
    const int firstColumn = std::max(columnAt(topLeft.x), 0),
              lastColumn = std::min(columnAt(bottomRight.x), mMaxColumn - 1);

    // The items' handlers may change the list, so its length is asked anew each time.
    std::vector<Ref<Transform>> bound;
    // A handler that makes the grid dirty ends both loops, as the positions no longer fit the
    // list. A 64-bit index holds a far row times the column count.
    const auto isEntry = [&](std::int64_t index) { return !IsDirty && index < std::ssize(mDatas); };
    for (std::int64_t row = std::max(rowAt(topLeft.y), 0); row <= rowAt(bottomRight.y) && isEntry(row * mMaxColumn);
         ++row)
    {
        for (int column = firstColumn; column <= lastColumn && isEntry(row * mMaxColumn + column); ++column)
        {
            if (const Ref<DataInfo> entry = mDatas[row * mMaxColumn + column]; !entry->Buffer)
            {
                const Ref<BufferInfo> item = GetBuffer(entry->Position);
                bound.push_back(item->Trans);
                Show(*entry, *item);
            }
        }
    }
    return bound;
}

// Prefers the free item closest to the cell, and makes a new one when none is free. Parked items
// are far off, so one that has just left the panel tends to win.
Ref<ScrollViewSwapper::BufferInfo> ScrollViewSwapper::GetBuffer(Vector2 localPos)
{
    const auto distanceOf = [&](const Ref<BufferInfo>& item) {
        return glm::distance(Vector2(item->Trans->LocalPosition()), localPos);
    };

    Ref<BufferInfo> nearest;
    for (const Ref<BufferInfo>& item : mItemBuffer)
        if (!item->DataRef && item->Trans && (!nearest || distanceOf(item) < distanceOf(nearest)))
            nearest = item;

    if (!nearest)
    {
        const Ref<SceneObject> object = OnCreateSubItem();
        object->SetActive(true);
        nearest = New<BufferInfo>();
        nearest->Trans = object->GetTransform();
        nearest->Trans->SetParent(GetTransform(), false);
        nearest->Trans->SetLocalRotation({});
        nearest->Trans->SetLocalScale(Vector3(1));
        mItemBuffer.push_back(nearest);
    }
    nearest->Trans->SetLocalPosition({localPos, 0});
    return nearest;
}

void ScrollViewSwapper::Show(DataInfo& entry, BufferInfo& item)
{
    // Linked before the messages go out, so a handler that leads back to `SwapperUpdate` finds
    // this entry taken.
    entry.Buffer = item;
    item.DataRef = entry;

    SceneObject& object = item.Trans->Owner();
    // The first showing sends 1. An object that is inactive after this message is not sent the
    // data.
    object.SendMessage("OnDataEnter", ++entry.ShowTimes);
    if (object.ActiveInHierarchy() && !object.SendMessage("OnDataChanged", entry.ItemData))
        Log::Error(fmt::format("\"{}\" has no receiver for OnDataChanged", object.Name()));
}

// Free items are not deactivated but moved out of sight, across the direction of scrolling, so
// that they do not lengthen the content along it.
void ScrollViewSwapper::MoveInvalidItemBufferToOutSide()
{
    const Vector3 across = mScrollView->movement == ScrollMovement::Horizontal ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
    for (const Ref<BufferInfo>& item : mItemBuffer)
        if (!item->DataRef && item->Trans)
            item->Trans->SetLocalPosition(across * ParkingDistance);
}

// Each object given removes one entry, because `datas` is a copy that gets used up: with A twice
// in the list, {A} leaves one of them.
void ScrollViewSwapper::RemoveList(std::vector<Ref<Object>> datas)
{
    float duration = 0;
    std::erase_if(mDatas, [&](const Ref<DataInfo>& entry) {
        const auto match = std::ranges::find(datas, entry->ItemData);
        if (match == datas.end())
            return false;

        datas.erase(match);
        if (const Ref<BufferInfo> item = entry->Buffer)
        {
            // The item leaves the pool at once, so its object cannot be lent to another entry
            // while it fades out and is destroyed.
            item->Unbind();
            std::erase(mItemBuffer, item);
            if (item->Trans)
                FadeoutItem(*item->Trans, duration = FadeSeconds);
        }
        return true;
    });

    ResetCellRegion(false);
    for (const Ref<BufferInfo>& item : mItemBuffer)
        if (item->DataRef && item->Trans && Vector2(item->Trans->LocalPosition()) != item->DataRef->Position)
            Tweens::LocalMove(*item->Trans, {item->DataRef->Position, 0}, duration = SlideSeconds)
                .SetEase(Ease::InOutSine);

    if (duration == 0)
        return MoveInvalidItemBufferToOutSide();

    mIsRemoving = true;
    EnableEvent(false);
    CancelCalls(); // Of a removal that is still under way: this one ends both.
    // The extra 0.05 seconds let the tweens finish: after a slide of 0.3 the call comes at 0.35.
    CallLater("OnMovingCompleted", duration + 0.05f);
}

// Entries that moved up into view get items here, which fade in. If none is bound, since nothing
// came into view, a handler threw or the grid was already dirty, the removal ends at once.
void ScrollViewSwapper::OnMovingCompleted()
{
    std::vector<Ref<Transform>> items;
    Guarded([&] { items = SwapperUpdate(); }); // The mask must come down whatever the items do.
    std::erase_if(items, [](const Ref<Transform>& item) { return !item; });
    if (items.empty())
        return OnRemovingCompleted();

    for (const Ref<Transform>& item : items)
        FadeinItem(*item, FadeSeconds);
    CallLater("OnRemovingCompleted", FadeSeconds);
}

void ScrollViewSwapper::OnRemovingCompleted()
{
    mIsRemoving = false;
    EnableEvent(true);
    MoveInvalidItemBufferToOutSide();
    mScrollView->Press(false);
}

// `b` says whether touches get through, so false turns the mask on. The mask is made by the first
// call that finds a UI root, then kept and switched.
void ScrollViewSwapper::EnableEvent(bool b)
{
    if (const Ref<SceneObject> root = mEventMask ? nullptr : QZVEXITools::GetActiveUIRootGameObject())
    {
        mEventMask = SceneObject::Create("ScrollView-Swapper-Event-Mask", root->GetTransform())->AddComponent<Panel>();
        mEventMask->SetDepth(999);
        const Ref<Widget> cover = AddWidget<Widget>(mEventMask->Owner());
        cover->SetDimensions(9999, 9999);
        AddWidgetCollider(cover->Owner());
    }
    if (mEventMask)
        mEventMask->Owner().SetActive(!b);
}
