/*
 * Plays one looping background track and overlapping effects through audio sources on a single
 * component, and keeps three mute switches in the key-value store. Scripts use the static methods,
 * which reach the live object through `Instance()`; without one, playback calls do nothing or
 * answer null, false or `NoEffect`. `OnCreate` has to run first, since it claims the instance and
 * adds the background source. Effects live in `m_allEffectDict`, where spent entries are reused,
 * and a repeating check removes extras beyond the pool size.
 */
#include "shell/sound/qz_sound_2d.h"

#include "packs/loading/resources_manager.h"
#include "platform/assets/resources.h"
#include "platform/base/maths.h"
#include "platform/reflect/registry.h"
#include "platform/scene/clock.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"

#include <algorithm>

namespace
{
constexpr char MuteKey[] = "isSound2DMute";
constexpr char MuteSoundEffectKey[] = "isSound2DMuteSoundEffect";
constexpr char MuteBackgroundKey[] = "isSound2DMuteBackground";

bool ReadSwitch(std::string_view key)
{
    return Engine::Current().Store().GetInt(key) == 1;
}

// The store is read on the first call only. From then on `kept` decides, so a setter must update
// it as well as the store.
bool ReadSwitchOnce(std::string_view key, std::optional<bool>& kept)
{
    if (!kept)
        kept = ReadSwitch(key);
    return *kept;
}

/// A full disk must not keep the user from silencing the app.
void SaveSwitch(std::string_view key, bool value)
{
    KeyValueStore& store = Engine::Current().Store();
    // True is stored as 1, the only value that `ReadSwitch` takes for on.
    store.SetInt(key, value);
    Guarded([&] { store.Save(); });
}

// The prefix is put in front as it stands, so it has to bring its own separator: "Sounds/" and
// "tap" give "Sounds/tap".
std::string PathOf(const std::string& audioClip)
{
    return State<QZSound2D::Statics>().audioClipPathPrefix + audioClip;
}

std::string NotFound(const std::string& audioClip)
{
    return "QZSound2D: not found audio clip " + audioClip;
}

float RealTime()
{
    return static_cast<float>(Time::RealtimeSinceStartup());
}
} // namespace

void QZSound2D::Describe(Registry& types)
{
    using Name = const std::string&;
    using Clip = const Ref<AudioClip>&;

    types.Class<PlayingEffectInfo>("QZSound2D.PlayingEffectInfo")
        .Constructor()
        .Constructor<Ref<AudioSource>, float, bool, int>()
        .Field("Source", &PlayingEffectInfo::Source)
        .Field("StartTime", &PlayingEffectInfo::StartTime)
        .Field("IsInPool", &PlayingEffectInfo::IsInPool)
        .Field("KeyEffectId", &PlayingEffectInfo::KeyEffectId)
        .Field("IsPause", &PlayingEffectInfo::IsPause);

    // `Overload` picks between the forms that take a name and those that take a clip, and each
    // `Defaults` belongs to the entry just before it. The message name must stay the same as the
    // text that `OnFirstFrame` passes to `CallRepeating`.
    types.Class<QZSound2D, Component>("QZSound2D")
        .StaticField("audioClipPathPrefix", &Statics::audioClipPathPrefix)
        .StaticField("OnMuteCallback", &Statics::OnMuteCallback)
        .StaticProperty("Mute", &Mute, &SetMute)
        .StaticProperty("MuteSoundEffect", &MuteSoundEffect, &SetMuteSoundEffect)
        .StaticProperty("MuteBackground", &MuteBackground, &SetMuteBackground)
        .Static("PlayBackgroundMusic", Overload<Name, float>(&PlayBackgroundMusic))
        .Defaults(1.0f)
        .Static("PlayBackgroundMusic", Overload<Clip, float>(&PlayBackgroundMusic))
        .Defaults(1.0f)
        .Static("PauseBackgroundMusic", &PauseBackgroundMusic)
        .Static("ResumeBackgroundMusic", &ResumeBackgroundMusic)
        .Static("PlayEffect", Overload<Name, bool, float, float>(&PlayEffect))
        .Defaults(false, 1.0f, 0.0f)
        .Static("PlayEffect", Overload<Clip, bool, float, float>(&PlayEffect))
        .Defaults(false, 1.0f, 0.0f)
        .Static("PlayEffectOneShot", Overload<Name, float>(&PlayEffectOneShot))
        .Defaults(1.0f)
        .Static("PlayEffectOneShot", Overload<Clip, float>(&PlayEffectOneShot))
        .Defaults(1.0f)
        .Static("FindEffect", &FindEffect)
        .Static("IsPlaying", &IsPlaying)
        .Static("PauseEffect", &PauseEffect)
        .Static("ResumeEffect", &ResumeEffect)
        .Static("StopEffect", &StopEffect)
        .Static("StopAllEffect", &StopAllEffect)
        .Static("RemoveAudioListener", &RemoveAudioListener)
        .Static("CreateAudioListener", &CreateAudioListener)
        .Message("CheckEffectAudioSource", &QZSound2D::CheckEffectAudioSource)
        .Internal("m_audioListener", &QZSound2D::m_audioListener)
        .Internal("m_bgAudioSource", &QZSound2D::m_bgAudioSource)
        .Internal("m_allEffectDict", &QZSound2D::m_allEffectDict);
}

