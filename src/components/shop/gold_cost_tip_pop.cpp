/*
 * Opens a purchase popup for a gold-locked item, keeps it in step with what the player can afford,
 * and removes it after a choice. Popup instantiates the prefab and hands it the item; SuperAwake
 * then records the resting and off-screen places, and SuperStar finds the item's adapter and calls
 * Open on the first frame. From there OnFrame polls the adapter until a button leads through Close
 * to the slide out, whose end destroys the object. A shared count, raised in SuperAwake and
 * lowered in SuperDestroy, makes Popup refuse a second popup meanwhile.
 */
#include "components/shop/gold_cost_tip_pop.h"

#include "core/objects/object_building.h"
#include "core/objects/object_search.h"
#include "core/screen/screen_placement.h"
#include "core/widgets/widget_shortcuts.h"
#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "platform/reflect/registry.h"
#include "platform/tween/tweens.h"

namespace
{
struct Popups
{
    int s_ref = 0; ///< How many live.
};
} // namespace

void GoldCostTipPop::Describe(Registry& types)
{
    using T = GoldCostTipPop;
    types.Class<T, Component>("GoldCostTipPop")
        .Static("Popup", &Popup)
        .Static("IsShow", &IsShow)
        .Static("AddRef", &AddRef)
        .Static("ReleaseRef", &ReleaseRef)
        .Event("OnPlaySound", &T::OnPlaySound)
        .Field("m_lockObject", &T::m_lockObject)
        .Field("m_adapter", &T::m_adapter)
        .Field("m_templateString", &T::m_templateString)
        .Field("m_outScreenOffset", &T::m_outScreenOffset)
        .Field("m_easeEnter", &T::m_easeEnter)
        .Field("m_enterTime", &T::m_enterTime)
        .Field("m_easeOut", &T::m_easeOut)
        .Field("m_outTime", &T::m_outTime)
        .Method("EnableTouch", &T::EnableTouch)
        .Method("MoveOutAndDestory", &T::MoveOutAndDestory)
        .Internal("m_move", &T::m_move)
        .Internal("m_sprite", &T::m_sprite)
        .Internal("m_texture", &T::m_texture)
        .Internal("m_buy", &T::m_buy)
        .Internal("m_cancelBuy", &T::m_cancelBuy)
        .Internal("m_cancel", &T::m_cancel)
        .Internal("m_goldCost", &T::m_goldCost)
        .Internal("m_limit", &T::m_limit)
        .Internal("m_mask", &T::m_mask);
}

int GoldCostTipPop::Popup(const Ref<SceneObject>& go, const Ref<SceneObject>& parent)
{
    const Ref<StoreAdapter> adapter = GameUtils::FindComponent<StoreAdapter>(go);
    // The lock is tested before the count, so an item that is not gold-locked answers 0 even while
    // another popup is up.
    if (!adapter || !adapter->IsGoldLock())
        return 0;
    if (IsShow())
        return -1;

    // The item is assigned only once the component exists, so SuperAwake must not rely on
    // m_lockObject; the lookup that needs it waits for SuperStar. The parent is dereferenced and
    // must not be null.
    QZUtils::InstantiatePrefab("Prefab/TipsPop", *parent)->GetOrAddComponent<GoldCostTipPop>()->m_lockObject = go;
    return 1;
}

bool GoldCostTipPop::IsShow()
{
    return State<Popups>().s_ref > 0;
}

void GoldCostTipPop::AddRef()
{
    ++State<Popups>().s_ref;
}

void GoldCostTipPop::ReleaseRef()
{
    // The bool counts as 1 or 0, so a release without a matching AddRef leaves the count at 0
    // instead of taking it below.
    State<Popups>().s_ref -= IsShow();
}

// Throws instead of returning null, so callers may use the result without a check.
Ref<SceneObject> GoldCostTipPop::Child(std::string_view path) const
{
    const Ref<SceneObject> child = GameUtils::FindGameObjectByName(Owner(), path);
    if (!child)
        throw NullReferenceError(fmt::format("its child \"{}\" is missing", path));
    return child;
}

void GoldCostTipPop::SuperAwake()
{
    using namespace GameUtils;
    AddRef();
    m_move = Child("Move");
    // The resting place has to be read before m_move is handed to the off-screen placement below,
    // because Open slides back to it.
    m_moveOldPos = m_move->GetTransform().LocalPosition();
    const Vector3 size = GetWidgetSize2D(*Child("Move/frame"), false);
    m_outPos = SetTransformOutScreen2D(*m_move, size.x, size.y, AnchorType::Bottom, m_outScreenOffset, true);

    m_goldCost = GameUtils::GetComponent<Label>(Owner(), "Move/CoinEnough/coin/Num");
    m_limit = GameUtils::GetComponent<Widget>(Owner(), "Move/limit");
    m_mask = GameUtils::GetComponent<TextureWidget>(Owner(), "Mask");
    if (m_mask)
    {
        // The designed alpha is kept as the target of the fade in, and the mask then starts out
        // invisible. A template without a mask is allowed, which is why SlideTo tests for it too.
        m_maskAlptha = m_mask->Alpha();
        m_mask->SetAlpha(0);
    }
}

