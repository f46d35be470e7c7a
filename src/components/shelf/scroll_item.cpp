/*
 * Builds a shelf cell from a prefab and a template line, dresses it and plays its touch effects.
 * `SuperAwake` finds the cell's parts by name and connects the store adapter; `SuperStart` then
 * fills in picture, size, place and frame from `Template`, which therefore has to be set by then,
 * as `Generate` does. `SuperStart` also stores the cell's transform and, where the frame is set
 * up, its colours. The effects and `RestoreFrame` go back to these snapshots, so that repeated
 * touches do not add up.
 */
#include "components/shelf/scroll_item.h"

#include "core/maths/random_values.h"
#include "core/objects/game_object_adapter.h"
#include "core/objects/object_search.h"
#include "core/pictures/picture_files.h"
#include "core/text/text_parsing.h"
#include "packs/loading/resources_manager.h"
#include "platform/base/log.h"
#include "platform/reflect/registry.h"
#include "platform/scene/instantiate.h"
#include "platform/tween/tweens.h"

namespace
{
// Shared by the cells and open to scripts as a static field, so a change reaches every effect that
// starts afterwards.
struct Timing
{
    float sTouchEffectTime = 0.25f; ///< Of one step of a touch effect.
};

// The first three factors are 1, so the colour stays and an alpha of 0.8 becomes 0.4.
Color WithHalfAlpha(Color color)
{
    return color * Color{1, 1, 1, 0.5f};
}
} // namespace