QZSound2D::PlayingEffectInfo::PlayingEffectInfo(Ref<AudioSource> source, float startTime, bool isInPool, int effectId)
    : Source(std::move(source)), StartTime(startTime), IsInPool(isInPool), KeyEffectId(effectId)
{}

// A paused source is not playing either, so without the `IsPause` test its entry would be given to
// another effect and could not be resumed. `Source` must still exist, which callers ensure before
// they ask.
bool QZSound2D::PlayingEffectInfo::IsSpent() const
{
    return !Source->IsPlaying() && !IsPause && RealTime() - StartTime > EFFECT_MIN_PLAY_TIME;
}

void QZSound2D::PlayBackgroundMusic(const std::string& audioClip, float volume)
{
    const Ref<AudioSource> background = Background();
    if (!background)
        return;

    // Music that ended because its pack was unloaded has to start again when its game does.
    std::string& lastName = State<Statics>().s_lastPlayingBgMusicName;
    // The pointer is still set but the reference tests false: the clip was destroyed while the
    // source held it.
    const bool unloaded = background->Clip().Get() && !background->Clip();
    // Asking again for the same music leaves it running as it is, and the new volume is not
    // applied.
    if (audioClip == lastName && !unloaded)
        return;

    const Ref<AudioClip> clip = ResourcesManager::Load<AudioClip>(PathOf(audioClip), false);
    Log::Message("PlayBackgroundMusic " + PathOf(audioClip));
    if (!clip)
        return Log::Message(NotFound(audioClip));

    // The name is remembered only after a successful load, so a missing clip leaves the earlier
    // music playing and can be asked for again.
    lastName = audioClip;
    PlayBackgroundMusic(clip, volume);
}

void QZSound2D::PlayBackgroundMusic(const Ref<AudioClip>& clip, float volume)
{
    if (const Ref<AudioSource> background = Background())
    {
        background->SetClip(clip);
        background->SetVolume(volume);
        // Muted music still runs, only silently, so `SetMuteBackground(false)` makes it heard
        // without a restart.
        background->SetMute(MuteBackground());
        background->Play();
    }
}

void QZSound2D::PauseBackgroundMusic()
{
    if (const Ref<AudioSource> background = Background())
        background->Pause();
}

void QZSound2D::ResumeBackgroundMusic()
{
    if (const Ref<AudioSource> background = Background())
        background->Play();
}

int QZSound2D::PlayEffect(const std::string& audioClip, bool loop, float volume, float delay)
{
    if (const Ref<AudioClip> clip = Resources::Load<AudioClip>(PathOf(audioClip)))
        return PlayEffect(clip, loop, volume, delay);
    Log::Warning(NotFound(audioClip));
    return NoEffect;
}

// While effects are muted none is started, so unmuting later does not bring it in. The caller gets
// `NoEffect`, just as it does when there is no live object.
int QZSound2D::PlayEffect(const Ref<AudioClip>& clip, bool loop, float volume, float delay)
{
    const Ref<QZSound2D> sound = Instance();
    return sound && !MuteSoundEffect() ? sound->PlayNewEffect(clip, loop, volume, delay) : NoEffect;
}

void QZSound2D::PlayEffectOneShot(const std::string& audioClip, float volume)
{
    // Checked before loading, so no clip is loaded that would not be played.
    if (!Instance() || MuteSoundEffect())
        return;
    if (const Ref<AudioClip> clip = ResourcesManager::Load<AudioClip>(PathOf(audioClip), false))
        PlayEffectOneShot(clip, volume);
    else
        Log::Warning(NotFound(audioClip));
}

