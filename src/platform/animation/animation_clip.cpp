#include "platform/animation/animation_clip.h"

#include "platform/base/errors.h"
#include "platform/reflect/registry.h"
#include "platform/scene/scene_object.h"

#include <algorithm>

namespace
{
using Key = AnimationClip::Key;

float ValueAt(const std::vector<Key>& keys, float time)
{
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin())
        return next->value;

    const Key& last = next[-1];
    if (next == keys.end())
        return last.value;
    return Lerp(last.value, next->value, Evaluate(next->ease, (time - last.time) / (next->time - last.time)));
}

bool IsWritable(const MemberInfo* member)
{
    return member && (member->set || (member->address && !member->readOnly));
}

bool IsDrivable(const MemberInfo* member)
{
    if (!IsWritable(member))
        return false;
    const ValueKind kind = member->type->kind;
    return kind == ValueKind::Float || kind == ValueKind::Integer || kind == ValueKind::Bool;
}

void Drive(const MemberInfo& member, void* self, float number)
{
    ValueFrame frame;
    void* value = frame.Add(*member.type);
    if (member.type->kind == ValueKind::Float)
        *static_cast<float*>(value) = number;
    else if (member.type->kind == ValueKind::Bool)
        *static_cast<bool*>(value) = number >= 0.5f;
    else
        member.type->Store(value, SaturateToInt(std::round(number)));
    member.Write(self, value);
}
} // namespace

void AnimationClip::Describe(Registry& types)
{
    types.Struct<ClipEvent>("ClipEvent", Scripts::Hidden)
        .Field("time", &ClipEvent::time)
        .Field("method", &ClipEvent::method)
        .Field("argument", &ClipEvent::argument);

    types.Struct<Key>("AnimationClip.Key", Scripts::Hidden)
        .Field("time", &Key::time)
        .Field("value", &Key::value)
        .Field("ease", &Key::ease);

    types.Struct<Curve>("AnimationClip.Curve", Scripts::Hidden)
        .Field("path", &Curve::path)
        .Field("type", &Curve::type)
        .Field("member", &Curve::member)
        .Field("keys", &Curve::keys);

    types.Class<AnimationClip, Asset>("AnimationClip")
        .Field("length", &AnimationClip::length, Scripts::ReadOnly)
        .Field("loops", &AnimationClip::loops)
        .Field("curves", &AnimationClip::curves, Scripts::Hidden)
        .Field("events", &AnimationClip::events, Scripts::Hidden)
        .Method("Sample", &AnimationClip::Sample);
}

void AnimationClip::Sample(SceneObject& root, float time) const
{
    root.RequireAlive();
    for (const Track& track : tracks)
    {
        // Enabling a component runs its hooks, and those may destroy anything.
        if (root.IsDestroyed())
            return;

        Transform& origin = root.GetTransform();
        if (const Ref<Transform> node = track.path.empty() ? origin : origin.Find(track.path))
            if (const Ref<Component> target = node->Owner().GetComponent(*track.type))
                track.Apply(*target, time);
    }
}

void AnimationClip::Track::Apply(Object& target, float time) const
{
    if (!channels.front().part)
        return Drive(*member, &target, ValueAt(channels.back().keys, time));

    ValueFrame frame;
    void* value = frame.Add(*member->type);
    member->type->assign(value, member->Read(&target, frame));
    for (const Channel& channel : channels)
        Drive(*channel.part, value, ValueAt(channel.keys, time));
    member->Write(&target, value);
}

void AnimationClip::OnLoaded()
{
    float lastMoment = 0;
    for (const Curve& curve : curves)
    {
        AddTrack(curve);
        lastMoment = std::max(lastMoment, curve.keys.back().time);
    }
    for (const ClipEvent& event : events)
        lastMoment = std::max(lastMoment, event.time);

    if (!(length > 0))
        length = lastMoment;
}

Ref<EngineObject> AnimationClip::Duplicate()
{
    const Ref<AnimationClip> copy = Asset::Duplicate().As<AnimationClip>();
    copy->tracks = tracks;
    return copy;
}

void AnimationClip::AddTrack(const Curve& curve)
{
    const auto refuse = [&](std::string_view reason) {
        throw FormatError(fmt::format("the curve of {}.{}: {}", curve.type, curve.member, reason));
    };

    if (curve.keys.empty() || !std::ranges::is_sorted(curve.keys, {}, &Key::time))
        refuse("one or more keys in order of time expected");

    const TypeInfo* type = State<Registry>().Find(curve.type);
    if (!type || !type->Is(TypeOf<Component>()))
        refuse("a type of component expected");

    const std::size_t dot = curve.member.find('.');
    const bool isWhole = dot == std::string::npos;
    const MemberInfo* member = type->Find(curve.member.substr(0, dot));
    const MemberInfo* part = nullptr;
    if (!isWhole && IsWritable(member) && member->type->kind == ValueKind::Struct)
        part = TypeOf(*member->type->described).Find(curve.member.substr(dot + 1));
    if (!IsDrivable(isWhole ? member : part))
        refuse("a number or flag that can be set expected");

    auto track = std::ranges::find_if(tracks, [&](const Track& known) {
        return known.path == curve.path && known.type == type && known.member == member;
    });
    if (track == tracks.end())
        track = tracks.insert(track, {curve.path, type, member, {}});
    track->channels.push_back({part, curve.keys});
}
