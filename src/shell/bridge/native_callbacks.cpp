/*
 * Takes messages from the Java side and turns them into events, sound changes and calls on the
 * application object. `Native_Callback` splits a message and either broadcasts it to the scene or
 * hands it to `HandleActionCallback`; what that refuses goes to the stored callback. Listeners
 * subscribe in the shared `NativeEvents`. Video messages are matched with the lock key of the last
 * video played, which reward_video.cpp keeps.
 */
#include "shell/bridge/native_callbacks.h"

#include "core/java_calls.h"
#include "platform/base/text.h"
#include "platform/reflect/registry.h"
#include "platform/scene/engine.h"
#include "platform/scene/world.h"
#include "shell/bridge/actions.h"
#include "shell/bridge/qz_application.h"
#include "shell/bridge/reward_video.h"
#include "shell/sound/qz_sound_2d.h"

namespace QZUtils
{
namespace
{
constexpr std::string_view ACTION_MESSAGE_SEPARATOR = "#$#";

void SilenceSound()
{
    AudioListener::SetVolume(0);
}

void RestoreSound()
{
    // While `QZSound2D` is muted the volume stays where it is. Otherwise it becomes 1, whatever it
    // was before the silence.
    if (!QZSound2D::Mute())
        AudioListener::SetVolume(1);
}

void TellApplication(QZApplication::MoreGameEvent event)
{
    if (const Ref<QZApplication> application = QZApplication::AppInstance())
        application->OnMoreGameEvent(event);
}
} // namespace

void Native_Callback(std::string_view param)
{
    const std::vector<std::string> fields = Split(param, ACTION_MESSAGE_SEPARATOR);
    // A value that itself contains the separator makes a fourth field, so the whole message is
    // dropped.
    if (fields.size() != 3)
        return;

    const int tag = ParseInt(fields[0]), action = ParseInt(fields[2]);
    const std::string& value = fields[1];
    if (action == Action("_ACTION_BACK_WITH_NOTIFICATION"))
    {
        // Only the first comma splits: "OnPaid,12,3" sends "12,3" to `OnPaid`. Without a comma
        // nothing is sent, and the message does not go on to the dispatcher or the stored
        // callback.
        if (const std::size_t comma = value.find(','); comma != value.npos)
            Broadcast(value.substr(0, comma), value.substr(comma + 1));
    }
    else if (!HandleActionCallback(tag, value, action))
        State<StoredCallback>().last_callback_delegate(tag, value);
}

bool HandleActionCallback(int tag, const std::string& value, int action)
{
    using enum QZApplication::MoreGameEvent;
    const NativeEvents& events = State<NativeEvents>();
    // The key is looked up when the message arrives, so a reward counts for the video played last.
    // Before the first video it is empty.
    const std::string lockKey = GetLastRewardVideoLockKey().value_or("");

    // Case labels must be constants, so `Action` is worked out at compile time here. What `tag`
    // means depends on the action: credits for the offer wall, 1 for a successful share, the
    // `rewarded` argument for videos.
    switch (action)
    {
    case Action("ACTION_VOID_CONFIRM_QUIT"): Engine::Current().Quit(); break;
    case Action("_ACTION_VOID_CALLBACK_MOREGAME_SHOW"): TellApplication(Show); break;
    case Action("_ACTION_VOID_CALLBACK_MOREGAME_CLOSE"): TellApplication(Close); break;
    case Action("_ACTION_VOID_CALLBACK_MOREGAME_SELECTED"): TellApplication(Selected); break;
    case Action("_ACTION_VOID_CALLBACK_MOREGAME_BUTTON_CLICKED"): events.OnMoreGameButtonClickedCallback(); break;
    case Action("_ACTION_VOID_CALLBACK_MOREGAME_DIALOG_CLICKED"): events.OnMoreGameDialogClickedCallback(); break;
    case Action("_ACTION_VOID_CALLBACK_CB_SHOWPARENTCONTROL"): events.OnChartboostParentControlCallback(); break;
    case Action("_ACTION_VOID_CALLBACK_RATE_CLICKED"): events.OnRateClickedCallback(); break;
    case Action("_ACTION_VOID_CALLBACK_OFFERWALL"): events.OnOfferwallCallback(tag); break;
    case Action("_ACTION_VOID_CALLBACK_PAUSE_SOUND"): SilenceSound(); break;
    case Action("_ACTION_VOID_CALLBACK_RESUME_SOUND"): RestoreSound(); break;
    case Action("_ACTION_VOID_CALLBACK_INTERSTITIAL_FAIL"): events.onInterstitialFail(); break;
    case Action("_ACTION_VOID_CALLBACK_SHOW_GDPR_DIALOG"): events.OnShowGDPRDialog(); break;
    case Action("ACTION_VOID_CALLBACK_SHARE_RESULT"): events.OnShareResultCallback(tag == 1, value); break;

    case Action("_ACTION_VOID_CALLBACK_ADCOLONY_REWARD"):
        // The unlock is recorded before the event, so a listener that asks `IsGetFreeUnlocked` for
        // this key already gets true. `tag` is passed on but does not decide the unlock.
        SetGetFreeUnlocked(lockKey, true);
        events.OnGetFreeRewardVideoCallback(lockKey, tag);
        break;
    case Action("_ACTION_VOID_CALLBACK_ADCOLONY_VIDEO_START"):
        SilenceSound();
        events.OnGetFreeRewardVideoStart(lockKey, tag);
        break;
    case Action("_ACTION_VOID_CALLBACK_ADCOLONY_VIDEO_STOP"):
        // The sound is back before the listeners run, so a volume that one of them sets stays in
        // force.
        RestoreSound();
        events.OnGetFreeRewardVideoClose(lockKey, tag);
        break;
    case Action("_ACTION_VOID_CALLBACK_INTERSTITIAL_START"):
        SilenceSound();
        events.onInterstitialStart();
        break;
    case Action("_ACTION_VOID_CALLBACK_INTERSTITIAL_STOP"):
        RestoreSound();
        events.onInterstitialStop();
        break;
    case Action("_ACTION_VOID_CALLBACK_ADS_CLICK"):
        // The value is parsed only when somebody listens, so text that is no number can throw only
        // then. The action counts as handled either way.
        if (events.onAdsClick)
            events.onAdsClick(ParseInt(value));
        break;

    default: return false;
    }
    return true;
}

void Broadcast(std::string_view funcName, const Variant& param)
{
    // Each reference is tested just before its own send, so one that has become null by then is
    // skipped.
    for (const Ref<SceneObject>& object : State<World>().ActiveObjects())
        if (object)
            object->SendMessage(funcName, param);
}
} // namespace QZUtils