void ScrollItem::Describe(Registry& types)
{
    using T = ScrollItem;
    types.Enum<State>("ScrollItem.State", {{"Normal", State::Normal},
                                           {"Selected", State::Selected},
                                           {"New", State::New},
                                           {"LevelLimit", State::LevelLimit},
                                           {"Locked", State::Locked},
                                           {"GetFree", State::GetFree},
                                           {"Costed", State::Costed}});
    types.Enum<TouchEffect>("ScrollItem.TouchEffect", {{"None", TouchEffect::None},
                                                       {"Scale", TouchEffect::Scale},
                                                       {"ScaleWithAlpha1", TouchEffect::ScaleWithAlpha1},
                                                       {"ScaleWithAlphaAndRestoreOldSelectAlpha1",
                                                        TouchEffect::ScaleWithAlphaAndRestoreOldSelectAlpha1}});
    types.Statics("GameUtils").Static("GetVisibleItem", &GameUtils::GetVisibleItem);

    // `getfreekey` goes out under two spellings that reach the same member. The three properties
    // beginning with "Lua" are put together from `Template` at each read, so they need it to be
    // set, and they do not follow the file fields of similar names.
    types.Class<T, Component>("ScrollItem")
        .Constant("DragItemName", DragItemName)
        .StaticField("sTouchEffectTime", &Timing::sTouchEffectTime)
        .Static("Generate", &Generate)
        .Event("OnTouchBegin", &T::OnTouchBegin)
        .Event("OnTouchEnd", &T::OnTouchEnd)
        .Event("OnDragOut", &T::OnDragOut)
        .Event("OnClick", &T::OnClick)
        .Event("OnMoving", &T::OnMoving)
        .Event("OnMovingWithOutDragOut", &T::OnMovingWithOutDragOut)
        .Event("OnMoveEnd", &T::OnMoveEnd)
        .Event("OnReturnBack", &T::OnReturnBack)
        .Event("OnGet", &T::OnGet)
        .Event("OnLuaIsGoldCost", &T::OnLuaIsGoldCost)
        .Event("OnLuaGoldCost", &T::OnLuaGoldCost)
        .Event("OnLuaGoldCanCost", &T::OnLuaGoldCanCost)
        .Field("Template", &T::Template)
        .Field("ResourceFilePath", &T::ResourceFilePath)
        .Field("TextureSuffix", &T::TextureSuffix)
        .Field("mBoxsRoot", &T::mBoxsRoot)
        .Field("mLock", &T::mLock)
        .Field("mGetFree", &T::mGetFree)
        .Field("mPrice", &T::mPrice)
        .Field("mIcon", &T::mIcon)
        .Field("mSprite", &T::mSprite)
        .Field("mFrame", &T::mFrame)
        .Field("mNumLab", &T::mNumLab)
        .Field("mLimit", &T::mLimit)
        .Field("mFristTouchColor", &T::mFristTouchColor)
        .Field("mUseFrameTouchColor", &T::mUseFrameTouchColor)
        .Field("mFrameOldColor", &T::mFrameOldColor)
        .Field("mFrameTouchColor", &T::mFrameTouchColor)
        .Field("m_uwScale2th", &T::m_uwScale2th)
        .Field("mDoCurClickedEffect", &T::mDoCurClickedEffect)
        .Field("mSideTop", &T::mSideTop)
        .Field("mSideBottom", &T::mSideBottom)
        .Field("mSideLeft", &T::mSideLeft)
        .Field("mSideRight", &T::mSideRight)
        .Field("mVisibleLB", &T::mVisibleLB)
        .Field("mVisibleRT", &T::mVisibleRT)
        .Field("mMovement", &T::mMovement)
        .Field("mDragValue", &T::mDragValue)
        .Field("moveMinDistance", &T::moveMinDistance)
        .Field("index", &T::index)
        .Field("parentIndex", &T::parentIndex)
        .Field("key", &T::key)
        .Field("getfreekey", &T::getfreekey)
        .Field("canMultipleChoice", &T::canMultipleChoice)
        .Field("originDepth", &T::originDepth)
        .Field("CurState", &T::mCurState)
        .Field("GetFreeKey", &T::getfreekey)
        .NotSaved()
        .Field("ItemIsMoved", &T::mIsMoved)
        .NotSaved()
        .Field("MainTextureFile", &T::mMainTextureFile)
        .Field("MainAtlasFile", &T::mMainAtlasFile)
        .Field("MainSpriteFile", &T::mMainSpriteFile)
        .Field("AlwaysClone", &T::mAlwaysClone)
        .Field("AfterOnMoveEndDoNothing", &T::mAfterOnMoveEndDoNothing)
        .Field("IsSprite", &T::mIsSprite)
        .Field("DragOutEffect", &T::mDragOutEffect)
        .Field("ClickedEndEffect", &T::mClickedEffect)
        .Field("OnDragDeltaScale", &T::m_onDragDeltaScale)
        .Field("AutoMoveDragItem2BoxRoot", &T::m_autoMoveDragItem2BoxRoot)
        .Property("LuaMainTextureFile",
                  [](const T& self) { return self.Template->filePath + "/" + self.Template->Icon; })
        .Property("LuaMainAtlasFile",
                  [](const T& self) { return self.Template->filePath + "/" + self.Template->filePath; })
        .Property("LuaMainSpriteFile", [](const T& self) { return self.Template->Icon; })
        .Method("SetFrameSize", &T::SetFrameSize)
        .Method("SetFrameColor", &T::SetFrameColor)
        .Method("RestoreFrame", &T::RestoreFrame)
        .Method("RestoreSaveParentFrame", &T::RestoreSaveParentFrame)
        .Method("PlayUtilItemEffect", &T::PlayUtilItemEffect)
        .Method("PlayUtilFrameEffect", &T::PlayUtilFrameEffect)
        .Method("PlayClickedEffect", &T::PlayClickedEffect)
        .Method("PlayDragOutEffect", &T::PlayDragOutEffect)
        .Method("InVisibleRange", &T::InVisibleRange)
        .Method("GetCollisionPos", &T::GetCollisionPos)
        .Method("GetOffsetPos", &T::GetOffsetPos)
        .Method("MoveDragItemToBoxRoot", &T::MoveDragItemToBoxRoot)
        .Method("CloneIcon", &T::CloneIcon)
        .Method("CreateUIWidget", &T::CreateUIWidget)
        .Method("InstantiateUIWidget", &T::InstantiateUIWidget)
        .Method("OnCanGoldCost", &T::OnCanGoldCost)
        .Method("OnGoldCost", &T::OnGoldCost)
        .Method("OnIsGoldCost", &T::OnIsGoldCost)
        .Method("OnGoldGet", &T::OnGoldGet)
        .Internal("latestDragItem", &T::latestDragItem);
}

// Answers null, with nothing created, when the path does not lead to a scene object. `dressKey`
// serves both as the line that the template is parsed from and as the cell's `key`.
Ref<ScrollItem> ScrollItem::Generate(const std::string& prefabPath, const std::string& dressKey,
                                     const Ref<Transform>& parent, std::string resourcePath, Vector3 localPos,
                                     Vector2 dragValue)
{
    const Ref<SceneObject> prefab = ResourcesManager::LoadByRelativePath(prefabPath).As<SceneObject>();
    if (!prefab)
        return nullptr;

    // First, so that a bad line leaves no cell behind.
    const Ref<ScrollItemTemplateData> parsed = New<ScrollItemTemplateData>(dressKey);
    const Ref<SceneObject> cell = Instantiate(prefab, parent);
    cell->GetTransform().SetLocalPosition(localPos);

    const Ref<ScrollItem> item = cell->AddComponent<ScrollItem>();
    item->ResourceFilePath = std::move(resourcePath);
    item->Template = parsed;
    item->mDragValue = dragValue;
    item->key = dressKey;
    return item;
}

