#pragma once

#include "platform/skeleton/skeleton_renderer.h"

#include <map>

/// A character that plays animations, one on each track. A higher track wins where two have keys for the same thing,
/// and what no track has keys for stays as it stands.
class AnimatedSkeleton final : public SkeletonRenderer
{
public:
    static void Describe(Registry& types);

    void SetData(const Ref<SkeletonData>& data) override;

    /// From its start, in place of what the track played. One that does not loop stays on its last pose.
    /// Throws `ArgumentError` for an animation that the data lacks, and for a negative track.
    void Play(const std::string& name, bool looping, int track = 0);
    void ClearTrack(int track) { tracks.erase(track); }
    void ClearTracks() { tracks.clear(); }

    /// What is on track 0; empty for nothing. Setting it plays that animation there, looping as `loop` says.
    std::string AnimationName() const;
    void SetAnimationName(const std::string& name);

    bool loop = true;
    float speed = 1;

private:
    struct Track
    {
        std::string name;
        const SkeletonClip* clip; ///< Of the skeleton's data.
        bool looping;
        float time = 0;
    };

    void OnFrame() override;
    void ApplyTracks();

    std::map<int, Track> tracks;
};
