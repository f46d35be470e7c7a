#pragma once

#include "components/shop/store_adapter.h"
#include "components/touch/drag_object.h"
#include "platform/ui/label.h"
#include "platform/ui/picture_widgets.h"
#include "platform/ui/scroll_view.h"

/// One cell of a shelf: it shows an item's picture, and lets a finger tap it, scroll past it, or pull the picture out.
/// The picture is the texture widget "Icon" or the sprite widget "Sprite" among its descendants; each carries a
/// `DragObject` and a `ScrollDragRelay`. Scripts set it up between its creation and its first frame.
///
/// scroll_item.cpp has its set-up and its look, scroll_item_touch.cpp what a touch does.
class ScrollItem final : public Component
{
public:
    static void Describe(Registry& types);

    /// Only kept for the scripts.
    enum class State
    {
        Normal,
        Selected,
        New,
        LevelLimit,
        Locked,
        GetFree,
        Costed,
    };

    enum class TouchEffect
    {
        None,
        Scale,
        ScaleWithAlpha1,                         ///< The frame shows the touch, too.
        ScaleWithAlphaAndRestoreOldSelectAlpha1, ///< And the frames of its siblings go back to normal.
    };

    using EventNormal = Event<void(Ref<ScrollItem> item, Ref<DragObject> sender)>;
    using EventMoving = Event<void(Ref<ScrollItem> item, Vector3 collisionPos, Ref<DragObject> sender)>;
    using EventCollision = Event<bool(Ref<ScrollItem> item, Vector3 collisionPos, Ref<DragObject> sender)>;
    using EventGet = Event<void(Ref<ScrollItem> sender)>;
    using LuaEventGoldCost = Event<bool(Ref<ScrollItem> sender, std::string key)>;

    /// What a dragged picture is called once it has left a copy behind.
    static constexpr char DragItemName[] = "DragItem";

    /// A cell from a template of the current game; null when that does not load. `dressKey` is the item's line, and
    /// `dragValue` how far along one axis a finger must go to pull the picture out.
    static Ref<ScrollItem> Generate(const std::string& prefabPath, const std::string& dressKey,
                                    const Ref<Transform>& parent, std::string resourcePath, Vector3 localPos,
                                    Vector2 dragValue);

    void SetFrameSize(Vector2 size);
    void SetFrameColor(bool isTouch);
    void RestoreFrame();

    /// Restores the frames of the other items in the scroll view of `it`, or of this one.
    void RestoreSaveParentFrame(const Ref<ScrollItem>& it);

    void PlayUtilItemEffect();
    void PlayUtilFrameEffect();
    void PlayClickedEffect();
    void PlayDragOutEffect();

    /// Whether it lies wholly between the markers `mVisibleLB` and `mVisibleRT`.
    bool InVisibleRange() const;

    /// The world position of the icon, also for a sprite item.
    Vector3 GetCollisionPos() const { return mIcon->GetTransform().Position(); }
    Vector3 GetOffsetPos() const { return {}; }

    /// With `m_autoMoveDragItem2BoxRoot`, takes the dragged picture out of the clipped shelf.
    void MoveDragItemToBoxRoot();

    /// Leaves a copy in the shelf and renames the icon. With `createEvent` the copy becomes the item's icon.
    Ref<TextureWidget> CloneIcon(bool createEvent);

    /// A new widget under `go` with the item's picture; a number that ends its texture's name becomes its depth.
    Ref<SceneObject> CreateUIWidget(const Ref<SceneObject>& go, const std::string& widgetName);

    /// An instance of `from`, which with `isDragOut` follows the dragged picture.
    Ref<SceneObject> InstantiateUIWidget(const Ref<SceneObject>& parent, const Ref<SceneObject>& from,
                                         const std::string& widgetName, bool isDragOut, bool visibleDragOut);

    EventNormal OnTouchBegin, OnTouchEnd, OnDragOut, OnClick;
    EventMoving OnMoving;               ///< Each step after the drag-out.
    EventMoving OnMovingWithOutDragOut; ///< Each step, before anything is decided.
    EventCollision OnMoveEnd;           ///< True accepts the drop.
    EventNormal OnReturnBack;           ///< After an accepted drop.
    EventGet OnGet;                     ///< It has been bought.

    // The scripts answer: is it bought, pay for it, can the player pay.
    LuaEventGoldCost OnLuaIsGoldCost, OnLuaGoldCost, OnLuaGoldCanCost;

    Ref<ScrollItemTemplateData> Template;
    std::string ResourceFilePath;
    std::string TextureSuffix = ".png";
    State mCurState = State::Normal;