void ScrollItem::SuperAwake()
{
    using QZUtils::FindComponent, QZUtils::FindGameObjectByName;
    // The root is the cell's grandparent, and stays null for a cell without a parent.
    const Ref<Transform> parent = GetTransform().Parent();
    mBoxsRoot = parent ? parent->Parent() : nullptr;

    mLock = FindComponent<SpriteWidget>(Owner(), "Lock");
    mGetFree = FindComponent<SpriteWidget>(Owner(), "GetFree");
    mIcon = FindComponent<TextureWidget>(Owner(), "Icon");
    mSprite = FindComponent<SpriteWidget>(Owner(), "Sprite");
    mFrame = FindComponent<Widget>(Owner(), "Frame");
    mPrice = FindComponent<SpriteWidget>(Owner(), "Price");
    mNumLab = FindComponent<Label>(Owner(), "Num");
    mLimit = FindComponent<Widget>(Owner(), "limit");

    const Ref<SceneObject> side = FindGameObjectByName(Owner(), "Side");
    mSideTop = FindGameObjectByName(side, "Top");
    mSideBottom = FindGameObjectByName(side, "Bottom");
    mSideLeft = FindGameObjectByName(side, "Left");
    mSideRight = FindGameObjectByName(side, "Right");

    // Both pictures are wired and hidden, because `SuperStart` shows just the one that `mIsSprite`
    // picks. A cell may lack either of them, but one that is there must carry a `DragObject`.
    for (const Ref<Widget>& picture : {Ref<Widget>(mIcon), Ref<Widget>(mSprite)})
    {
        if (!picture)
            continue;
        picture->autoResizeCollider = false;
        Wire(*picture->GetComponent<DragObject>());
        // When both pictures exist, the sprite comes last and its depth is the one kept.
        originDepth = picture->Depth();
        picture->Owner().SetActive(false);
    }

    // An adapter that is already on the cell is left as it is, and the handlers below are not
    // added to it.
    if (GetComponent<StoreAdapter>())
        return;
    const Ref<StoreAdapter> adapter = Owner().AddComponent<StoreAdapter>();
    adapter->m_startRefresh = false;
    adapter->OnCanGameCost.Add({this, &ScrollItem::OnCanGoldCost});
    adapter->OnGameCost.Add({this, &ScrollItem::OnGoldCost});
    adapter->OnIsGameCost.Add({this, &ScrollItem::OnIsGoldCost});
    adapter->OnGet.Add({this, &ScrollItem::OnGoldGet});
}

void ScrollItem::SuperStart()
{
    const Ref<Widget> picture = mIsSprite ? Ref<Widget>(mSprite) : Ref<Widget>(mIcon);
    const Ref<StoreAdapter> adapter = Owner().GetOrAddComponent<StoreAdapter>();
    // The key, the template and the main object go in before `RefershLock`, which `SuperStart`
    // calls itself now that the adapter's own refresh at the start is off.
    adapter->m_Key = Template->key;
    adapter->m_template = Template;
    adapter->m_goldPriceGameObjectName = "Price";
    adapter->m_mainObject = picture->Owner();
    adapter->RefershLock();

    picture->Owner().SetActive(true);
    if (mIsSprite)
        ShowSprite();
    else
        ShowTexture();
    Template->SizePicture(*picture, mLimit);
    // Scales what `SizePicture` has just set, so the order matters: 200 by 100 with a factor of
    // 0.5 ends as 100 by 50.
    const Vector2 size = picture->Size() * m_uwScale2th;
    picture->SetDimensions(ToInt(size.x), ToInt(size.y));
    picture->GetComponent<DragObject>()->SetOnDragDeltaScale2D(m_onDragDeltaScale);

    // Without an `IconPosition` the picture goes to the cell's origin. Its z is kept in either
    // case.
    const Vector2 place =
        Template->IconPosition.empty() ? Vector2() : GameUtils::String2Vector2(Template->IconPosition);
    picture->GetTransform().SetLocalPosition({place, picture->GetTransform().LocalPosition().z});

    if (mFrame)
        SetUpFrame();
    // `PlayUtilItemEffect` returns to this transform before each effect, and plays nothing on a
    // cell without the adapter.
    Owner().GetOrAddComponent<GameObjectAdapter>()->SaveCurrentTransform(GameObjectAdapter::s_defaultTransformKey);
    canMultipleChoice = Template->CanMultipleChoice;
}

