/*
 * Advances the clip on each track by the frame's time and writes the result into the skeleton's
 * pose. `Play` fills a track, `OnFrame` moves its time, and both end in `ApplyTracks`, so a new
 * animation shows without waiting for a frame.
 */
#include "platform/skeleton/animated_skeleton.h"

#include "platform/base/errors.h"
#include "platform/reflect/registry.h"
#include "platform/scene/clock.h"

#include <algorithm>
#include <cmath>

void AnimatedSkeleton::Describe(Registry& types)
{
    types.Class<AnimatedSkeleton, SkeletonRenderer>("AnimatedSkeleton")
        .Field("loop", &AnimatedSkeleton::loop)
        .Field("speed", &AnimatedSkeleton::speed)
        .Property("animationName", &AnimatedSkeleton::AnimationName, &AnimatedSkeleton::SetAnimationName)
        .Saved()
        .Method("Play", &AnimatedSkeleton::Play)
        .Defaults(0)
        .Method("ClearTrack", &AnimatedSkeleton::ClearTrack)
        .Method("ClearTracks", &AnimatedSkeleton::ClearTracks);
}

void AnimatedSkeleton::SetData(const Ref<SkeletonData>& data)
{
    // The tracks point at clips inside the old data, so they must go before it is replaced.
    ClearTracks();
    SkeletonRenderer::SetData(data);
}

void AnimatedSkeleton::Play(const std::string& name, bool looping, int track)
{
    const SkeletonData& data = GetSkeleton().Data();
    const SkeletonClip* clip = data.animations.Find(name);
    if (!clip)
        throw ArgumentError(fmt::format("The skeleton \"{}\" has no animation \"{}\"", data.Name(), name));
    if (track < 0)
        throw ArgumentError(fmt::format("There is no track {}", track));

    // Reached only when both checks have passed, so a failed call leaves the tracks alone. The new
    // `Track` starts at time 0.
    tracks.insert_or_assign(track, Track{name, clip, looping});
    ApplyTracks();
}

std::string AnimatedSkeleton::AnimationName() const
{
    return tracks.contains(0) ? tracks.at(0).name : "";
}

void AnimatedSkeleton::SetAnimationName(const std::string& name)
{
    name.empty() ? ClearTrack(0) : Play(name, loop);
}

void AnimatedSkeleton::OnFrame()
{
    const float elapsed = Time::DeltaTime() * speed;
    // An infinite or NaN step would stay in the track's time for good.
    if (!std::isfinite(elapsed))
        return;

    for (auto& [number, track] : tracks)
    {
        const float time = track.time + elapsed, duration = track.clip->duration;
        // At 1.9 of a clip of length 2, a step of 0.3 leaves one that does not loop at 2. A clip
        // of length 0 stays at 0 even when it loops.
        track.time = track.looping && duration > 0 ? Repeat(time, duration) : std::clamp(time, 0.0f, duration);
    }
    ApplyTracks();
}

void AnimatedSkeleton::ApplyTracks()
{
    // The map runs from low to high numbers, so a higher track overwrites a lower one.
    for (const auto& [number, track] : tracks)
        track.clip->Apply(GetSkeleton(), track.time);
}
