#include "components/shelf/scroll_item.h"

#include "components/touch/current_touch.h"
#include "components/touch/press_switches.h"
#include "core/maths/numbers.h"
#include "core/objects/game_object_adapter.h"
#include "core/objects/object_search.h"
#include "core/screen/screen_units.h"
#include "core/text/text_parsing.h"
#include "core/widgets/widget_shortcuts.h"
#include "packs/loading/resources_manager.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_bodies.h"
#include "platform/scene/instantiate.h"
#include "platform/tween/tweens.h"

namespace
{
constexpr float SettleSeconds = 0.3f;

std::string TextureNameOf(const Widget& widget)
{
    return widget.MainTexture() ? widget.MainTexture()->Name() : "";
}

/// A new child of `parent` that shows what `source` shows.
Ref<PictureWidget> AddTwin(PictureWidget& source, SceneObject& parent, const std::string& name)
{
    if (const Ref<SpriteWidget> sprite = Ref(source).As<SpriteWidget>())
    {
        const Ref<SpriteWidget> twin = AddWidget<SpriteWidget>(parent, name);
        twin->SetAtlas(sprite->GetAtlas());
        twin->SetSpriteName(sprite->SpriteName());
        return twin;
    }

    const Ref<TextureWidget> twin = AddWidget<TextureWidget>(parent, name);
    twin->SetMainTexture(source.MainTexture());
    return twin;
}

void CopyCollider(const Widget& source, Widget& copy)
{
    if (const Ref<BoxCollider2D> flat = source.GetComponent<BoxCollider2D>();
        flat && !source.GetComponent<BoxCollider>())
    {
        const Ref<BoxCollider2D> own = copy.Owner().AddComponent<BoxCollider2D>();
        own->offset = flat->offset;
        own->size = flat->size;
        own->isTrigger = true;
        copy.Owner().AddComponent<Rigidbody2D>()->gravityScale = 0;
        copy.autoResizeCollider = source.autoResizeCollider;
    }
    else if (const Ref<BoxCollider> own = AddWidgetCollider(copy.Owner()), box = source.GetComponent<BoxCollider>();
             box)
    {
        own->center = box->center;
        own->size = {Vector2(box->size), 0};
        copy.autoResizeCollider = source.autoResizeCollider;
    }
}

/// Whether some point of the straight way from `from` to `to` lies less than `tolerance` across `axis` and passes
/// `threshold` along it, as `GameUtils::CompareAbs` passes it.
bool WayPassesDragOut(Vector2 from, Vector2 to, int axis, float tolerance, float threshold)
{
    const auto passes = [&](Vector2 way) {
        return std::abs(way[1 - axis]) < tolerance && GameUtils::CompareAbs(way[axis], threshold);
    };
    // A threshold of nothing is passed wherever the finger is, the press included, so every first step would pull:
    // where the step ends decides instead, and a quick move across scrolls the shelf.
    if (GameUtils::FloatEquals(threshold, 0))
        return passes(to);

    // Each condition holds on one side of a point of the way: narrow [lo, hi] down to where all of them hold.
    float lo = 0, hi = 1;
    const auto above = [&](float start, float end, float bound) {
        if (start == end)
        {
            if (!(start > bound))
                hi = -1;
            return;
        }
        const float at = (bound - start) / (end - start);
        if (end > start)
            lo = std::max(lo, at);
        else
            hi = std::min(hi, at);
    };
    above(from[1 - axis], to[1 - axis], -tolerance);
    above(-from[1 - axis], -to[1 - axis], -tolerance);
    const float side = threshold > 0 ? 1 : -1;
    above(side * from[axis], side * to[axis], side * threshold);
    return lo <= hi && passes(Lerp(from, to, (lo + hi) / 2));
}

/// Sends a smooth drag to where the finger is.
void HeadForFinger(DragObject& drag)
{
    const Vector3 finger(Vector2(CurrentTouch::WorldPoint()), 0);
    const Ref<Transform> parent = drag.GetTransform().Parent();
    drag.SetRealPos(parent ? parent->InverseTransformPoint(finger) : finger);
}
} // namespace

