#include "shell/launch/game_manager.h"
#include "shell/sound/qz_sound_2d.h"
#include "support/app_test.h"
#include "support/sounds.h"

using testing::IsSupersetOf;

namespace
{
class SoundManager : public AppTest
{
protected:
    Ref<SceneObject> AddManager() { return SceneObject::Create()->AddComponent<QZSound2D>()->Owner(); }

    bool Audible()
    {
        Step(2);
        return Loudness() > 0;
    }
};

TEST_F(SoundManager, KeepsTwoEffectSourcesAndClearsAwayTheRest)
{
    const Ref<AudioClip> clip = Tone(0.02f);
    EXPECT_EQ(QZSound2D::PlayEffect(clip), -1);

    const Ref<SceneObject> object = AddManager();
    const auto effectSources = [&] { return object->GetComponents<AudioSource>().size() - 1; };
    EXPECT_EQ(QZSound2D::PlayEffect(clip), 1025);
    EXPECT_EQ(QZSound2D::PlayEffect(clip), 1026);
    Step(4);
    EXPECT_FALSE(QZSound2D::IsPlaying(1025));
    QZSound2D::PlayEffect(clip); // The first two have ended, but too lately to be reused.
    const int paused = QZSound2D::PlayEffect(clip, true);
    const int delayed = QZSound2D::PlayEffect(clip, false, 1, 10);
    QZSound2D::PauseEffect(paused);
    EXPECT_EQ(effectSources(), 5u);

    StepSeconds(1.2f);
    EXPECT_EQ(effectSources(), 4u);
    EXPECT_FALSE(QZSound2D::FindEffect(1027));
    EXPECT_TRUE(QZSound2D::IsPlaying(delayed));
    EXPECT_FALSE(Audible());
    QZSound2D::ResumeEffect(paused);
    EXPECT_TRUE(Audible());

    EXPECT_TRUE(QZSound2D::FindEffect(QZSound2D::PlayEffect(clip, true))->IsInPool);
    EXPECT_FALSE(QZSound2D::FindEffect(1025));
    QZSound2D::StopAllEffect();
    EXPECT_FALSE(Audible());
    EXPECT_EQ(effectSources(), 2u);
}

TEST_F(SoundManager, EachSwitchSilencesItsShareAndOutlastsTheProcess)
{
    struct Case
    {
        std::string name;
        bool music, oneShot, effect;
    };
    for (const auto& [name, music, oneShot, effect] : {Case{"Mute", false, false, false},
                                                       {"MuteBackground", false, false, true},
                                                       {"MuteSoundEffect", true, false, false}})
    {
        SCOPED_TRACE(name);
        RunLua("QZSound2D." + name + " = true");
        Restart();
        AddManager();
        SetLuaGlobal("clip", Tone(0.1f));
        const auto heard = [&](const std::string& call) {
            RunLua("QZSound2D." + call + "(clip)");
            const bool audible = Audible();
            QZSound2D::PauseBackgroundMusic();
            StepSeconds(0.2f);
            return audible;
        };
        EXPECT_EQ(heard("PlayBackgroundMusic"), music);
        EXPECT_EQ(heard("PlayEffectOneShot"), oneShot);
        EXPECT_EQ(heard("PlayEffect"), effect);

        RunLua("QZSound2D.OnMuteCallback:Add(function(isMute) told = isMute end); QZSound2D." + name + " = false");
        RunLua(name == "Mute" ? "assert(told == false)" : "assert(told == nil)");
        EXPECT_TRUE(heard("PlayEffectOneShot"));
    }
}

TEST_F(SoundManager, FindsClipsByNameAndDoesNotRestartTheSameMusic)
{
    AddContent("Assets/Resources/Audio/Pop.wav", ToneFile(0.1f));
    AddContent("Assets/Game/Farm/Theme.ogg", ToneFile(0.5f, SoundFormat::Ogg));
    AddGame("Farm");
    Boot();
    AddManager()->SurviveSceneLoads();

    RunLua("assert(QZSound2D.PlayEffect('Pop', false, 1, 0) == 1025 and QZSound2D.PlayEffect('Bang') == -1)");
    EXPECT_TRUE(Audible());
    EXPECT_THAT(Logged(LogType::Warning), IsSupersetOf({"QZSound2D: not found audio clip Bang"}));

    StartGame("Farm");
    RunLua("QZSound2D.audioClipPathPrefix = 'Assets/Game/Farm/'; QZSound2D.PlayBackgroundMusic('Theme.ogg', 1)");
    StepSeconds(1);
    EXPECT_TRUE(Audible());
    QZSound2D::PauseBackgroundMusic();
    QZSound2D::PlayBackgroundMusic("Theme.ogg");
    EXPECT_FALSE(Audible());
    QZSound2D::ResumeBackgroundMusic();
    EXPECT_TRUE(Audible());

    // Unless it has gone with its pack.
    DestroyImmediate(FindObjectOfType<AudioSource>()->Clip());
    StartGame("Farm");
    EXPECT_FALSE(Audible());
    QZSound2D::PlayBackgroundMusic("Theme.ogg");
    EXPECT_TRUE(Audible());
    TakeErrors(); // The places where the loader has looked for the game's scripts.
}
} // namespace
