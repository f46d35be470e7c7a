/*
 * Checks the path from a message of the Java side to events, volume and rewards. A message holds a
 * code, a text and an action number with "#$#" between them, and the action decides which event is
 * raised or whether a stored callback is called. The tests act as the Java side, through
 * SendMessage or by calling the native callback directly, and follow the results in scripts or in
 * an Ear component. The reward video's key and callback carry over from one message to the next,
 * so the order of messages matters.
 */
#include "core/pictures/screen_capture.h"
#include "platform/audio/audio_listener.h"
#include "platform/base/text.h"
#include "platform/reflect/registry.h"
#include "platform/scene/world.h"
#include "shell/bridge/native_callbacks.h"
#include "shell/bridge/qz_application.h"
#include "shell/sound/qz_sound_2d.h"
#include "support/fake_java_side.h"
#include "support/utility_test.h"

using testing::ElementsAre, testing::HasSubstr, testing::IsEmpty;

namespace
{
struct Ear final : Component
{
    std::vector<std::string> heard;
};

class Bridge : public UtilityTest
{
protected:
    void DescribeTestTypes(Registry& types) override
    {
        types.Class<Ear, Component>("Ear").Message("Hear",
                                                   [](Ear& ear, std::string text) { ear.heard.push_back(text); });
    }

    static Ref<QZApplication> AddApplication() { return SceneObject::Create()->AddComponent<QZApplication>(); }

    /// The way the Java side does it.
    static void Receive(const std::string& message)
    {
        SceneObject::Find("_TQLibraryVessa_")->SendMessage("Native_Callback", message);
    }
};

TEST_F(Bridge, TheDispatcherTurnsEachActionIntoItsEventAndVolume)
{
    AddApplication();
    RunLua(R"(
        local function note(name) return function(...)
            raised = raised .. name
            for _, value in ipairs({ ... }) do raised = raised .. " " .. tostring(value) end
        end end
        for name in ([[OnGetFreeRewardVideoCallback OnGetFreeRewardVideoStart OnGetFreeRewardVideoClose onAdsClick
            OnMoreGameButtonClickedCallback OnChartboostParentControlCallback OnMoreGameDialogClickedCallback
            OnRateClickedCallback OnOfferwallCallback onInterstitialStart onInterstitialStop onInterstitialFail
            OnShowGDPRDialog OnShareResultCallback]]):gmatch("%S+") do Q[name]:Add(note(name)) end
        QZApplication.AppInstance.onMoreGameEventCallback:Add(note("more"))
        Q.ShowMessageBoxYesNo("?", 0, note("stored"))
        Q.PlayGetFreeRewardVideo("hat", false))");

    constexpr float Untouched = 0.5f;
    struct Case
    {
        std::string message, raised;
        float volume = Untouched;
    };
    // In "7#$#3#$#122" the code is 7, the text 3 and the action 122, and onAdsClick gets the text.
    // A message of two or four parts raises nothing, nor does action 56 when its text has no
    // comma.
    const Case cases[] = {
        {"7#$##$#53", "OnGetFreeRewardVideoCallback hat 7"},
        {"7#$##$#54", "OnGetFreeRewardVideoStart hat 7", 0},
        {"7#$##$#55", "OnGetFreeRewardVideoClose hat 7", 1},
        {"7#$##$#68", "more 0"},
        {"7#$##$#69", "more 1"},
        {"7#$##$#70", "more 2"},
        {"7#$##$#74", "OnMoreGameButtonClickedCallback"},
        {"7#$##$#81", "OnChartboostParentControlCallback"},
        {"7#$##$#84", "OnMoreGameDialogClickedCallback"},
        {"7#$##$#87", "OnRateClickedCallback"},
        {"7#$##$#91", "OnOfferwallCallback 7"},
        {"7#$##$#94", "", 0},
        {"7#$##$#95", "", 1},
        {"7#$##$#119", "onInterstitialStart", 0},
        {"7#$##$#120", "onInterstitialStop", 1},
        {"7#$##$#121", "onInterstitialFail"},
        {"7#$#3#$#122", "onAdsClick 3"},
        {"7#$##$#131", "OnShowGDPRDialog"},
        {"7#$#hello#$#999", "OnShareResultCallback false hello"},
        {"1#$##$#999", "OnShareResultCallback true "},
        {"3#$#ok#$#500", "stored 3 ok"},
        {"3#$#500", ""},
        {"3#$#a#$#b#$#500", ""},
        {"3#$#NoComma#$#56", ""},
        {"0#$##$#16", ""},
    };
    for (bool muted : {false, true})
        for (const auto& [message, raised, volume] : cases)
        {
            SCOPED_TRACE(message);
            QZSound2D::SetMute(muted);
            AudioListener::SetVolume(Untouched);
            RunLua("raised = ''");
            Receive(message);
            EXPECT_EQ(EvalLua<std::string>("raised"), raised);
            // A muted app is still silenced to 0, but an action that would bring the volume back
            // to 1 leaves it at 0.5.
            EXPECT_EQ(AudioListener::Volume(), muted && volume == 1 ? Untouched : volume);
        }
    EXPECT_EQ(engine->ExitStatus(), 0);

    // All three parts are there, but one that is needed as a number is not one, which is reported
    // as a single error.
    for (const char* message : {"x#$##$#74", "1#$##$#", "1#$#x#$#122"})
    {
        Receive(message);
        EXPECT_EQ(TakeErrors().size(), 1u) << message;
    }
}

TEST_F(Bridge, ANotificationReachesEveryActiveObjectAndUnheardActionsAreStillHandled)
{
    const Ref<Ear> awake = SceneObject::Create()->AddComponent<Ear>(),
                   asleep = SceneObject::Create()->AddComponent<Ear>();
    asleep->Owner().SetActive(false);
    // The text splits at its first comma into the message's name and its argument, so "a,b"
    // arrives whole.
    QZUtils::Native_Callback("0#$#Hear,a,b#$#56");
    EXPECT_THAT(awake->heard, ElementsAre("a,b"));
    EXPECT_THAT(asleep->heard, IsEmpty());

    // Without a listener, action 122 counts as handled even when its text is not a number.
    RunLua("assert(Q.HandleActionCallback(0, '', 68) and Q.HandleActionCallback(0, 'no number', 122))");
}

TEST_F(Bridge, OneApplicationObjectOutlivesScenesAndRunsTheWatermarkStepOnceAFrame)
{
    engine->targetFrameRate = 30;
    const Ref<QZApplication> first = AddApplication();
    EXPECT_EQ(engine->targetFrameRate, 60);
    State<World>().Open(*New<Scene>("Next"), LoadSceneMode::Single);
    EXPECT_TRUE(first->GetComponent<QZSound2D>());

    EXPECT_FALSE(AddApplication()->GetComponent<QZSound2D>());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("TQLibrary: There can be only one instance for QZApplication.")));
    EXPECT_EQ(QZApplication::AppInstance(), first);

    QZUtils::AppendWatermarkInfo& watermark = *State<QZUtils::CaptureState>().s_watermarkInfo;
    watermark.NeedAppendWatermark = true;
    Step(30);
    // At 60 frames a second, 30 steps make 0.5 seconds; if the second application ran the step as
    // well, it would be 1.
    EXPECT_NEAR(watermark.WaitTime, 0.5f, 0.02f);
}