    // Found at its creation. The box root is its grandparent.
    Ref<Transform> mBoxsRoot;
    Ref<SpriteWidget> mLock, mGetFree, mPrice, mSprite;
    Ref<TextureWidget> mIcon;
    Ref<Widget> mFrame, mLimit;
    Ref<Label> mNumLab;
    Ref<SceneObject> mSideTop, mSideBottom, mSideLeft, mSideRight;

    bool mFristTouchColor = false;    ///< The frame starts in its touched look.
    bool mUseFrameTouchColor = false; ///< That look is a colour rather than half the alpha.
    Color mFrameOldColor = Color::White;
    Color mFrameTouchColor{0.882f, 0.882f, 0.882f};
    Vector2 m_uwScale2th{1}; ///< A second factor on the picture's size.
    bool mDoCurClickedEffect = true;

    Ref<SceneObject> mVisibleLB, mVisibleRT;
    ScrollMovement mMovement = ScrollMovement::Horizontal;
    Vector2 mDragValue;
    float moveMinDistance = 25; ///< How far the finger may stray across the drag-out axis, in UI units.

    int index = -1, parentIndex = -1;
    std::string key, getfreekey;
    bool canMultipleChoice = false;
    int originDepth = 0;

    bool mAlwaysClone = true;
    bool mAfterOnMoveEndDoNothing = false;
    std::string mMainTextureFile, mMainAtlasFile, mMainSpriteFile;
    bool mIsSprite = false;
    TouchEffect mClickedEffect = TouchEffect::None, mDragOutEffect = TouchEffect::None;
    Vector2 m_onDragDeltaScale{1};
    bool m_autoMoveDragItem2BoxRoot = false;

private:
    void OnCreate() override { SuperAwake(); }
    void OnFirstFrame() override { SuperStart(); }

    void SuperAwake();
    void SuperStart();
    void ShowSprite();
    void ShowTexture();
    void SetUpFrame();
    bool HasEffect(TouchEffect effect) const { return mClickedEffect == effect || mDragOutEffect == effect; }
    std::string WithSuffix(const std::string& path) const;

    // The store adapter's questions, passed on to the scripts.
    bool OnCanGoldCost(const Ref<Cs2LuaMessage>&, const std::string& asked) { return Ask(OnLuaGoldCanCost, asked); }
    bool OnGoldCost(const Ref<Cs2LuaMessage>&, const std::string& asked) { return Ask(OnLuaGoldCost, asked); }
    bool OnIsGoldCost(const Ref<Cs2LuaMessage>&, const std::string& asked) { return Ask(OnLuaIsGoldCost, asked); }
    void OnGoldGet(const Ref<StoreAdapter>&) { OnGet(this); }
    bool Ask(const LuaEventGoldCost& question, const std::string& asked)
    {
        return asked == Template->key && question(this, asked);
    }

    /// Makes the picture's `DragObject` report to this item. Icon and sprite share their handlers.
    void Wire(DragObject& drag);

    /// For a picture that has left the shelf for good: its touches are its own, and no go-back of its `DragObject`
    /// treats it as back in the shelf.
    void Unwire(DragObject& drag);
    bool OnPictureTouchBegin(const Ref<DragObject>& sender);
    bool OnPictureMoving(const Ref<DragObject>& sender, Vector2 delta);
    bool OnPictureTouchEnd(const Ref<DragObject>& sender);
    bool OnPictureGoBack(const Ref<DragObject>& sender);

    /// Whether a handler has destroyed the item or the picture, which leaves nothing more to do with this touch.
    bool IsGone(const DragObject& sender) const;

    /// The item's present picture of the kind that `sender` drags.
    Ref<PictureWidget> PictureOf(const DragObject& sender) const;
    bool IsPulledOut(float tolerance);
    void ClickInsteadOfDrag(DragObject& sender, bool raise);
    void DragOut(DragObject& sender);
    bool Drop(DragObject& sender);
    Ref<PictureWidget> LeaveCopy(PictureWidget& picture, bool createEvent);

    /// The child called `DragItemName`: the latest, when refused ones have come back before it.
    Ref<SceneObject> FindDragItem() const;
    void JoinShelfPanel(Widget& picture) const;
    void ReloadPicture(PictureWidget& picture);

    bool mIsMoved = false, mIsClick = false; ///< Of the present touch.
    Vector2 mLastTouchPos;                   ///< Of the press, in pixels.
    Vector2 mPreviousTouchPos;               ///< At the last step of the present touch, in pixels.
    Ref<SceneObject> latestDragItem;
};

namespace GameUtils
{
/// Appends the visible items among the children of `scroll`, and answers the first of the list or a random one.
Ref<ScrollItem> GetVisibleItem(const Ref<SceneObject>& scroll, std::vector<Ref<ScrollItem>>& itemList, bool rand);
} // namespace GameUtils
