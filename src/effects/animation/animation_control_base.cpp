/*
 * Plays, stops and rewinds clips by name and reports when each reaches its end. `SuperAwake`
 * prepares this by finding the player, collecting the clip names and adding an end event to each
 * clip. Starting and rewinding both go through `PlayClip`, which settles which clip a name stands
 * for. Without a player or a clip name they do nothing, and `StartAnimation` returns false.
 */
#include "effects/animation/animation_control_base.h"

#include "effects/random_ranges.h"
#include "platform/reflect/registry.h"

#include <algorithm>

void AnimationControlBase::Describe(Registry& types)
{
    using Control = AnimationControlBase;
    WithFinishEvents(types.Class<Control, Component>("AnimationControlBase"))
        .Field("m_animation", &Control::m_animation, Scripts::Hidden)
        .Field("m_animationNameArray", &Control::m_animationNameArray)
        .Field("m_playSpeed", &Control::m_playSpeed)
        .Field("m_activePlay", &Control::m_activePlay)
        .Method("StartAnimation", &Control::StartAnimation)
        .Method("StopAnimation", &Control::StopAnimation)
        .Method("ResetInit", &Control::ResetInit)
        .Method("SuperAnimationPlayFinish", &Control::SuperAnimationPlayFinish)
        .Method("GetRandomFloatNumber", [](Control&, Vector2 range) { return GetRandomFloatNumber(range); })
        .Method("GetRandomIntNumber", [](Control&, Vector2 range) { return GetRandomIntNumber(range); });
}

bool AnimationControlBase::StartAnimation(std::string_view clipName)
{
    return static_cast<bool>(PlayClip(clipName));
}

void AnimationControlBase::StopAnimation(std::string_view name)
{
    // The name goes to the player as it is, without the fallback to the first clip that `PlayClip`
    // has.
    if (m_animation)
        m_animation->Stop(name);
}

void AnimationControlBase::ResetInit(std::string_view clipName, bool enableState)
{
    if (const Ref<ClipState> state = PlayClip(clipName))
    {
        // The pose is sampled while the clip is still playing; only then may the state be
        // disabled.
        state->SetTime(0);
        m_animation->Sample();
        state->enabled = enableState;
    }
}

void AnimationControlBase::SuperAwake()
{
    if (!m_animation)
        m_animation = GetComponent<ClipPlayer>();
    if (!m_animation)
        return;

    for (const Ref<ClipState>& state : m_animation->States())
    {
        // The copy of an object that was running comes with the names.
        if (std::ranges::count(m_animationNameArray, state->Name()) == 0)
            m_animationNameArray.push_back(state->Name());
        // The event sits at the very end of the clip, at 1.5 for a clip of length 1.5, and passes
        // the clip's name. It is added at each creation, even when the name was already listed.
        state->AddEvent(*this, {state->Length(), "SuperOnOncePlayFinish", state->Name()});
    }
}

void AnimationControlBase::SuperStart()
{
    if (m_activePlay)
        StartAnimation("");
}

Ref<ClipState> AnimationControlBase::PlayClip(std::string_view clipName)
{
    if (!m_animation || m_animationNameArray.empty())
        return nullptr;

    // From here on `clipName` may view a string inside `m_animationNameArray`, so the array must
    // not change before the last use below.
    if (clipName.empty() || !m_animation->GetState(clipName))
        clipName = m_animationNameArray.front();
    m_animation->Play(clipName);
    return m_animation->GetState(clipName);
}
