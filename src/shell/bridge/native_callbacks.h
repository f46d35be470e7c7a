#pragma once

#include "platform/base/event.h"
#include "platform/base/variant.h"

class Registry;

/// What comes back from the Java side.
namespace QZUtils
{
using RewardVideoCallbackDelegate = Event<void(std::string getFreeLockKey, int rewarded)>;
using OfferwallCallbackDelegate = Event<void(int credits)>;
using ShareResultCallbackDelegate = Event<void(bool result, std::string msg)>;

/// `State<NativeEvents>()`.
struct NativeEvents
{
    RewardVideoCallbackDelegate OnGetFreeRewardVideoCallback, OnGetFreeRewardVideoClose, OnGetFreeRewardVideoStart;
    Event<void()> OnChartboostParentControlCallback;
    Event<void()> onInterstitialStart, onInterstitialStop, onInterstitialFail;
    Event<void(int)> onAdsClick;
    Event<void()> OnMoreGameButtonClickedCallback, OnMoreGameDialogClickedCallback, OnRateClickedCallback;
    OfferwallCallbackDelegate OnOfferwallCallback;
    Event<void()> OnShowGDPRDialog;
    ShareResultCallbackDelegate OnShareResultCallback;
};

/// `param` is "<tag>#$#<value>#$#<action>". One with another count of fields is dropped; a tag or an action that is no
/// integer is a `FormatError`. What the dispatcher does not handle goes to the stored callback.
void Native_Callback(std::string_view param);

/// The dispatcher. Answers whether the action is one of its own, whoever listens.
bool HandleActionCallback(int tag, const std::string& value, int action);

/// Sends a message to every active scene object.
void Broadcast(std::string_view funcName, const Variant& param = {});
} // namespace QZUtils

void DescribeNativeCallbacks(Registry& types);