void GoldCostTipPop::SuperStar()
{
    m_adapter = GameUtils::FindComponent<StoreAdapter>(m_lockObject);
    // Price and picture both come from the template, so without one there is nothing to offer and
    // the popup goes away. Open and ShowPicture rely on this check.
    if (!m_adapter || !m_adapter->m_template)
        return DestroyOwner();

    // A popup that failed half-way would stay, with its mask over the game and no button to close it.
    if (!Guarded([&] { Open(); }))
        DestroyOwner();
}

void GoldCostTipPop::Open()
{
    m_goldCost->SetText(std::to_string(m_adapter->m_template->GoldCosted));
    // The adapter may name a separate object that carries the picture; otherwise the locked object
    // itself is the source.
    ShowPicture(m_adapter->m_mainObject ? *m_adapter->m_mainObject : *m_lockObject);

    m_buy = GameUtils::GetComponent<Button>(Owner(), "Move/CoinEnough/button_buy");
    m_cancelBuy = GameUtils::GetComponent<Button>(Owner(), "Move/CoinEnough/button_cancel");
    m_cancel = GameUtils::GetComponent<Button>(Owner(), "Move/CoinNotEnough/button_cancel");
    m_buy->OnClicked.Add({this, &GoldCostTipPop::Buy});
    m_cancelBuy->OnClicked.Add({this, &GoldCostTipPop::Cancel});
    m_cancel->OnClicked.Add({this, &GoldCostTipPop::Cancel});

    // OnFrame returns at once while this flag is false, and it uses the three buttons unchecked,
    // so the flag is set only after they have been fetched. The direct call then picks the right
    // panel before the slide begins.
    m_updateStatus = true;
    OnFrame();
    SlideTo(m_moveOldPos, m_maskAlptha, m_enterTime, m_easeEnter, nullptr);
}

// Copies the picture from a sprite if the source has one, else from its TextureWidget, which it
// must then have. Of the popup's two picture widgets, just the matching one stays active.
void GoldCostTipPop::ShowPicture(const SceneObject& source)
{
    m_sprite = GameUtils::GetComponent<SpriteWidget>(Owner(), "Move/sprite");
    m_texture = GameUtils::GetComponent<TextureWidget>(Owner(), "Move/texture");

    const Ref<SpriteWidget> sprite = source.GetComponent<SpriteWidget>();
    m_sprite->Owner().SetActive(bool(sprite));
    m_texture->Owner().SetActive(!sprite);
    if (sprite)
    {
        m_sprite->SetAtlas(sprite->GetAtlas());
        m_sprite->SetSpriteName(sprite->SpriteName());
    }
    else
        m_texture->SetMainTexture(source.GetComponent<TextureWidget>()->MainTexture());
    // Sizing comes last because SizePicture starts from the natural size of the picture that has
    // just been assigned.
    m_adapter->m_template->SizePicture(sprite ? static_cast<Widget&>(*m_sprite) : *m_texture, m_limit);
}

void GoldCostTipPop::OnFrame()
{
    if (!m_updateStatus || !m_adapter)
        return;

    // Asked anew each frame, so the panels swap when the player's coins change while the popup is
    // open. The buttons of the hidden panel are made untouchable as well.
    const bool canPay = m_adapter->CanGoldBuy();
    Child("Move/CoinEnough")->SetActive(canPay);
    Child("Move/CoinNotEnough")->SetActive(!canPay);
    m_buy->SetTouchable(canPay);
    m_cancelBuy->SetTouchable(canPay);
    m_cancel->SetTouchable(!canPay);
}

// Buttons not fetched yet are skipped, so this may be called before Open. While m_updateStatus is
// set, the next OnFrame overrides whatever is chosen here.
void GoldCostTipPop::EnableTouch(bool b)
{
    for (const Ref<Button>& button : {m_buy, m_cancelBuy, m_cancel})
        if (button)
            button->SetTouchable(b);
}

void GoldCostTipPop::Buy()
{
    // Whatever the scripts do, the child gets the game back.
    Guarded([&] {
        OnPlaySound("Common:buyOk", false, false);
        OnPlaySound("Common:button", false, false);
        if (m_adapter)
            m_adapter->GoldBuy();
    });
    // Runs whether or not the purchase went through; a refused payment closes the popup too.
    Close();
}

void GoldCostTipPop::Cancel()
{
    Guarded([&] { OnPlaySound("Common:button", false, false); });
    Close();
}

void GoldCostTipPop::Close()
{
    // Must be cleared along with the buttons: otherwise the next OnFrame would make them touchable
    // again, and a second click could land during the slide out.
    m_updateStatus = false;
    EnableTouch(false);
    MoveOutAndDestory();
}

void GoldCostTipPop::MoveOutAndDestory()
{
    // The object is destroyed when the slide ends, and only then is the count released. Popup
    // therefore still answers -1 during the m_outTime seconds of the way out.
    SlideTo(m_outPos, 0, m_outTime, m_easeOut, {this, &GoldCostTipPop::DestroyOwner});
}

void GoldCostTipPop::SlideTo(Vector3 position, float maskAlpha, float seconds, Ease ease, Callback<void()> then)
{
    // The callback hangs on the movement and not on the fade, so it also runs for a template
    // without a mask.
    Tweens::LocalMove(m_move->GetTransform(), position, seconds).SetEase(ease).OnComplete(std::move(then));
    if (m_mask)
        Tweens::Fade(*m_mask, maskAlpha, seconds);
}
