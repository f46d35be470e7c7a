/*
 * Swaps the visibility of two groups of objects, fading one in while the other fades out.
 * SuperStart gives the groups their first alphas before the inherited wait begins; each PlayTween
 * without arguments flips m_group1Visible, fades both groups for the same time and lets one fade's
 * completion start the next wait.
 */
#include "effects/tweens/tween03.h"

#include "core/objects/object_search.h"
#include "core/widgets/widget_shortcuts.h"
#include "platform/reflect/registry.h"
#include "platform/tween/tweens.h"

void Tween03::Describe(Registry& types)
{
    types.Class<Tween03, AlphaCycle>("Tween03")
        .Field("m_group1", &Tween03::m_group1)
        .Field("m_group1StartAlpha", &Tween03::m_group1StartAlpha)
        .Field("m_group2", &Tween03::m_group2)
        .Field("m_group2StartAlpha", &Tween03::m_group2StartAlpha)
        .Field("m_group1Visible", &Tween03::m_group1Visible)
        .Method(PlayMethod, Overload<>(&Tween03::PlayTween))
        .Method(PlayMethod, Overload<const Ref<SceneObject>&, float, float, bool>(&Tween03::PlayTween))
        .Method("ActiveAndSetAlpha", &Tween03::ActiveAndSetAlpha)
        .Method("StopAllTween", &Tween03::StopAllTween);
}

void Tween03::SuperStart()
{
    if (m_group1StartAlpha >= 0)
        ActiveAndSetAlpha(m_group1, m_group1StartAlpha, true);
    // With -1 the group is still set, as ActiveAndSetAlpha clamps it to 0.
    if (m_group2StartAlpha <= 0)
        ActiveAndSetAlpha(m_group2, m_group2StartAlpha, true);
    AlphaCycle::SuperStart();
}

void Tween03::PlayTween()
{
    const float seconds = PickFadeTime();
    // Flipped before the fades, so from the default the first play hides group 1 and shows group
    // 2.
    m_group1Visible = !m_group1Visible;

    // Told by its place, so that an object that is listed twice does not start two cycles.
    const Group& closing = !m_group2.empty() && m_group2.back() ? m_group2 : m_group1;
    // The last entry of group 2 carries the completion, or that of group 1 when group 2 is empty
    // or ends in null.
    const auto fade = [&](const Group& group, bool visible) {
        for (const Ref<SceneObject>& object : group)
            PlayTween(object, visible ? 1 : 0, seconds, &group == &closing && &object == &group.back());
    };
    fade(m_group1, m_group1Visible);
    fade(m_group2, !m_group1Visible);
}

void Tween03::PlayTween(const Ref<SceneObject>& obj, float alpha, float t, bool isLastOne)
{
    const Ref<Widget> widget = GameUtils::FindComponent<Widget>(obj);
    if (!widget)
        return;

    // The id is the faded object, not the owner, which is why StopAllTween goes through both
    // groups.
    Tween& fade = Tweens::FadeColor(*widget, alpha, t).SetId(*obj).EndWith(this);
    if (isLastOne)
        fade.OnComplete({this, &Tween03::StartTween});
}

void Tween03::ActiveAndSetAlpha(Group array, float alpha, bool active)
{
    for (const Ref<SceneObject>& object : array)
    {
        GameUtils::ActiveGameObject(object, active);
        GameUtils::SetAlpha(object, Clamp01(alpha));
    }
}

void Tween03::StopAllTween()
{
    CancelCalls(PlayMethod);
    for (const Group* group : {&m_group1, &m_group2})
        for (const Ref<SceneObject>& object : *group)
            Tweens::Kill(object);
}
