/*
 * Leads the hand from clip to clip. `Play` picks a start by `m_grounpType`; from there the end
 * event of each clip comes back through `AniFinish`, which hides the hand, starts the next clip or
 * moves it first. Travels and fades carry the rest of the chain as callbacks: in a play list that
 * is clip, finish travel, fade, travel, next clip. `Stop` breaks the chain by killing the tweens
 * under the hint's transform, so a tween added to it must be found that way too.
 */
#include "components/hints/finger_tip.h"

#include "core/objects/object_search.h"
#include "platform/reflect/registry.h"
#include "platform/tween/tweens.h"
#include "platform/ui/picture_widgets.h"

#include <algorithm>

namespace
{
constexpr std::string_view HandName = "Hand";
}

void FingerTip::Describe(Registry& types)
{
    using enum GrounpType;
    types.Enum<GrounpType>(
        "FingerTip.GrounpType",
        {{"Single", Single}, {"SequeneGroup", SequeneGroup}, {"RandomGroup", RandomGroup}, {"PlayList", PlayList}});

    using Step = MoveToGameObject;
    types.Class<Step>("FingerTip.MoveToGameObject")
        .Constructor()
        .Field("clipName", &Step::clipName)
        .Field("go", &Step::go)
        .Field("time", &Step::time)
        .Field("ease", &Step::ease)
        .Field("finishGo", &Step::finishGo)
        .Field("finishTime", &Step::finishTime)
        .Field("finishEase", &Step::finishEase)
        .Field("fadeOutHandTime", &Step::fadeOutHandTime);

    types.Class<FingerTip, Hint>("FingerTip")
        .Field("m_autoStartNextUpdate", &FingerTip::m_autoStartNextUpdate)
        .Field("m_antoResetPanelAlpha", &FingerTip::m_antoResetPanelAlpha)
        .Field("m_grounpType", &FingerTip::m_grounpType)
        .Field("m_nameList", &FingerTip::m_nameList)
        .Field("m_moveList", &FingerTip::m_moveList)
        .Field("m_dragTips", &FingerTip::m_dragTips)
        .Field("m_isDrag", &FingerTip::m_isDrag)
        .Field("m_handsPosition", &FingerTip::m_handsPosition)
        .Field("m_handsAngles", &FingerTip::m_handsAngles)
        .Event("OnPlayFinish", &FingerTip::OnPlayFinish)
        .Event("OnAllPlayFinish", &FingerTip::OnAllPlayFinish)
        .Event("OnBeforePlay", &FingerTip::OnBeforePlay)
        .Event("OnBeforePlaySetting", &FingerTip::OnBeforePlaySetting)
        .Method("PlayAnimation", &FingerTip::PlayAnimation)
        .Method("AniFinishSingle", &FingerTip::AniFinishSingle)
        .Method("AniFinishSequene", &FingerTip::AniFinishSequene)
        .Method("AniFinishPlayList", &FingerTip::AniFinishPlayList)
        .Method("SetMoveToObject", &FingerTip::SetMoveToObject)
        .Method("SetFinishObject", &FingerTip::SetFinishObject);
}

void FingerTip::OnCreate()
{
    SetUp({"HandClick", "HandMove", "HandIn", "HandDisappear"});
    if (const Ref<Transform> hand = GameUtils::GetComponent<Transform>(Owner(), HandName))
    {
        m_handsPosition = hand->LocalPosition();
        m_handsAngles = hand->LocalEulerAngles();
    }

    if (m_grounpType != GrounpType::PlayList)
        KeepReplayOnlyIf(m_grounpType == GrounpType::Single ? !m_aniName.empty() : !m_nameList.empty());
}

// Listeners hear `OnBeforePlaySetting` before `m_grounpType` is read, so what they change there
// counts for this very run. Only a single clip waits for the animation to be idle; a sequence or a
// play list starts even while another clip is playing.
void FingerTip::Play()
{
    OnBeforePlaySetting(this, "");
    if (m_grounpType == GrounpType::PlayList)
        StartPlayList();
    else if (m_grounpType == GrounpType::SequeneGroup)
        StartSequence();
    else if (m_grounpType == GrounpType::Single && ShowIfIdle())
        PlayAnimation(m_aniName, true);
}

void FingerTip::StartSequence()
{
    if (m_nameList.empty() || m_nameList.front().empty())
        return;

    // `MoveToOneOf` does nothing for an empty `m_fromList`, so the hand then starts from the rest
    // position set here.
    if (m_autoMoveSavePosition)
        MoveToRestPosition();
    Show();
    MoveToOneOf(m_fromList);
    PlayAnimation(m_nameList.front(), true);
}

void FingerTip::StartPlayList()
{
    const Ref<MoveToGameObject> first = StepAt(0);
    if (!first || first->clipName.empty())
        return;

    MoveTo(first->go);
    Show();
    PlayAnimation(first->clipName, true);
    // No clip is playing while the hand travels, so `OnFrame` would count that as idle time and
    // could start the list again. `EndPlayList` sets the flag anew.
    m_updateOpen = false;
}

// Later clips of a group go straight to `PlayClip`, so they keep the hand's pose and raise no
// `OnBeforePlay`.
void FingerTip::PlayAnimation(std::string name, bool resetHandPosition)
{
    if (name.empty())
        return;

    if (resetHandPosition)
        ResetHand();
    PlayClip(name);
    OnBeforePlay(this, name);
}

void FingerTip::ResetHand()
{
    if (const Ref<Transform> hand = GameUtils::GetComponent<Transform>(Owner(), HandName))
    {
        hand->SetLocalPosition(m_handsPosition);
        hand->SetLocalEulerAngles(m_handsAngles);
    }
    if (const Ref<Panel> panel = GetComponent<Panel>(); panel && m_antoResetPanelAlpha)
        panel->SetAlpha(1);
}

