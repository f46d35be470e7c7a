#pragma once

#include "components/shop/store_adapter.h"
#include "platform/tween/ease.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/picture_widgets.h"

/// Asks whether to buy a coin-locked item. It slides in from below over a dimming mask, offers to buy only while the
/// player can pay, and slides out again. It sits on the root of the built-in template "Prefab/TipsPop".
class GoldCostTipPop : public Component
{
public:
    static void Describe(Registry& types);

    using LuaEventPlaySound = Event<bool(std::string key, bool mutex, bool repeat)>;

    /// Answers 1 when it has opened, 0 when `go` is no coin-locked item, and -1 while another popup is shown.
    static int Popup(const Ref<SceneObject>& go, const Ref<SceneObject>& parent);

    static bool IsShow();
    static void AddRef();
    static void ReleaseRef();

    void EnableTouch(bool b);
    void MoveOutAndDestory();

    LuaEventPlaySound OnPlaySound;
    Ref<SceneObject> m_lockObject;
    Ref<StoreAdapter> m_adapter;
    std::optional<std::string> m_templateString; ///< For scripts.
    Vector3 m_outScreenOffset{0, -200, 0};
    Ease m_easeEnter = Ease::InOutSine;
    float m_enterTime = 0.5f;
    Ease m_easeOut = Ease::InOutSine;
    float m_outTime = 0.5f;

protected:
    virtual void SuperAwake();
    virtual void SuperStar();
    virtual void SuperDestroy() { ReleaseRef(); }

private:
    void OnCreate() override { SuperAwake(); }
    void OnFirstFrame() override { SuperStar(); }
    void OnFrame() override;
    void OnDestroy() override { SuperDestroy(); }

    void Open();
    void ShowPicture(const SceneObject& source);
    void SlideTo(Vector3 position, float maskAlpha, float seconds, Ease ease, Callback<void()> then);
    void Buy();
    void Cancel();
    void Close();
    void DestroyOwner() { Destroy(Owner()); }

    /// A child that the popup's template must have, by its path: a missing one is named.
    Ref<SceneObject> Child(std::string_view path) const;

    Ref<SceneObject> m_move;
    Vector3 m_moveOldPos, m_outPos;
    Ref<SpriteWidget> m_sprite;
    Ref<TextureWidget> m_texture;
    Ref<Button> m_buy, m_cancelBuy, m_cancel;
    Ref<Label> m_goldCost;
    Ref<Widget> m_limit;
    Ref<TextureWidget> m_mask;
    float m_maskAlptha = 0;
    bool m_updateStatus = false; ///< The scripts are asked every frame whether the player can pay.
};