void ScrollItem::ShowSprite()
{
    // A path of "ui/hats" becomes "ui/hats.prefab", and one that already contains ".prefab" is
    // taken as it is.
    mMainAtlasFile = Template->filePath + (Contains(Template->filePath, ".prefab") ? "" : ".prefab");
    mMainSpriteFile = Template->Icon;
    mSprite->SetAtlas(*Atlas::Of(ResourcesManager::LoadByRelativePath(TypeOf<SceneObject>(), mMainAtlasFile)));
    mSprite->SetSpriteName(mMainSpriteFile);
}

// A file named beforehand in `mMainTextureFile` has priority. If it is empty or fails to load, the
// template's folder and icon name are used, and the field is overwritten with that path, so that
// it names the file asked for last.
void ScrollItem::ShowTexture()
{
    Ref<Texture> texture;
    if (!mMainTextureFile.empty())
        Guarded([&] { texture = GameUtils::GetTexture(mMainTextureFile); });
    if (!texture)
    {
        mMainTextureFile = WithSuffix(Template->filePath + "/" + Template->Icon);
        texture = ResourcesManager::LoadByRelativePath(mMainTextureFile).As<Texture>();
    }
    mIcon->SetMainTexture(texture);
}

std::string ScrollItem::WithSuffix(const std::string& path) const
{
    // The test looks for ".png" anywhere in the path, not just at its end.
    return Contains(path, ".png") ? path : path + TextureSuffix;
}

void ScrollItem::SetUpFrame()
{
    // A frame with neither a touch colour nor a `FrameAlpha` keeps its look and gets no snapshot
    // here, so the frame effects have nothing to go back to.
    if (!mUseFrameTouchColor && Template->FrameAlpha.empty())
        return;

    // Set before the colours are saved, so that the snapshot holds this alpha and `RestoreFrame`
    // brings it back.
    if (!mUseFrameTouchColor)
        mFrame->SetAlpha(ParseFloat(Template->FrameAlpha));
    mFrame->Owner().GetOrAddComponent<GameObjectAdapter>()->SaveColorGroup(GameObjectAdapter::s_defaultColorGroupKey);
    if (mUseFrameTouchColor)
        mFrame->SetColor(mFrameOldColor);
    SetFrameColor(mFristTouchColor);
}

void ScrollItem::SetFrameSize(Vector2 size)
{
    if (mFrame)
        mFrame->SetDimensions(ToInt(size.x), ToInt(size.y));
}

// Passing false changes nothing; `RestoreFrame` is the way back. Without a touch colour, half the
// alpha is taken from the saved colour and not from the present one, so a saved alpha of 0.8 gives
// 0.4 however often this is called.
void ScrollItem::SetFrameColor(bool isTouch)
{
    if (!isTouch)
        return;
    if (!mFrame)
        throw NullReferenceError(fmt::format("The item \"{}\" has no frame", Name()));
    const Ref<GameObjectAdapter> snapshots = mFrame->GetComponent<GameObjectAdapter>();
    if (mUseFrameTouchColor)
        mFrame->SetColor(mFrameTouchColor);
    else if (!snapshots)
        throw NullReferenceError(fmt::format("The frame of \"{}\" has no saved colours to take half the alpha of: it "
                                             "saves them when the item is set up with a FrameAlpha",
                                             Name()));
    else
        mFrame->SetColor(WithHalfAlpha(snapshots->DefaultColorGroup()));
}

void ScrollItem::RestoreFrame()
{
    if (!mFrame)
        return;

    // A tint still under way would paint over the restored colour.
    Tweens::Kill(*mFrame);
    if (const Ref<GameObjectAdapter> snapshots = mFrame->GetComponent<GameObjectAdapter>())
        mFrame->SetColor(snapshots->DefaultColorGroup());
    else
        Log::Message("---------------------------> no adapter");
}

// Resets the frames of the other cells beside `it`, or beside this cell when `it` is null, and
// leaves the kept cell's own frame alone. It does nothing unless the direct parent carries the
// `ScrollView`.
void ScrollItem::RestoreSaveParentFrame(const Ref<ScrollItem>& it)
{
    const ScrollItem& kept = it ? *it : *this;
    const Ref<Transform> parent = kept.GetTransform().Parent();
    if (!parent || !parent->GetComponent<ScrollView>())
        return;

    for (const Ref<Transform>& child : parent->Children())
        if (const Ref<ScrollItem> other = child->GetComponent<ScrollItem>(); other && other != &kept)
            other->RestoreFrame();
}