// Plays on the background source and makes no entry in `m_allEffectDict`. A one-shot therefore has
// no id and cannot be paused or stopped by one.
void QZSound2D::PlayEffectOneShot(const Ref<AudioClip>& clip, float volume)
{
    if (const Ref<AudioSource> background = Background(); background && !MuteSoundEffect())
        background->PlayOneShot(clip, volume);
}

Ref<QZSound2D::PlayingEffectInfo> QZSound2D::FindEffect(int effectId)
{
    const Ref<QZSound2D> sound = Instance();
    return sound ? sound->QueryEffect(effectId) : nullptr;
}

bool QZSound2D::IsPlaying(int effectId)
{
    const Ref<PlayingEffectInfo> effect = FindEffect(effectId);
    // `FindEffect` answers null when the source has been destroyed, so it can be used here without
    // another test.
    return effect && effect->Source->IsPlaying();
}

void QZSound2D::PauseEffect(int effectId)
{
    if (const Ref<PlayingEffectInfo> effect = FindEffect(effectId))
    {
        effect->Source->Pause();
        // Tells `IsSpent` that the silence is intended, which keeps the entry from being reused
        // until `ResumeEffect` or `StopEffect` clears the mark.
        effect->IsPause = true;
    }
}

void QZSound2D::ResumeEffect(int effectId)
{
    if (const Ref<PlayingEffectInfo> effect = FindEffect(effectId))
    {
        effect->Source->Play();
        effect->IsPause = false;
    }
}

void QZSound2D::StopEffect(int effectId)
{
    if (const Ref<QZSound2D> sound = Instance())
        sound->StopEffectImmediate(effectId);
}

void QZSound2D::StopAllEffect()
{
    if (const Ref<QZSound2D> sound = Instance())
        sound->StopAllEffectImmediate();
}

void QZSound2D::RemoveAudioListener()
{
    if (const Ref<QZSound2D> sound = Instance())
        sound->DeleteAudioListener();
}

void QZSound2D::CreateAudioListener()
{
    if (const Ref<QZSound2D> sound = Instance())
        sound->InitAudioListener();
}

bool QZSound2D::Mute()
{
    return ReadSwitch(MuteKey);
}

// The handlers run last, after the switch is stored and the volume changed. This works without a
// live object, because it touches only the store and static state.
void QZSound2D::SetMute(bool value)
{
    SaveSwitch(MuteKey, value);
    AudioListener::SetVolume(value ? 0 : 1);
    State<Statics>().OnMuteCallback(value);
}

bool QZSound2D::MuteSoundEffect()
{
    return ReadSwitchOnce(MuteSoundEffectKey, State<Statics>().muteSoundEffect);
}

void QZSound2D::SetMuteSoundEffect(bool value)
{
    // The kept value changes before the save, so the switch holds for this run whatever becomes of
    // the save.
    State<Statics>().muteSoundEffect = value;
    SaveSwitch(MuteSoundEffectKey, value);
}

bool QZSound2D::MuteBackground()
{
    return ReadSwitchOnce(MuteBackgroundKey, State<Statics>().muteBackground);
}

void QZSound2D::SetMuteBackground(bool value)
{
    State<Statics>().muteBackground = value;
    SaveSwitch(MuteBackgroundKey, value);
    // The source has its own mute state, so a running track must be told as well.
    if (const Ref<AudioSource> background = Background())
        background->SetMute(value);
}

Ref<QZSound2D> QZSound2D::Instance()
{
    return State<Statics>().s_instance;
}

Ref<AudioSource> QZSound2D::Background()
{
    const Ref<QZSound2D> sound = Instance();
    return sound ? sound->m_bgAudioSource : nullptr;
}

void QZSound2D::OnCreate()
{
    // A second component leaves here without a listener or a source, and the first one stays the
    // instance.
    if (Instance())
        return;

    State<Statics>().s_instance = this;
    InitAudioListener();
    // The listener's volume is derived from the stored switch, so it has to be set again at each
    // start.
    AudioListener::SetVolume(Mute() ? 0 : 1);

    m_bgAudioSource = AddSource();
    m_bgAudioSource->SetLoop(true);
    m_bgAudioSource->SetMute(MuteBackground());
}

