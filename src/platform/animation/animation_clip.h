#pragma once

#include "platform/assets/asset.h"
#include "platform/tween/ease.h"

class SceneObject;
class TypeInfo;
struct MemberInfo;

/// A message that a clip sends when it passes `time` going forwards.
struct ClipEvent
{
    float time = 0;
    std::string method;
    std::string argument;
};

/// Curves that drive described members of an object and its descendants. A ".clip" file:
///
///     {"loops": false,
///      "curves": [{"path": "Hand", "type": "Transform", "member": "localPosition.y",
///                  "keys": [[0, 0], [0.5, 40, "OutSine"], [1, 0]]}],
///      "events": [{"time": 0.5, "method": "AnimationCallback", "argument": "OnTop"}]}
class AnimationClip final : public Asset
{
public:
    static void Describe(Registry& types);

    struct Key
    {
        float time = 0, value = 0;
        Ease ease = Ease::Linear; ///< Of the way from the key before to this one.
    };

    /// Drives a number, a part of a vector or colour ("color.a"), or a flag, which is set from 0.5 up.
    struct Curve
    {
        std::string path; ///< Below the animated object; empty for that object itself.
        std::string type = "Transform";
        std::string member;
        std::vector<Key> keys; ///< In order of time.
    };

    /// In seconds: as the file says under "length", or else up to the last key or event.
    float Length() const { return length; }
    bool Loops() const { return loops && length > 0; }
    const std::vector<ClipEvent>& Events() const { return events; }

    /// Gives `root` the pose of that moment. A curve whose object or component is missing is passed over.
    void Sample(SceneObject& root, float time) const;

    void OnLoaded() override;
    Ref<EngineObject> Duplicate() override;

private:
    struct Channel
    {
        const MemberInfo* part; ///< Null for the whole member.
        std::vector<Key> keys;
    };

    /// The curves of one member. It is written once for all of them, as Euler angles have to be.
    struct Track
    {
        std::string path;
        const TypeInfo* type;
        const MemberInfo* member;
        std::vector<Channel> channels;

        void Apply(Object& target, float time) const;
    };

    void AddTrack(const Curve& curve);

    float length = 0;
    bool loops = false;
    std::vector<Curve> curves;
    std::vector<ClipEvent> events;
    std::vector<Track> tracks;
};
