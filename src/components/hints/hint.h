#pragma once

#include "platform/animation/clip_player.h"
#include "platform/scene/scene_object.h"

/// Shows a child what to do next. It rests hidden, at scale 0; every few seconds it appears and plays a clip, and the
/// clip's end brings it back to rest.
class Hint : public Component
{
public:
    static void Describe(Registry& types);

    /// Switches the periodic replay; `playOnce` also plays at once.
    void ActiveUpdate(bool b, bool playOnce);
    virtual void Play() = 0;

    /// Advice for scripts: the periodic replay does not ask.
    virtual bool CanPlay() const { return !m_useTipsObject || !m_tipsObjectList.empty(); }

    /// The event at the end of each of its clips.
    virtual void AniFinish(const std::string& clipName) = 0;

    /// `closeUpdate` also switches the periodic replay off.
    virtual void Stop(bool resetTime, bool closeUpdate);
    virtual void StopAnimation();

    void RemoveTipsObject(const Ref<SceneObject>& go);

    Ref<ClipPlayer> m_animation;
    bool m_updateOpen = true; ///< The periodic replay.
    float m_interval = 3;     ///< Seconds without a clip playing, before the next replay.
    std::string m_aniName;
    std::vector<Ref<SceneObject>> m_fromList;
    bool m_autoMoveSavePosition = true;  ///< It returns to `m_position` to rest.
    bool m_useTipsObject = false;        ///< `CanPlay` needs a target.
    bool m_moveToTipsObjectPlay = false; ///< It plays `m_aniName` on a random target.
    std::vector<Ref<SceneObject>> m_tipsObjectList;

    float m_time = 0;
    Vector2 m_position; ///< Local, where it rests.
    Vector3 m_scale;    ///< Local, while it is shown.

protected:
    Hint() = default;

    /// Saves its place and scale, hides, and asks to hear of the end of those clips.
    void SetUp(std::initializer_list<std::string_view> clipNames);

    /// Switches the replay off when there is nothing for it to play.
    void KeepReplayOnlyIf(bool hasClip);

    /// Appears for `m_aniName`. False while the animation is missing or busy.
    bool ShowIfIdle();
    void Show() { GetTransform().SetLocalScale(m_scale); }
    void PlayClip(std::string_view name);

    /// Hides and stops the animation.
    void Rest();
    void MoveToRestPosition() { GetTransform().SetLocalPosition(Vector3(m_position, 0)); }

    /// The local position at which it lies on `target`.
    Vector3 PlaceOf(const SceneObject& target) const;

    /// A target that is missing leaves it where it is.
    void MoveTo(const Ref<SceneObject>& target);
    void MoveToOneOf(const std::vector<Ref<SceneObject>>& targets);

private:
    void OnFrame() override;

    bool IsIdle() const { return m_animation && !m_animation->IsPlaying(); }
};
