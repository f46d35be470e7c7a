/*
 * Keeps a coin counter in step with the number the scripts report and animates the changes. The
 * text of the number label doubles as the memory of the last count: SuperUpdate parses it each
 * frame, compares it with the current count and rewrites it through UpdateCoinLabel. A difference
 * sends a copy of a pattern label flying, and a gain also bounces the coin and raises OnCoinAdd.
 */
#include "components/shop/ui_coin_box.h"

#include "core/maths/vector_arithmetic.h"
#include "core/objects/object_search.h"
#include "platform/reflect/registry.h"
#include "platform/scene/instantiate.h"
#include "platform/tween/tweens.h"

namespace
{
std::string WithThousands(int number)
{
    std::string text = std::to_string(number);
    // Inserts from the right so that earlier positions stay valid: "1234567" gets commas at 4 and
    // then 1, giving "1,234,567". For a negative number the bound is 1, so "-123456" becomes
    // "-123,456" without a comma after the sign.
    for (auto at = std::ssize(text) - 3; at > (number < 0); at -= 3)
        text.insert(at, ",");
    return text;
}

/// Offsets are from the pattern's own place.
struct Flight
{
    Color color;
    Vector3 from, to;
    float seconds;
    Ease ease;
};

void SendFlying(const Ref<Label>& pattern, std::int64_t difference, const Flight& flight)
{
    const Vector3 home = pattern->GetTransform().LocalPosition();
    // The copy gets the pattern's parent, so the pattern's local position means the same place for
    // both.
    const Ref<Label> label = Instantiate(pattern, pattern->GetTransform().Parent());
    label->SetColor(flight.color);
    // A loss carries its minus sign from the number; a gain shows no plus.
    label->SetText(std::to_string(difference));
    label->GetTransform().SetLocalPosition(home + flight.from);
    // A copy of a hidden pattern starts out hidden as well.
    label->Owner().SetActive(true);

    // The fade waits 0.2 seconds and then takes as long as the move, so the label lingers at its
    // goal: with 0.5 seconds it moves for 0.5 and is gone after 0.7. Unscaled time keeps it going
    // while game time is slowed or stopped.
    Tweens::Sequence()
        .Append(Tweens::LocalMove(label->GetTransform(), home + flight.to, flight.seconds).SetEase(flight.ease))
        .Join(Tweens::Fade(*label, 0, flight.seconds).SetDelay(0.2f))
        .SetUnscaled()
        .OnComplete([label] { Destroy(label->Owner()); });
}
} // namespace

void UI_CoinBox::Describe(Registry& types)
{
    using T = UI_CoinBox;
    types.Class<T, Component>("UI_CoinBox")
        .Event("OnGetCoinNumber", &T::OnGetCoinNumber)
        .Event("OnCoinAdd", &T::OnCoinAdd)
        .Field("CoinEase1", &T::CoinEase1)
        .Field("CoinEase2", &T::CoinEase2)
        .Field("CoinScaleTime", &T::CoinScaleTime)
        .Field("CoinScale", &T::CoinScale)
        .Field("AddLabelOffset", &T::AddLabelOffset)
        .Field("AddLabelEase", &T::AddLabelEase)
        .Field("AddLabelMoveTime", &T::AddLabelMoveTime)
        .Field("AddLabelColor", &T::AddLabelColor)
        .Field("ReduceLabelOffset", &T::ReduceLabelOffset)
        .Field("ReduceLabelEase", &T::ReduceLabelEase)
        .Field("ReduceLabelMoveTime", &T::ReduceLabelMoveTime)
        .Field("ReduceLabelColor", &T::ReduceLabelColor)
        .Property("CoinPosition", &T::CoinPosition)
        .Method("UpdateCoinLabel", &T::UpdateCoinLabel)
        .Internal("m_coin", &T::m_coin)
        .Internal("m_num", &T::m_num)
        .Internal("m_add", &T::m_add)
        .Internal("m_reduce", &T::m_reduce)
        .Internal("m_coinTransform", &T::m_coinTransform);
}

void UI_CoinBox::SuperAwake()
{
    m_coin = GameUtils::GetComponent<SpriteWidget>(Owner(), "coin");
    m_num = GameUtils::GetComponent<Label>(Owner(), "num");
    m_add = GameUtils::GetComponent<Label>(Owner(), "add");
    m_reduce = GameUtils::GetComponent<Label>(Owner(), "reduce");
    if (m_coin)
    {
        m_coinTransform = m_coin->GetTransform();
        // Taken before a bounce can change it; BounceCoin measures from this value.
        m_coinDefaultScale = m_coinTransform->LocalScale();
    }
    // Does nothing if no handler is attached yet; SuperStart tries again at the first frame.
    UpdateCoinLabel();
    m_add->Owner().SetActive(false);
}

Vector3 UI_CoinBox::CoinPosition() const
{
    return m_coin ? m_coin->GetTransform().Position() : GameUtils::ErrVector3;
}

void UI_CoinBox::UpdateCoinLabel()
{
    if (!OnGetCoinNumber)
        return;
    const int count = OnGetCoinNumber();
    m_num->SetText(WithThousands(count));
}

void UI_CoinBox::SuperUpdate()
{
    if (!OnGetCoinNumber)
        return;

    // The commas from WithThousands must go before parsing, "1,234" to 1234. Text put into this
    // label by other means has to be a number as well.
    const std::int64_t shown = ParseInt(ReplaceAll(m_num->Text(), ",", ""));
    // Computed in 64 bits, since two int counts can lie further apart than an int can hold.
    const std::int64_t difference = OnGetCoinNumber() - shown;
    if (difference == 0)
        return;

    // Comes after the difference has been taken, because it overwrites the old count. Without it
    // the same change would be animated again in the next frame.
    UpdateCoinLabel();
    if (difference < 0)
        return SendFlying(m_reduce, difference,
                          {ReduceLabelColor, {}, ReduceLabelOffset, ReduceLabelMoveTime, ReduceLabelEase});

    // A gain flies from the offset to the pattern's place, the reverse of a loss.
    SendFlying(m_add, difference, {AddLabelColor, AddLabelOffset, {}, AddLabelMoveTime, AddLabelEase});
    if (m_coinTransform)
        BounceCoin();
    OnCoinAdd();
}

void UI_CoinBox::BounceCoin()
{
    Transform& coin = *m_coinTransform;
    // Stops a bounce still running, which would pull at the same scale. It is found through the
    // SetTarget call below.
    Tweens::Kill(coin);
    // Half the time goes to growing and half to shrinking, 0.25 seconds each by default. Both
    // goals derive from the saved scale, so gains in quick succession do not enlarge the coin step
    // by step.
    Tweens::Sequence()
        .Append(Tweens::Scale(coin, m_coinDefaultScale * CoinScale, CoinScaleTime / 2).SetEase(CoinEase1))
        .Append(Tweens::Scale(coin, m_coinDefaultScale, CoinScaleTime / 2).SetEase(CoinEase2))
        .SetUnscaled()
        .SetTarget(coin);
}
