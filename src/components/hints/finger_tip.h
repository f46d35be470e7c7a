#pragma once

#include "components/hints/hint.h"
#include "platform/tween/ease.h"

/// The hint that is a hand, its child "Hand": it taps, slides in, or travels from object to object between clips.
class FingerTip final : public Hint
{
public:
    static void Describe(Registry& types);

    enum class GrounpType
    {
        Single,       ///< Plays `m_aniName`.
        SequeneGroup, ///< Plays `m_nameList` from one of `m_fromList`; after a clip it goes to that clip's step.
        RandomGroup,  ///< Plays nothing.
        PlayList,     ///< Goes to each step of `m_moveList` and plays its clip there.
    };

    /// One step. A time of 0 jumps; the last four settings are for play lists only.
    struct MoveToGameObject final : Object
    {
        std::string clipName;
        Ref<SceneObject> go;
        float time = 0;
        Ease ease = Ease::Unset;

        Ref<SceneObject> finishGo; ///< Where it goes after the clip.
        float finishTime = 0;
        Ease finishEase = Ease::Unset;
        float fadeOutHandTime = -1; ///< Negative for no fade. Only a clip or a script brings the hand back.
    };

    using EventTip = Event<void(Ref<FingerTip> sender, std::string clipName)>;

    void Play() override;
    void PlayAnimation(std::string name, bool resetHandPosition);
    bool CanPlay() const override;

    void AniFinish(const std::string& clipName) override;
    void AniFinishSingle(const std::string& clipName);
    void AniFinishSequene(const std::string& clipName);
    void AniFinishPlayList(const std::string& clipName);

    /// Always returns to the rest position.
    void Stop(bool resetTime, bool closeUpdate) override;

    /// Both ignore a missing object and an index outside `m_moveList`.
    void SetMoveToObject(const Ref<SceneObject>& go, int index);
    void SetFinishObject(const Ref<SceneObject>& go, int index);

    bool m_autoStartNextUpdate = true; ///< What `m_updateOpen` becomes when a play list ends.
    bool m_antoResetPanelAlpha = true;
    GrounpType m_grounpType = GrounpType::Single;
    std::vector<std::string> m_nameList;
    std::vector<Ref<MoveToGameObject>> m_moveList;
    bool m_dragTips = false; ///< It may play during a drag.
    bool m_isDrag = false;   ///< Scripts keep this up to date.
    Vector3 m_handsPosition, m_handsAngles;

    EventTip OnPlayFinish;        ///< After each clip.
    EventTip OnAllPlayFinish;     ///< After a play list.
    EventTip OnBeforePlay;        ///< Once the first clip has been started.
    EventTip OnBeforePlaySetting; ///< First of all, without a clip name.

private:
    void OnCreate() override;

    void StartSequence();
    void StartPlayList();
    void ResetHand();

    /// Each calls `then` when it is done, which is at once when there is nothing to wait for.
    void Travel(const SceneObject& target, float seconds, Ease ease, const Callback<void()>& then);
    void FadeOutHand(float seconds, const Callback<void()>& then);

    void PlayNext(const Ref<MoveToGameObject>& step, const std::string& finishedClip);
    void EndPlayList(const std::string& finishedClip);

    /// Null outside the list.
    Ref<MoveToGameObject> StepAt(int index) const;
};