void ScrollItem::PlayUtilItemEffect()
{
    const Ref<GameObjectAdapter> snapshots = GetComponent<GameObjectAdapter>();
    if (!snapshots || (mClickedEffect == TouchEffect::None && mDragOutEffect == TouchEffect::None))
        return;

    Transform& transform = GetTransform();
    // A second touch may come while the cell is still shrunk. Without going back to the saved
    // transform first, a cell caught at 0.95 would shrink to 0.855 and then return to 0.95 instead
    // of 1.
    Tweens::Kill(transform);
    snapshots->RestoreSaveTransform(transform, GameObjectAdapter::s_defaultTransformKey);
    // Two loops go down to 0.9 and back, each taking the full effect time. The leading `::` is
    // needed because `State` alone means the item's enum in this class.
    Tweens::Scale(transform, transform.LocalScale() * 0.9f, ::State<Timing>().sTouchEffectTime)
        .SetLoops(2, LoopType::Yoyo);
    if (HasEffect(TouchEffect::ScaleWithAlphaAndRestoreOldSelectAlpha1))
        RestoreSaveParentFrame(nullptr);
}

// Tints the frame for the two effects that involve alpha, and needs the snapshot from
// `SetUpFrame`. The tint does not run back, so the frame stays marked until `RestoreFrame` is
// called.
void ScrollItem::PlayUtilFrameEffect()
{
    const Ref<GameObjectAdapter> snapshots = mFrame ? mFrame->GetComponent<GameObjectAdapter>() : nullptr;
    if (!snapshots ||
        !(HasEffect(TouchEffect::ScaleWithAlpha1) || HasEffect(TouchEffect::ScaleWithAlphaAndRestoreOldSelectAlpha1)))
        return;

    // Starts from the saved colour, so that the alpha is halved once: from 0.8 to 0.4, and not on
    // to 0.2 when the frame was already marked.
    if (!mUseFrameTouchColor)
        mFrame->SetColor(snapshots->DefaultColorGroup());
    Tweens::Tint(*mFrame, mUseFrameTouchColor ? mFrameTouchColor : WithHalfAlpha(mFrame->GetColor()),
                 ::State<Timing>().sTouchEffectTime / 2);
}

void ScrollItem::PlayClickedEffect()
{
    if (mDoCurClickedEffect)
        PlayDragOutEffect();
}

void ScrollItem::PlayDragOutEffect()
{
    PlayUtilItemEffect();
    PlayUtilFrameEffect();
}

// Without both window markers, or with another kind of movement, there is nothing to test against
// and the cell counts as visible.
bool ScrollItem::InVisibleRange() const
{
    if (!mVisibleLB || !mVisibleRT ||
        (mMovement != ScrollMovement::Horizontal && mMovement != ScrollMovement::Vertical))
        return true;
    if (!mSideLeft || !mSideRight)
        return false; // A cell without side markers cannot tell where it lies.

    // The comparison gives false or true, which serves as index 0 for x or 1 for y.
    const auto along = [axis = mMovement == ScrollMovement::Vertical](const Ref<SceneObject>& marker) {
        return marker->GetTransform().Position()[axis];
    };
    // Both side markers must lie inside the window, whose edges count as inside. In a window from
    // -300 to 300, a cell from 100 to 300 is visible and one from 250 to 350 is not.
    return along(mVisibleLB) <= along(mSideLeft) && along(mVisibleRT) >= along(mSideRight);
}

// Adds the visible direct children of `scroll` to `itemList` without clearing it, then picks from
// the whole list. Entries that the caller left in it can thus be chosen, and without `rand` the
// first of them is. The answer is null for a null `scroll` or when the list is still empty at the
// end.
Ref<ScrollItem> GameUtils::GetVisibleItem(const Ref<SceneObject>& scroll, std::vector<Ref<ScrollItem>>& itemList,
                                          bool rand)
{
    if (!scroll)
        return nullptr;

    for (const Ref<Transform>& child : scroll->GetTransform().Children())
        if (const Ref<ScrollItem> item = child->GetComponent<ScrollItem>(); item && item->InVisibleRange())
            itemList.push_back(item);
    return itemList.empty() ? nullptr : itemList[rand ? QZUtils::RandomInt(static_cast<int>(itemList.size())) : 0];
}