bool FingerTip::CanPlay() const
{
    return Hint::CanPlay() && (!m_useTipsObject || m_dragTips || !m_isDrag);
}

// The handler runs before `OnPlayFinish` is raised. When the last clip of a play list leaves
// nothing to travel or fade, `OnAllPlayFinish` therefore comes before `OnPlayFinish`.
void FingerTip::AniFinish(const std::string& clipName)
{
    if (m_grounpType == GrounpType::Single)
        AniFinishSingle(clipName);
    else if (m_grounpType == GrounpType::SequeneGroup)
        AniFinishSequene(clipName);
    else if (m_grounpType == GrounpType::PlayList)
        AniFinishPlayList(clipName);
    OnPlayFinish(this, clipName);
}

void FingerTip::AniFinishSingle(const std::string&)
{
    Rest();
    // This covers `m_autoMoveSavePosition` being false, when `Rest` leaves the hint where it is.
    MoveToRestPosition();
}

void FingerTip::AniFinishSequene(const std::string& clipName)
{
    const auto finished = std::ranges::find(m_nameList, clipName);
    // With {A, B}, A lies 2 from the end and leads to B. B lies 1 from it and gives an empty name,
    // as does a clip that is not in the list, at 0. An empty name ends the sequence.
    const std::string next = m_nameList.end() - finished > 1 ? finished[1] : "";
    const auto goOn = [this, next] { next.empty() ? Rest() : PlayClip(next); };

    const auto step = std::ranges::find_if(
        m_moveList, [&](const Ref<MoveToGameObject>& entry) { return entry && entry->clipName == clipName; });
    if (step == m_moveList.end() || !(*step)->go)
        return goOn();

    const Ref<MoveToGameObject> move = *step;
    StopAnimation();
    Tweens::Kill(GetTransform());
    Travel(*move->go, move->time, move->ease, goOn);
}

void FingerTip::AniFinishPlayList(const std::string& clipName)
{
    // Where a clip's name repeats, its last step counts, and the last one that has a successor leads on.
    Ref<MoveToGameObject> finished, next;
    for (int index = 0; index < std::ssize(m_moveList); ++index)
        if (const Ref<MoveToGameObject> step = StepAt(index); step && step->clipName == clipName)
        {
            finished = step;
            // With clips A, B, A, the end of A takes step 2 as `finished`. That one has no
            // successor, so `next` stays step 1, found at the first match.
            next = StepAt(index + 1) ? StepAt(index + 1) : next;
        }
    if (!finished)
        return EndPlayList(clipName);

    // The chain is built backwards: the travel ends in the fade, and the fade in the next step.
    // The callbacks hold their own references, so these steps outlive a change of `m_moveList`.
    const auto playNext = [this, next, clipName] { PlayNext(next, clipName); };
    const auto fade = [this, finished, playNext] { FadeOutHand(finished->fadeOutHandTime, playNext); };
    if (!finished->finishGo)
        return fade();

    Tweens::Kill(GetTransform());
    Travel(*finished->finishGo, finished->finishTime, finished->finishEase, fade);
}

// A step without a target ends the list at once; one without a clip is still travelled to and ends
// it there.
void FingerTip::PlayNext(const Ref<MoveToGameObject>& step, const std::string& finishedClip)
{
    if (!step || !step->go)
        return EndPlayList(finishedClip);

    StopAnimation();
    Travel(*step->go, step->time, step->ease, [this, step, finishedClip] {
        step->clipName.empty() ? EndPlayList(finishedClip) : PlayClip(step->clipName);
    });
}

void FingerTip::EndPlayList(const std::string& finishedClip)
{
    Rest();
    m_updateOpen = m_autoStartNextUpdate;
    // This comes last, so a listener can start the hint again or change `m_updateOpen`.
    OnAllPlayFinish(this, finishedClip);
}

// The target's place is taken once, at the start, so a target that moves later is not followed.
// With no time to spend, `then` runs before this method returns.
void FingerTip::Travel(const SceneObject& target, float seconds, Ease ease, const Callback<void()>& then)
{
    if (seconds > 0)
    {
        Tweens::LocalMove(GetTransform(), PlaceOf(target), seconds).SetEase(ease).EndWith(this).OnComplete(then);
        return;
    }
    GetTransform().SetLocalPosition(PlaceOf(target));
    then();
}

void FingerTip::FadeOutHand(float seconds, const Callback<void()>& then)
{
    const Ref<SpriteWidget> hand = GameUtils::GetComponent<SpriteWidget>(Owner(), HandName);
    if (!hand || seconds < 0)
        return then();

    // The id lets `Stop` find it. Otherwise the fade's end would set a stopped list going again.
    Tweens::Kill(*hand);
    Tweens::FadeColor(*hand, 0, seconds).SetId(GetTransform()).EndWith(this).OnComplete(then);
}

void FingerTip::Stop(bool resetTime, bool closeUpdate)
{
    Hint::Stop(resetTime, closeUpdate);
    MoveToRestPosition();
}

void FingerTip::SetMoveToObject(const Ref<SceneObject>& go, int index)
{
    if (const Ref<MoveToGameObject> step = StepAt(index); step && go)
        step->go = go;
}

void FingerTip::SetFinishObject(const Ref<SceneObject>& go, int index)
{
    if (const Ref<MoveToGameObject> step = StepAt(index); step && go)
        step->finishGo = go;
}

// A null entry inside the list gives null as well, so one check by the caller covers both cases.
Ref<FingerTip::MoveToGameObject> FingerTip::StepAt(int index) const
{
    return index >= 0 && index < std::ssize(m_moveList) ? m_moveList[index] : nullptr;
}
