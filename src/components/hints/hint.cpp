/*
 * Holds what the hints share: hiding and showing by scale, moving onto targets, and the periodic
 * replay. `SetUp` must run first, since it finds the animation and saves the place and scale that
 * `Show` and `Rest` use. `OnFrame` then counts idle time and calls the derived `Play`, and the
 * clip's end event reaches the derived `AniFinish`.
 */
#include "components/hints/hint.h"

#include "core/maths/random_values.h"
#include "core/objects/transform_spaces.h"
#include "platform/reflect/registry.h"
#include "platform/scene/clock.h"
#include "platform/tween/tweens.h"

#include <algorithm>

void Hint::Describe(Registry& types)
{
    types.Class<Hint, Component>("Hint", Scripts::Hidden)
        .Field("m_animation", &Hint::m_animation)
        .Field("m_updateOpen", &Hint::m_updateOpen)
        .Field("m_interval", &Hint::m_interval)
        .Field("m_aniName", &Hint::m_aniName)
        .Field("m_fromList", &Hint::m_fromList)
        .Field("m_autoMoveSavePosition", &Hint::m_autoMoveSavePosition)
        .Field("m_useTipsObject", &Hint::m_useTipsObject)
        .Field("m_moveToTipsObjectPlay", &Hint::m_moveToTipsObjectPlay)
        .Field("m_tipsObjectList", &Hint::m_tipsObjectList)
        .Field("m_time", &Hint::m_time)
        .NotSaved()
        .Field("m_position", &Hint::m_position)
        .NotSaved()
        .Field("m_scale", &Hint::m_scale)
        .NotSaved()
        .Method("ActiveUpdate", &Hint::ActiveUpdate)
        .Method("Play", &Hint::Play)
        .Method("CanPlay", &Hint::CanPlay)
        .Method("AniFinish", &Hint::AniFinish)
        .Method("Stop", &Hint::Stop)
        .Method("StopAnimation", &Hint::StopAnimation)
        .Method("RemoveTipsObject", &Hint::RemoveTipsObject);
}

// Playing at once leaves `m_time` alone: at 2 of 3 seconds, the next replay comes 1 second after
// the hint is idle again.
void Hint::ActiveUpdate(bool b, bool playOnce)
{
    m_updateOpen = b;
    if (playOnce)
        Play();
}

void Hint::Stop(bool resetTime, bool closeUpdate)
{
    // A tween still running would move the hint away again after `Rest` has put it back.
    Tweens::Kill(GetTransform());
    Rest();
    if (closeUpdate)
        m_updateOpen = false;
    if (resetTime)
        m_time = 0;
}

void Hint::StopAnimation()
{
    if (m_animation)
        m_animation->Stop();
}

void Hint::RemoveTipsObject(const Ref<SceneObject>& go)
{
    if (const auto found = std::ranges::find(m_tipsObjectList, go); found != m_tipsObjectList.end())
        m_tipsObjectList.erase(found);
}

void Hint::SetUp(std::initializer_list<std::string_view> clipNames)
{
    m_animation = GetComponent<ClipPlayer>();
    // A clip the animation lacks is skipped. The event names its method by string, so that must
    // match the name registered in `Describe`.
    for (const std::string_view name : clipNames)
        if (const Ref<ClipState> clip = m_animation ? m_animation->GetState(name) : nullptr)
            clip->AddEvent(*this, {clip->Length(), "AniFinish", std::string(name)});

    // The scale has to be read before it is set to zero. A second call would save zero, and `Show`
    // would show nothing.
    m_scale = GetTransform().LocalScale();
    m_position = GetTransform().LocalPosition();
    GetTransform().SetLocalScale({});
}

void Hint::KeepReplayOnlyIf(bool hasClip)
{
    if (!m_updateOpen || hasClip)
        return;
    m_updateOpen = false;
    StopAnimation();
}

bool Hint::ShowIfIdle()
{
    if (!IsIdle())
        return false;
    Show();
    if (m_moveToTipsObjectPlay)
        MoveToOneOf(m_tipsObjectList);
    return true;
}

void Hint::PlayClip(std::string_view name)
{
    if (m_animation && !name.empty())
        m_animation->Play(name);
}

void Hint::Rest()
{
    if (m_autoMoveSavePosition)
        MoveToRestPosition();
    GetTransform().SetLocalScale({});
    StopAnimation();
}

Vector3 Hint::PlaceOf(const SceneObject& target) const
{
    return GameUtils::World2Location(Ref(Owner()), target.GetTransform().Position(), false);
}

void Hint::MoveTo(const Ref<SceneObject>& target)
{
    if (target)
        GetTransform().SetLocalPosition(PlaceOf(*target));
}

// A null entry can be picked too, and then the hint stays where it is.
void Hint::MoveToOneOf(const std::vector<Ref<SceneObject>>& targets)
{
    if (!targets.empty())
        MoveTo(targets[QZUtils::RandomInt(static_cast<int>(targets.size()))]);
}

void Hint::OnFrame()
{
    if (!m_updateOpen || !IsIdle())
        return;

    // Time counts only while no clip plays: with an interval of 3 seconds and a clip of 2, replays
    // start about 5 seconds apart.
    m_time += Time::DeltaTime();
    if (m_time >= m_interval)
    {
        m_time = 0;
        Play();
    }
}
