#pragma once

#include "platform/base/callback.h"

#include <optional>
#include <string>

class Registry;

/// Things that are unlocked by watching a video, each under its lock key. Nothing of it outlasts the process.
namespace QZUtils
{
void SetGetFreeUnlocked(const std::string& getFreeLockKey, bool value);
bool IsGetFreeUnlocked(std::string_view getFreeLockKey);
void ClearGetFreeUnlocked();

/// `removeGetFreeByAdsRemoved` is not used.
bool IsGetFreeRewardVideoReady(bool removeGetFreeByAdsRemoved, const std::string& getFreeLockKey);
void PlayGetFreeRewardVideo(const std::string& getFreeLockKey, bool removeThisGetFreeUnlocked);

/// Nothing before the first video.
std::optional<std::string> GetLastRewardVideoLockKey();
} // namespace QZUtils

namespace GameUtils
{
bool IsGetFreeRewardVideoReady();

/// `callBack` is called when the video closes, if it was rewarded. It may start the next one.
void PlayGetFreeRewardVideo(const std::string& getFreeLockKey, Callback<void()> callBack);

// The handlers that `PlayGetFreeRewardVideo` subscribes.
void RewardVideoCallback(const std::string& getFreeLockKey, int rewarded);
void CloseVideoCallback(const std::string& getFreeLockKey, int rewarded);
} // namespace GameUtils

void DescribeRewardVideo(Registry& types);