void QZSound2D::OnFirstFrame()
{
    CallRepeating("CheckEffectAudioSource", 1, 1);
}

Ref<AudioSource> QZSound2D::AddSource()
{
    const Ref<AudioSource> source = Owner().AddComponent<AudioSource>();
    source->playOnCreate = false;
    return source;
}

// Starts a clip on a spent entry if there is one, otherwise on a new source, and returns the id
// under which the other methods find it.
int QZSound2D::PlayNewEffect(const Ref<AudioClip>& clip, bool loop, float volume, float delay)
{
    // Scripts can reach an effect's source, and so destroy it.
    std::erase_if(m_allEffectDict, [](const Ref<PlayingEffectInfo>& effect) { return !effect->Source; });

    // Entries with a destroyed source are gone by now, so `IsSpent` can use each `Source`.
    const auto spent = std::ranges::find_if(m_allEffectDict, &PlayingEffectInfo::IsSpent);
    // Taken before the new entry is added. If the pool size were 4, the first four entries would
    // belong to the pool, and a fifth would be an extra that is destroyed once it stops.
    const bool poolHasRoom = m_allEffectDict.size() < EFFECT_SOURCE_POOL_SIZE;
    PlayingEffectInfo& effect =
        spent != m_allEffectDict.end()
            ? **spent
            : *m_allEffectDict.emplace_back(New<PlayingEffectInfo>(AddSource(), 0, poolHasRoom, 0));

    // `IsPause` needs no reset, since only an unpaused entry can be spent.
    effect.StartTime = RealTime();
    // Each start gets a new id, so the id of an earlier effect no longer finds an entry that has
    // been reused. `WrappingAdd` is there because overflow of a signed integer is undefined in
    // C++.
    effect.KeyEffectId = m_lastEffectId = WrappingAdd(m_lastEffectId, 1);
    effect.Source->SetLoop(loop);
    effect.Source->SetClip(clip);
    effect.Source->SetVolume(volume);
    effect.Source->PlayDelayed(delay);
    return effect.KeyEffectId;
}

// An entry whose source was destroyed counts as not found, even while it is still in the list.
Ref<QZSound2D::PlayingEffectInfo> QZSound2D::QueryEffect(int effectId) const
{
    const auto found = std::ranges::find(m_allEffectDict, effectId, &PlayingEffectInfo::KeyEffectId);
    return found != m_allEffectDict.end() && (*found)->Source ? *found : nullptr;
}

void QZSound2D::StopEffectImmediate(int effectId)
{
    const Ref<PlayingEffectInfo> effect = QueryEffect(effectId);
    if (!effect)
        return;

    // Without this a paused pool entry would stay unspent after being stopped, and its source
    // could never be reused.
    effect->IsPause = false;
    effect->Source->Stop();
    effect->Source->SetClip(nullptr);
    // A pool entry stays in the list with its source, minus the clip. An extra loses both source
    // and entry; the local `effect` keeps the object alive through the erase.
    if (!effect->IsInPool)
    {
        Destroy(effect->Source);
        std::erase(m_allEffectDict, effect);
    }
}

void QZSound2D::StopAllEffectImmediate()
{
    // Walks a copy, because stopping an extra erases it from the list and would invalidate the
    // iteration.
    for (const Ref<PlayingEffectInfo>& effect : std::vector(m_allEffectDict))
        StopEffectImmediate(effect->KeyEffectId);
}

void QZSound2D::CheckEffectAudioSource()
{
    // Extras may stay while the total is within the pool size, and `PlayNewEffect` can reuse them
    // like any other entry.
    if (m_allEffectDict.size() <= EFFECT_SOURCE_POOL_SIZE)
        return;
    // A copy again, for the same erasing. `Source` is tested before `IsSpent`, which dereferences
    // it.
    for (const Ref<PlayingEffectInfo>& effect : std::vector(m_allEffectDict))
        if (!effect->IsInPool && effect->Source && effect->IsSpent())
            StopEffectImmediate(effect->KeyEffectId);
}

void QZSound2D::InitAudioListener()
{
    // Repeated calls add nothing while a listener exists.
    if (!m_audioListener)
        m_audioListener = Owner().AddComponent<AudioListener>();
}

void QZSound2D::DeleteAudioListener()
{
    // The member is cleared before the old listener is destroyed, so a later `InitAudioListener`
    // finds it null and adds a new one.
    Destroy(std::exchange(m_audioListener, nullptr));
}
