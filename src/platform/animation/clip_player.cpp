#include "platform/animation/clip_player.h"

#include "platform/animation/animation_schedule.h"
#include "platform/reflect/registry.h"
#include "platform/scene/scene_object.h"

#include <algorithm>

namespace
{
bool IsMeant(const ClipState& state, std::string_view name)
{
    return name.empty() || state.Name() == name;
}
} // namespace

void ClipPlayer::Describe(Registry& types)
{
    types.Class<ClipPlayer, Component>("ClipPlayer")
        .Property("clips", &ClipPlayer::Clips, &ClipPlayer::SetClips)
        .Saved()
        .Field("playOnEnable", &ClipPlayer::playOnEnable)
        .Property("states", &ClipPlayer::States)
        .Property("isPlaying", [](ClipPlayer& self) { return self.IsPlaying(); })
        .Method("AddClip", &ClipPlayer::AddClip)
        .Method("GetState", &ClipPlayer::GetState)
        .Method("Play", &ClipPlayer::Play)
        .Method("Stop", &ClipPlayer::Stop)
        .Method("IsPlaying", &ClipPlayer::IsPlaying)
        .Method("Sample", &ClipPlayer::Sample)
        .Internal("ownStates", &ClipPlayer::states);
}

std::vector<Ref<AnimationClip>> ClipPlayer::Clips() const
{
    std::vector<Ref<AnimationClip>> clips;
    for (const Ref<ClipState>& state : states)
        clips.push_back(state->Clip());
    return clips;
}

void ClipPlayer::SetClips(const std::vector<Ref<AnimationClip>>& clips)
{
    Stop();
    states.clear();
    for (const Ref<AnimationClip>& clip : clips)
        if (clip)
            AddClip(*clip);
}

void ClipPlayer::AddClip(AnimationClip& clip)
{
    RequireAlive();
    states.push_back(New<ClipState>(clip));
}

Ref<ClipState> ClipPlayer::GetState(std::string_view name) const
{
    const auto found = std::ranges::find(states, name, &ClipState::Name);
    return found == states.end() ? nullptr : *found;
}

bool ClipPlayer::Play(std::string_view name)
{
    const Ref<ClipState> chosen = GetState(name);
    if (!chosen)
        return false;

    for (const Ref<ClipState>& state : states)
        if (state != chosen || state->IsOver())
            state->Stop();
    chosen->enabled = true;
    return true;
}

void ClipPlayer::Stop(std::string_view name)
{
    for (const Ref<ClipState>& state : states)
        if (IsMeant(*state, name))
            state->Stop();
}

bool ClipPlayer::IsPlaying(std::string_view name) const
{
    return std::ranges::any_of(states,
                               [&](const Ref<ClipState>& state) { return state->enabled && IsMeant(*state, name); });
}

void ClipPlayer::Sample()
{
    for (const Ref<ClipState>& state : PlayingStates())
        state->Show(Owner());
}

void ClipPlayer::OnEnable()
{
    turn = State<AnimationSchedule>().Add([this](float seconds) { Advance(seconds); });
    if (playOnEnable && !states.empty())
        Play(states.front()->Name());
}

void ClipPlayer::Advance(float seconds)
{
    // Listed beforehand: a clip that a handler starts has had no part in this frame's time.
    for (const Ref<ClipState>& state : PlayingStates())
        if (state->enabled && IsActiveAndEnabled())
            state->Advance(Owner(), seconds);
}

std::vector<Ref<ClipState>> ClipPlayer::PlayingStates() const
{
    std::vector<Ref<ClipState>> playing;
    std::ranges::copy_if(states, std::back_inserter(playing), &ClipState::enabled);
    return playing;
}
