/*
 * Samples a clip's keys at a given time and writes the values into a skeleton's bones and slots,
 * leaving alone whatever has no keys.
 */
#include "platform/skeleton/skeleton_clip.h"

#include "platform/skeleton/skeleton.h"

#include <algorithm>

namespace
{
/// `keys` is not empty. Names switch at their keys; all else blends between them.
template <class T>
T Sample(const SkeletonKeys<T>& keys, float time)
{
    // Finds the first key later than `time`, so the keys must be sorted by time. Before the first
    // key its value holds, and after the last key that one's.
    const auto next = std::ranges::upper_bound(keys, time, {}, &SkeletonKey<T>::time);
    if (next == keys.begin())
        return next->value;

    const SkeletonKey<T>& last = next[-1];
    // With keys at 1 and 3, time 2 gives the fraction 0.5, which the earlier key's ease then
    // shapes. `next` is strictly later than `last`, so the divisor is never 0.
    if constexpr (!std::same_as<T, std::string>)
        if (next != keys.end())
            return Lerp(last.value, next->value, Evaluate(last.ease, (time - last.time) / (next->time - last.time)));
    return last.value;
}
} // namespace

void SkeletonClip::Apply(Skeleton& skeleton, float time) const
{
    for (const auto& [index, keys] : bones)
    {
        const BonePose& setup = skeleton.Data().bones[index].setupPose;
        BonePose& pose = skeleton.PoseOf(index);
        // Keys are relative to the setup pose, not to the current one, so repeated calls do not
        // add up: a setup rotation of 30 and a key of 15 give 45 each time. Scale multiplies
        // instead.
        if (!keys.position.empty())
            pose.position = setup.position + Sample(keys.position, time);
        if (!keys.rotation.empty())
            pose.rotation = setup.rotation + Sample(keys.rotation, time);
        if (!keys.scale.empty())
            pose.scale = setup.scale * Sample(keys.scale, time);
    }

    for (const auto& [index, keys] : slots)
    {
        Slot& slot = *skeleton.Slots()[index];
        if (!keys.show.empty())
            skeleton.Show(slot, Sample(keys.show, time));
        if (!keys.color.empty())
            slot.color = Sample(keys.color, time);
    }
}
