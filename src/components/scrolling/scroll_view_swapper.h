#pragma once

#include "platform/base/errors.h"
#include "platform/ui/scroll_view.h"

/// Shows a long list as a grid inside the scroll view above it, with only as many item objects as can be seen at once.
/// An item that gets an entry is sent "OnDataEnter" with how often that entry has been shown, then "OnDataChanged" with
/// its data. Rows go downward, and the first cell is centred on the object. Scripts do not see this component.
class ScrollViewSwapper final : public Component
{
public:
    static void Describe(Registry& types);

    void Add(Ref<Object> data);

    /// The items fade out and the others slide to their new cells, while a mask keeps all touches away.
    void Remove(const Ref<Object>& data) { RemoveList({data}); }
    void RemoveList(std::vector<Ref<Object>> datas);

    /// `ClearAll` also destroys the item objects.
    void ClearData();
    void ClearAll();

    /// Throws `TypeError` for data that is not a `T`.
    template <class T>
    std::vector<Ref<T>> Query(const Callback<bool(Ref<T>)>& queryCallback) const
    {
        std::vector<Ref<T>> found;
        for (const Ref<DataInfo>& entry : std::vector(mDatas))
        {
            const Ref<T> data = entry->ItemData.As<T>();
            if (entry->ItemData && !data)
                throw TypeError("The grid holds data of another type");
            if (data && queryCallback(data))
                found.push_back(data);
        }
        return found;
    }

    template <class T>
    std::vector<Ref<T>> GetDataList() const
    {
        return Query<T>([](const Ref<T>&) { return true; });
    }

    /// Does now what the next frame would.
    void ExecuteImmediate();

    /// Each is at least 1.
    int MaxColumn() const { return mMaxColumn; }
    float CellWidth() const { return mCellWidth; }
    float CellHeight() const { return mCellHeight; }
    void SetMaxColumn(int value);
    void SetCellWidth(float value);
    void SetCellHeight(float value);

    /// Makes a new item object.
    Callback<Ref<SceneObject>()> OnCreateSubItem;
    bool IsDirty = true;

private:
    struct BufferInfo;

    struct DataInfo : Object
    {
        int ShowTimes = 0;
        Ref<BufferInfo> Buffer; ///< The item that shows it.
        Vector2 Position;
        Ref<Object> ItemData;
    };

    struct BufferInfo : Object
    {
        Ref<Transform> Trans;
        Ref<DataInfo> DataRef; ///< Null while it is free.

        void Unbind();
    };

    void OnCreate() override;
    void OnFrame() override { ExecuteImmediate(); }

    /// A view that coasts moves after the frame hooks: cells bound only once a frame would show a strip at its
    /// leading edge empty for a frame.
    void OnViewMoved();
    void OnDestroy() override;

    Vector2 CellSize() const { return {mCellWidth, mCellHeight}; }
    void UnbindAll();
    void ResetCellRegion(bool resetScrollViewPosition);

    /// Binds the entries that can be seen, and answers the items that it gave them.
    std::vector<Ref<Transform>> SwapperUpdate();
    Ref<BufferInfo> GetBuffer(Vector2 localPos);
    void Show(DataInfo& entry, BufferInfo& item);
    void MoveInvalidItemBufferToOutSide();

    void OnMovingCompleted();
    void OnRemovingCompleted();
    void EnableEvent(bool b);

    int mMaxColumn = 512;
    float mCellWidth = 128, mCellHeight = 128;
    std::vector<Ref<BufferInfo>> mItemBuffer;
    std::vector<Ref<DataInfo>> mDatas;
    Ref<ScrollView> mScrollView;
    Ref<Widget> mBoundWidget; ///< Spans the whole grid, for the scroll view to measure and for fingers to drag.
    bool mIsRemoving = false;
    Ref<Panel> mEventMask;
};
