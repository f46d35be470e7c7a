#pragma once

#include "components/hints/hint.h"
#include "platform/tween/ease.h"

/// The hint that is a pulsing circle: one clip, played in place or on a target.
class CircleTip final : public Hint
{
public:
    static void Describe(Registry& types);

    // Scenes and scripts may use these two and `m_moveList`, but a circle has no groups and never travels.
    enum class GrounpType
    {
        Single,
        SequeneGroup,
        RandomGroup,
    };

    struct MoveToGameObject final : Object
    {
        std::string clipName;
        Ref<SceneObject> go;
        float time = 0.3f;
        Ease ease = Ease::InOutSine;
    };

    using EventPlayFinish = Event<void(Ref<CircleTip> sender, std::string clipName)>;

    CircleTip();

    void Play() override;
    void PlayAnimation(std::string_view name) { PlayClip(name); }
    void AniFinish(const std::string& clipName) override;

    std::vector<Ref<MoveToGameObject>> m_moveList;
    EventPlayFinish OnPlayFinish;

private:
    void OnCreate() override;
};
