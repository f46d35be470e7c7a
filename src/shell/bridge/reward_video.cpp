/*
 * Plays reward videos through the Java side and tracks what they unlock.
 * `GameUtils::PlayGetFreeRewardVideo` subscribes two handlers, then
 * `QZUtils::PlayGetFreeRewardVideo` notes the lock key and sends the request. The answers come
 * back as events of `NativeEvents`: the reward sets `isReward`, and the close runs the waiting
 * callback if that is set. The unlock itself is recorded by the dispatcher in
 * native_callbacks.cpp, under the noted key.
 */
#include "shell/bridge/reward_video.h"

#include "core/java_calls.h"
#include "platform/reflect/registry.h"
#include "shell/bridge/actions.h"
#include "shell/bridge/native_callbacks.h"

namespace
{
struct Unlocks
{
    OrderedMap<bool> s_getFreeUnlockedMap;
    std::optional<std::string> s_lastWatchGetFreeLockKey;
};

/// The video that a script is waiting for. The next one replaces it, subscriptions and all.
struct AwaitedVideo
{
    Callback<void()> s_GetFreeRewardVideoCallback;
    bool isReward = false;
    Subscription onReward, onClose;
};
} // namespace

namespace QZUtils
{
void SetGetFreeUnlocked(const std::string& getFreeLockKey, bool value)
{
    State<Unlocks>().s_getFreeUnlockedMap[getFreeLockKey] = value;
}

bool IsGetFreeUnlocked(std::string_view getFreeLockKey)
{
    return State<Unlocks>().s_getFreeUnlockedMap.ValueOf(getFreeLockKey);
}

void ClearGetFreeUnlocked()
{
    State<Unlocks>().s_getFreeUnlockedMap.Clear();
}

bool IsGetFreeRewardVideoReady(bool, const std::string& getFreeLockKey)
{
    // This action answers "1" for yes, not "Y"; null counts as not ready.
    return CallAction_Retstr(Action("ACTION_RETSTR_ADCOLONY_IS_READY"), getFreeLockKey) == "1";
}

void PlayGetFreeRewardVideo(const std::string& getFreeLockKey, bool removeThisGetFreeUnlocked)
{
    // Noted before the request, since the dispatcher files the reward under this key, even if the
    // answer comes at once.
    State<Unlocks>().s_lastWatchGetFreeLockKey = getFreeLockKey;
    // Without this, an unlock from an earlier video would look like a reward for this one.
    if (removeThisGetFreeUnlocked)
        SetGetFreeUnlocked(getFreeLockKey, false);
    CallAction_Void(Action("ACTION_VOID_ADCOLONY_PLAY_VIDEO"), getFreeLockKey);
}

std::optional<std::string> GetLastRewardVideoLockKey()
{
    return State<Unlocks>().s_lastWatchGetFreeLockKey;
}
} // namespace QZUtils

namespace GameUtils
{
bool IsGetFreeRewardVideoReady()
{
    return QZUtils::IsGetFreeRewardVideoReady(true, "");
}

void PlayGetFreeRewardVideo(const std::string& getFreeLockKey, Callback<void()> callBack)
{
    QZUtils::NativeEvents& events = State<QZUtils::NativeEvents>();
    // Assigning the whole state also puts `isReward` back to false, so a reward from a video that
    // never closed does not count for this one. It has to precede the request, or an early answer
    // would find no handler.
    State<AwaitedVideo>() = {.s_GetFreeRewardVideoCallback = std::move(callBack),
                             .onReward = events.OnGetFreeRewardVideoCallback.Subscribe(&RewardVideoCallback),
                             .onClose = events.OnGetFreeRewardVideoClose.Subscribe(&CloseVideoCallback)};
    QZUtils::PlayGetFreeRewardVideo(getFreeLockKey, true);
}

void RewardVideoCallback(const std::string&, int)
{
    // The event itself is the reward; `rewarded` is not read.
    State<AwaitedVideo>().isReward = true;
}

void CloseVideoCallback(const std::string&, int)
{
    // The state is emptied before the callback runs, because the callback may start the next
    // video, whose state a later reset would wipe. A close without a reward ends the wait too,
    // with no call.
    const AwaitedVideo closed = std::exchange(State<AwaitedVideo>(), {});
    if (closed.isReward)
        closed.s_GetFreeRewardVideoCallback();
}
} // namespace GameUtils

void DescribeRewardVideo(Registry& types)
{
    types.Statics("QZUtils")
        .StaticField("s_getFreeUnlockedMap", &Unlocks::s_getFreeUnlockedMap)
        .StaticField("s_lastWatchGetFreeLockKey", &Unlocks::s_lastWatchGetFreeLockKey)
        .Static("SetGetFreeUnlocked", &QZUtils::SetGetFreeUnlocked)
        .Static("IsGetFreeUnlocked", &QZUtils::IsGetFreeUnlocked)
        .Static("ClearGetFreeUnlocked", &QZUtils::ClearGetFreeUnlocked)
        .Static("IsGetFreeRewardVideoReady", &QZUtils::IsGetFreeRewardVideoReady)
        .Static("PlayGetFreeRewardVideo", &QZUtils::PlayGetFreeRewardVideo)
        .Static("GetLastRewardVideoLockKey", &QZUtils::GetLastRewardVideoLockKey);

    types.Statics("GameUtils")
        .StaticField("s_GetFreeRewardVideoCallback", &AwaitedVideo::s_GetFreeRewardVideoCallback)
        .StaticField("isReward", &AwaitedVideo::isReward)
        .Static("IsGetFreeRewardVideoReady", &GameUtils::IsGetFreeRewardVideoReady)
        .Static("PlayGetFreeRewardVideo", &GameUtils::PlayGetFreeRewardVideo)
        .Static("RewardVideoCallback", &GameUtils::RewardVideoCallback)
        .Static("CloseVideoCallback", &GameUtils::CloseVideoCallback);
}