void ScrollItem::Wire(DragObject& drag)
{
    drag.TouchEffectScaleBy = drag.TouchEffectPositionBy = {};
    drag.IsSmoothMove = true;
    drag.TouchIncreaseZorder = 0;
    drag.OnTouchBegin.Add({this, &ScrollItem::OnPictureTouchBegin});
    drag.OnMoving.Add({this, &ScrollItem::OnPictureMoving});
    drag.OnTouchEnd.Add({this, &ScrollItem::OnPictureTouchEnd});
    drag.OnGoBack.Add({this, &ScrollItem::OnPictureGoBack});
}

void ScrollItem::Unwire(DragObject& drag)
{
    drag.OnTouchBegin.Remove({this, &ScrollItem::OnPictureTouchBegin});
    drag.OnMoving.Remove({this, &ScrollItem::OnPictureMoving});
    drag.OnTouchEnd.Remove({this, &ScrollItem::OnPictureTouchEnd});
    drag.OnGoBack.Remove({this, &ScrollItem::OnPictureGoBack});
}

bool ScrollItem::IsGone(const DragObject& sender) const
{
    return IsDestroyed() || sender.IsDestroyed();
}

Ref<PictureWidget> ScrollItem::PictureOf(const DragObject& sender) const
{
    return sender.GetComponent<SpriteWidget>() ? Ref<PictureWidget>(mSprite) : Ref<PictureWidget>(mIcon);
}

bool ScrollItem::OnPictureTouchBegin(const Ref<DragObject>& sender)
{
    mIsMoved = mIsClick = false;
    mLastTouchPos = mPreviousTouchPos = CurrentTouch::Position();
    mDoCurClickedEffect = true;
    sender->CanDragMove = false; // Until the gesture turns out to be a drag-out.
    OnTouchBegin(this, sender);
    return false;
}

bool ScrollItem::IsPulledOut(float tolerance)
{
    // The finger is seen once a frame, and a flick may go in one step from near the press to far across: judging the
    // way it went since the last step, rather than where it is now, gives the same answer at any speed.
    const int axis = mDragValue.x == 0;
    const Vector2 now = CurrentTouch::Position(), before = std::exchange(mPreviousTouchPos, now);
    return WayPassesDragOut(QZVEXITools::Pixel2Vexi(before - mLastTouchPos),
                            QZVEXITools::Pixel2Vexi(now - mLastTouchPos), axis, tolerance, mDragValue[axis]);
}

bool ScrollItem::OnPictureMoving(const Ref<DragObject>& sender, Vector2)
{
    if (OnMovingWithOutDragOut)
        OnMovingWithOutDragOut(this, GetCollisionPos(), sender);
    if (IsGone(*sender))
        return true;
    mIsMoved = true;

    if (!Template->CanDrag)
    {
        if (IsPulledOut(moveMinDistance))
            ClickInsteadOfDrag(*sender, !std::exchange(mIsClick, true));
    }
    else if (sender->CanDragMove)
    {
        if (OnMoving)
            OnMoving(this, GetCollisionPos(), sender);
    }
    else if (IsPulledOut(moveMinDistance + 5))
    {
        if (const Ref<StoreAdapter> store = GetComponent<StoreAdapter>(); store && store->IsGoldLock())
            ClickInsteadOfDrag(*sender, true);
        else
            DragOut(*sender);
        return true;
    }
    return false;
}

void ScrollItem::ClickInsteadOfDrag(DragObject& sender, bool raise)
{
    sender.RemoveEventFocus();
    sender.GetTransform().SetLocalScale(sender.StartScale());
    if (raise)
        OnClick(this, sender);
    if (!IsGone(sender))
        PlayClickedEffect();
}

