#pragma once

#include "platform/base/event.h"
#include "platform/tween/ease.h"
#include "platform/ui/label.h"
#include "platform/ui/picture_widgets.h"

/// Shows the player's coins, which it asks the scripts for every frame. A change sends a label flying, and a gain also
/// bounces the coin. Its children are "frame", "coin", "num", and the patterns "add" and "reduce" of the flying labels.
class UI_CoinBox : public Component
{
public:
    static void Describe(Registry& types);

    using LuaEventUICoin = Event<int()>;

    /// Shows the count at once, with commas between the thousands.
    void UpdateCoinLabel();

    /// In the world; `ErrVector3` without a coin.
    Vector3 CoinPosition() const;

    LuaEventUICoin OnGetCoinNumber;
    LuaEventUICoin OnCoinAdd; ///< After a gain.

    Ease CoinEase1 = Ease::InBounce, CoinEase2 = Ease::OutBack;
    float CoinScaleTime = 0.5f;
    float CoinScale = 1.1f;

    Vector3 AddLabelOffset{-100, 0, 0}; ///< Where a gain starts.
    Ease AddLabelEase = Ease::InOutSine;
    float AddLabelMoveTime = 0.5f;
    Color AddLabelColor{0, 1, 0};

    Vector3 ReduceLabelOffset{0, -50, 0}; ///< Where a loss ends.
    Ease ReduceLabelEase = Ease::InOutSine;
    float ReduceLabelMoveTime = 0.5f;
    Color ReduceLabelColor{1, 0, 0};

protected:
    virtual void SuperStart() { UpdateCoinLabel(); }

private:
    void OnCreate() override { SuperAwake(); }
    void OnFirstFrame() override { SuperStart(); }
    void OnFrame() override { SuperUpdate(); }

    void SuperAwake();
    void SuperUpdate();
    void BounceCoin();

    Ref<SpriteWidget> m_coin;
    Ref<Label> m_num, m_add, m_reduce;
    Ref<Transform> m_coinTransform;
    Vector3 m_coinDefaultScale;
};
