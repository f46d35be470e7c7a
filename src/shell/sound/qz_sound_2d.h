#pragma once

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/base/event.h"

/// The app's one sound component: music on a looping source, effects on sources that are reused, and the user's three
/// mute switches. While there is no instance the switches still work, and everything else does nothing.
class QZSound2D final : public Component
{
public:
    static void Describe(Registry& types);

    /// What `PlayEffect` answers when nothing plays.
    static constexpr int NoEffect = -1;

    using OnMuteDelegate = Event<void(bool isMute)>;

    /// `State<QZSound2D::Statics>()`.
    struct Statics
    {
        std::string audioClipPathPrefix = "Audio/"; ///< Goes before every clip's name.
        OnMuteDelegate OnMuteCallback;
        Ref<QZSound2D> s_instance;
        std::string s_lastPlayingBgMusicName;
        std::optional<bool> muteSoundEffect, muteBackground; ///< Read from the store once.
    };

    struct PlayingEffectInfo final : Object
    {
        PlayingEffectInfo() = default;
        PlayingEffectInfo(Ref<AudioSource> source, float startTime, bool isInPool, int effectId);

        /// Whether its source is free for another effect.
        bool IsSpent() const;

        Ref<AudioSource> Source;
        float StartTime = 0;   ///< Real seconds since start-up.
        bool IsInPool = false; ///< Its source is kept for reuse rather than destroyed.
        int KeyEffectId = 0;
        bool IsPause = false;
    };

    /// By a name from the load facade. The music that was last started by name is not started again.
    static void PlayBackgroundMusic(const std::string& audioClip, float volume = 1);
    static void PlayBackgroundMusic(const Ref<AudioClip>& clip, float volume = 1);
    static void PauseBackgroundMusic();
    static void ResumeBackgroundMusic();

    /// By the name of a built-in resource. The answer is the effect's id, which is never given out again.
    static int PlayEffect(const std::string& audioClip, bool loop = false, float volume = 1, float delay = 0);
    static int PlayEffect(const Ref<AudioClip>& clip, bool loop = false, float volume = 1, float delay = 0);

    /// By a name from the load facade. One-shots go through the music's source, so its mute silences them too.
    static void PlayEffectOneShot(const std::string& audioClip, float volume = 1);
    static void PlayEffectOneShot(const Ref<AudioClip>& clip, float volume = 1);

    // An id that is not listed, or no longer, is ignored.
    static Ref<PlayingEffectInfo> FindEffect(int effectId);
    static bool IsPlaying(int effectId);
    static void PauseEffect(int effectId);
    static void ResumeEffect(int effectId);
    static void StopEffect(int effectId);
    static void StopAllEffect();

    /// For scenes that bring a listener of their own.
    static void RemoveAudioListener();
    static void CreateAudioListener();

    // The switches are saved as they are set. Muting the effects lets those finish that are playing.
    static bool Mute();
    static void SetMute(bool value);
    static bool MuteSoundEffect();
    static void SetMuteSoundEffect(bool value);
    static bool MuteBackground();
    static void SetMuteBackground(bool value);

private:
    static constexpr std::size_t EFFECT_SOURCE_POOL_SIZE = 2;
    static constexpr float EFFECT_MIN_PLAY_TIME = 0.1f;

    static Ref<QZSound2D> Instance();

    /// Null while there is no instance.
    static Ref<AudioSource> Background();

    void OnCreate() override;
    void OnFirstFrame() override;

    Ref<AudioSource> AddSource();
    int PlayNewEffect(const Ref<AudioClip>& clip, bool loop, float volume, float delay);
    Ref<PlayingEffectInfo> QueryEffect(int effectId) const;
    void StopEffectImmediate(int effectId);
    void StopAllEffectImmediate();
    void CheckEffectAudioSource();
    void InitAudioListener();
    void DeleteAudioListener();

    Ref<AudioListener> m_audioListener;
    Ref<AudioSource> m_bgAudioSource;
    int m_lastEffectId = 1024;
    std::vector<Ref<PlayingEffectInfo>> m_allEffectDict; ///< A handful, found by `KeyEffectId`.
};