TEST_F(Bridge, ARewardIsPaidAtTheCloseAlsoForAVideoThatTheLastCallbackStarted)
{
    // A video pays when its close (55) follows its reward (53); once it has closed without one, a
    // late 53 pays nothing. Playing again replaces the callback still waiting, so "never shown" is
    // not paid. Paying for the hat starts the boots from inside the callback, so clearing the old
    // video's state after that call would lose the new one. The last 53 and 55 find nothing left
    // to pay.
    RunLua(R"(
        local paid = {}
        local function play(key, next)
            G.PlayGetFreeRewardVideo(key, function() table.insert(paid, key); if next then play(next) end end)
        end
        local function receive(...) for _, action in ipairs({ ... }) do Q.Native_Callback("1#$##$#" .. action) end end

        play("skipped"); receive(54, 55, 53, 55)
        same(paid, "")

        play("never shown"); play("hat", "boots"); receive(53)
        same(paid, "")
        assert(G.isReward and Q.s_getFreeUnlockedMap[Q.s_lastWatchGetFreeLockKey])
        receive(55, 53, 55, 53, 55)
        same(paid, "hat|boots")

        assert(Q.IsGetFreeUnlocked("hat") and not Q.IsGetFreeUnlocked("never shown") and not Q.IsGetFreeUnlocked("?"))
        play("hat")
        assert(not Q.IsGetFreeUnlocked("hat") and Q.IsGetFreeUnlocked("boots"))
        Q.ClearGetFreeUnlocked()
        assert(not Q.IsGetFreeUnlocked("boots")))");
}

TEST_F(Bridge, TheFirstRunLastsUntilTheSecondStart)
{
    RunLua("Q.Start('', ''); assert(Q.IsFirstRunAfterInstall() and not Q.IsUseNewAndroidAdRule())");
    Restart();
    // What the first start stored outlives Restart, which makes this the second one. The answer
    // has to be in place before the script asks for it.
    FakeJavaSide::Install().answers[136] = "Y";
    RunLua("QZUtils.Start('', ''); assert(not QZUtils.IsFirstRunAfterInstall() and QZUtils.IsUseNewAndroidAdRule())");
}
} // namespace