void ScrollItem::DragOut(DragObject& sender)
{
    sender.CanDragMove = true;
    if (const Ref<ScrollDragRelay> relay = sender.GetComponent<ScrollDragRelay>())
    {
        relay->SetEnabled(false);
        if (const Ref<ScrollView> view = relay->View())
            view->Press(false);
    }

    const Ref<PictureWidget> picture = PictureOf(sender);
    const bool copies = !Template->IconDrag.empty() && (mAlwaysClone || Template->IconDrag != TextureNameOf(*picture));
    if (copies)
        LeaveCopy(*picture, true);
    else
    {
        HeadForFinger(sender);
        picture->SetPanel(Panel::Above(mBoxsRoot));
    }

    const Ref<Transform> parentBefore = sender.GetTransform().Parent();
    if (OnDragOut)
    {
        PlayDragOutEffect();
        OnDragOut(this, sender);
        if (IsGone(sender))
            return;
        MoveDragItemToBoxRoot();
    }
    if (copies || sender.GetTransform().Parent() != parentBefore)
        HeadForFinger(sender);
}

Ref<TextureWidget> ScrollItem::CloneIcon(bool createEvent)
{
    return LeaveCopy(*Ref(mIcon), createEvent).As<TextureWidget>();
}

Ref<PictureWidget> ScrollItem::LeaveCopy(PictureWidget& picture, bool createEvent)
{
    const Ref<PictureWidget> copy = AddTwin(picture, Owner(), picture.Name());
    copy->SetType(picture.Type());
    copy->SetEnabled(picture.Enabled());
    copy->SetDimensions(picture.Width(), picture.Height());
    copy->SetDepth(originDepth);
    if (copy->Owner().ActiveInHierarchy())
        CopyCollider(picture, *copy);
    picture.SetName(DragItemName);
    latestDragItem = picture.Owner();
    if (!createEvent)
        return copy;

    // Before the relay, as in the cell's template: a drag step reaches them in this order, and the one that pulls the
    // picture out must switch the relay off before it scrolls the shelf.
    const Ref<DragObject> drag = copy->Owner().AddComponent<DragObject>();
    Wire(*drag);
    drag->CanDragMove = false;
    drag->SetOnDragDeltaScale2D(m_onDragDeltaScale);

    const Ref<ScrollDragRelay> relay = picture.GetComponent<ScrollDragRelay>();
    copy->Owner().AddComponent<ScrollDragRelay>()->scrollView = relay ? relay->View() : nullptr;
    Destroy(relay);
    JoinShelfPanel(*copy);

    // The popup shows the picture of the store adapter, which must not be the one that leaves.
    if (const Ref<StoreAdapter> store = GetComponent<StoreAdapter>(); store && store->m_mainObject == &picture.Owner())
        store->m_mainObject = copy->Owner();
    if (mSprite == &picture)
        mSprite = copy.As<SpriteWidget>();
    else
        mIcon = copy.As<TextureWidget>();
    return copy;
}

Ref<SceneObject> ScrollItem::FindDragItem() const
{
    const bool waiting = latestDragItem && latestDragItem->Name() == DragItemName &&
                         latestDragItem->GetTransform().Parent() == &GetTransform();
    return waiting ? latestDragItem : QZUtils::FindGameObjectByName(Owner(), DragItemName);
}

void ScrollItem::JoinShelfPanel(Widget& picture) const
{
    picture.SetPanel(Panel::Above(GetTransform().Parent()));
}

void ScrollItem::MoveDragItemToBoxRoot()
{
    const Ref<SceneObject> dragged = FindDragItem();
    if (!m_autoMoveDragItem2BoxRoot || !dragged)
        return;

    GameUtils::ChangeUIPanel(dragged, Panel::Above(mBoxsRoot), true);
    dragged->GetTransform().SetParent(mBoxsRoot);
}

bool ScrollItem::OnPictureTouchEnd(const Ref<DragObject>& sender)
{
    OnTouchEnd(this, sender);
    if (IsGone(*sender))
        return true;

    // A press on the copy clears `mIsMoved`, while another finger may still be carrying the picture that left.
    if (mIsMoved || (sender->CanDragMove && sender->Name() == DragItemName))
        return sender->CanDragMove && Drop(*sender);

    OnClick(this, sender);
    if (!IsGone(*sender))
        PlayClickedEffect();
    return false;
}

