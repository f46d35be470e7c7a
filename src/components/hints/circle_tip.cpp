/*
 * Describes the circle hint to the registry and plays its one animation: playing shows the hint if
 * it is idle, and the end of the animation puts it to rest and tells the listeners.
 */
#include "components/hints/circle_tip.h"

#include "platform/reflect/registry.h"

namespace
{
constexpr std::string_view ClipName = "CircleTip";
}

void CircleTip::Describe(Registry& types)
{
    using enum GrounpType;
    types.Enum<GrounpType>("CircleTip.GrounpType",
                           {{"Single", Single}, {"SequeneGroup", SequeneGroup}, {"RandomGroup", RandomGroup}});

    types.Class<MoveToGameObject>("CircleTip.MoveToGameObject")
        .Constructor()
        .Field("clipName", &MoveToGameObject::clipName)
        .Field("go", &MoveToGameObject::go)
        .Field("time", &MoveToGameObject::time)
        .Field("ease", &MoveToGameObject::ease);

    types.Class<CircleTip, Hint>("CircleTip")
        .Field("m_moveList", &CircleTip::m_moveList)
        .Event("OnPlayFinish", &CircleTip::OnPlayFinish)
        .Method("PlayAnimation", &CircleTip::PlayAnimation);
}

CircleTip::CircleTip()
{
    // Set on construction, so `OnCreate` and `Play` find a name even if nothing else assigns one.
    m_aniName = ClipName;
}

void CircleTip::Play()
{
    if (ShowIfIdle())
        PlayAnimation(m_aniName);
}

void CircleTip::AniFinish(const std::string& clipName)
{
    // Rests before raising the event, so that a listener which plays the hint again is not undone
    // by the rest.
    Rest();
    OnPlayFinish(this, clipName);
}

void CircleTip::OnCreate()
{
    SetUp({ClipName});
    KeepReplayOnlyIf(!m_aniName.empty());
}