void DescribeNativeCallbacks(Registry& types)
{
    using namespace QZUtils;
    // Scripts see the separator as an array of one string, made anew for each read.
    types.Statics("QZUtils")
        .StaticProperty("ACTION_MESSAGE_SEPARATOR", [] { return std::vector{std::string(ACTION_MESSAGE_SEPARATOR)}; })
        .StaticField("OnGetFreeRewardVideoCallback", &NativeEvents::OnGetFreeRewardVideoCallback)
        .StaticField("OnGetFreeRewardVideoClose", &NativeEvents::OnGetFreeRewardVideoClose)
        .StaticField("OnGetFreeRewardVideoStart", &NativeEvents::OnGetFreeRewardVideoStart)
        .StaticField("OnChartboostParentControlCallback", &NativeEvents::OnChartboostParentControlCallback)
        .StaticField("onInterstitialStart", &NativeEvents::onInterstitialStart)
        .StaticField("onInterstitialStop", &NativeEvents::onInterstitialStop)
        .StaticField("onInterstitialFail", &NativeEvents::onInterstitialFail)
        .StaticField("onAdsClick", &NativeEvents::onAdsClick)
        .StaticField("OnMoreGameButtonClickedCallback", &NativeEvents::OnMoreGameButtonClickedCallback)
        .StaticField("OnMoreGameDialogClickedCallback", &NativeEvents::OnMoreGameDialogClickedCallback)
        .StaticField("OnRateClickedCallback", &NativeEvents::OnRateClickedCallback)
        .StaticField("OnOfferwallCallback", &NativeEvents::OnOfferwallCallback)
        .StaticField("OnShowGDPRDialog", &NativeEvents::OnShowGDPRDialog)
        .StaticField("OnShareResultCallback", &NativeEvents::OnShareResultCallback)
        .Static("Native_Callback", &Native_Callback)
        .Static("HandleActionCallback", &HandleActionCallback)
        .Static("Broadcast", &Broadcast);
}