bool ScrollItem::Drop(DragObject& sender)
{
    // The release of a further finger would send the picture back, though it has been accepted.
    CurrentTouch::DropOthersFor(sender.Owner());
    EnableCollider(sender.Owner(), false);
    sender.CanDragMove = false;
    GameUtils::EnableBehaviour<ScrollDragRelay>(sender.Owner(), true);
    if (!OnMoveEnd)
        return false;

    const bool accepted = OnMoveEnd(this, GetCollisionPos(), sender);
    if (IsGone(sender))
        return true;
    if (mAfterOnMoveEndDoNothing)
    {
        // What becomes of an accepted picture is the script's: no go-back may take it for one back in the shelf.
        if (accepted)
            Unwire(sender);
        return accepted;
    }

    Transform& transform = sender.GetTransform();
    if (!accepted)
    {
        transform.SetParent(GetTransform());
        return false;
    }

    if (!sender.IsSmoothMove)
        Tweens::Complete(transform);
    Tweens::Kill(transform);
    EnableCollider(sender.Owner(), false);
    Tweens::Scale(transform, 1, SettleSeconds);
    Tweens::LocalRotate(transform, {}, SettleSeconds);
    // Else the `DragObject` would take this release for a press of a shelf picture, and send its scale and rotation
    // back to where they were at the press, and the picture itself back into the shelf.
    Unwire(sender);
    OnReturnBack(this, sender);
    return true;
}

bool ScrollItem::OnPictureGoBack(const Ref<DragObject>& sender)
{
    EnableCollider(sender->Owner(), true);
    const Ref<PictureWidget> picture = PictureOf(*sender);
    JoinShelfPanel(*picture);
    if (Template->CanDrag)
        ReloadPicture(*picture);
    return false;
}

void ScrollItem::ReloadPicture(PictureWidget& picture)
{
    const std::string& icon = Template->Icon;
    if (mSprite == &picture && icon != mSprite->SpriteName() && icon == mMainSpriteFile)
        mSprite->SetSpriteName(mMainSpriteFile);
    else if (mIcon == &picture && icon != TextureNameOf(picture) && icon == mMainTextureFile)
    {
        mIcon->SetMainTexture(ResourcesManager::Load<Texture>(ResourceFilePath + Template->filePath + "/" + icon));
        mMainTextureFile = WithSuffix(mMainTextureFile);
    }
    else
        return;
    picture.MakePixelPerfect();
}

Ref<SceneObject> ScrollItem::CreateUIWidget(const Ref<SceneObject>& go, const std::string& widgetName)
{
    const auto isShown = [](const Ref<Widget>& picture) { return picture && picture->Owner().ActiveSelf(); };
    const Ref<PictureWidget> source =
        !mIsSprite && isShown(mIcon) ? Ref<PictureWidget>(mIcon) : Ref<PictureWidget>(mSprite);
    if (!go || !isShown(source))
        return nullptr;

    const Ref<PictureWidget> widget = AddTwin(*source, *go, widgetName);
    widget->MakePixelPerfect();
    widget->autoResizeCollider = true;
    if (const std::string number = GameUtils::GetStringLastNumber(TextureNameOf(*widget)); !number.empty())
        widget->SetDepth(ParseInt(number));
    return widget->Owner();
}

Ref<SceneObject> ScrollItem::InstantiateUIWidget(const Ref<SceneObject>& parent, const Ref<SceneObject>& from,
                                                 const std::string& widgetName, bool isDragOut, bool visibleDragOut)
{
    if (!parent || !from)
        return nullptr;

    const Ref<SceneObject> dragged = FindDragItem();
    if (isDragOut && !dragged)
        throw NullReferenceError(fmt::format("\"{}\" has no child \"{}\"", Name(), DragItemName));

    const Ref<SceneObject> instance = Instantiate(from, parent->GetTransform());
    instance->SetName(widgetName);
    if (!isDragOut)
        return instance;

    const Ref<GameObjectAdapter> follower = instance->GetOrAddComponent<GameObjectAdapter>();
    follower->SetDefaultUserObjectInfo(std::to_string(index));
    follower->SetDefaultUserObject(dragged);
    follower->SetFollowDefaultKey();
    follower->m_followUserObject = true;
    dragged->GetOrAddComponent<GameObjectAdapter>()->SetDefaultUserObject(instance);

    GameUtils::SetAlpha(dragged, visibleDragOut ? 1 : 0);
    instance->GetTransform().SetPosition(dragged->GetTransform().Position());
    return instance;
}
