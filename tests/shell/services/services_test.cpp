#include "platform/base/files.h"
#include "platform/base/text.h"
#include "shell/services/local_notifications.h"
#include "support/fake_java_side.h"
#include "support/utility_test.h"

namespace
{
class Services : public UtilityTest
{
protected:
    void SetUp() override
    {
        UtilityTest::SetUp();
        java = &FakeJavaSide::Install();
        RunLua("Channel, Ads = TOLVO.QZChannelUtils, TOLVO.QZAdUtils");
    }

    /// The calls since the last time, each under a short name for its class and method.
    std::string Sent()
    {
        constexpr std::pair<std::string_view, std::string_view> Forms[] = {
            {"qz.utils.TQLibraryAndroidVessa.android_callaction_void(", "void("},
            {"qz.utils.TQLibraryAndroidVessa.android_callaction_retstring(", "text("},
            {"qz.utils.TQLibraryAndroidVessa.android_callaction_void_callback(", "callback("},
            {"com.tolvo.jni.AdUtils.android_call_action_void(", "ad("},
            {"com.tolvo.jni.ChannelUtils.android_call_action_return_string(", "channel("},
        };
        std::string sent = Join(std::exchange(java->calls, {}), " ");
        for (const auto& [full, brief] : Forms)
            sent = ReplaceAll(sent, full, brief);
        return sent;
    }

    FakeJavaSide* java = nullptr;
};

TEST_F(Services, SendTheirActionInTheirFormWithTheirParameter)
{
    constexpr std::pair<std::string_view, std::string_view> Cases[] = {
        {"Q.ShowAds('abc', Q.ADSIZE_BANNER, Q.ADPOS_X_CENTER, Q.ADPOS_Y_TOP)", "void(12, 1,-2,-1,0,0,abc,0,0)"},
        {"Q.HideAds()", "void(13, )"},
        {"Q.IsAdsVisible()", "text(36, )"},
        {"Q.IsAdsReallyVisible()", "text(57, )"},
        {"Q.GetAdsRealSize(string.byte('5'))", "text(102, 5)"},
        {"Q.PrepareAdsFullScreen('id')", "void(41, id)"},
        {"Q.ShowAdsFullScreen()", "void(42, )"},
        {"Q.IsInterstitialReady()", "text(118, )"},
        {"Q.ShowChartboost(Q.ChartboostLocation.LevelComplete)", "void(31, 3)"},
        {"Q.ChartboostParentControlPass(true)", "void(82, 1)"},
        {"Q.IsOfferwallReady()", "text(93, )"},
        {"Q.ShowOfferwall()", "void(92, )"},
        {"Q.CheckOfferwallRewardOnStartup()", "void(96, )"},
        {"Q.setGDPRAdsConsent(false)", "void(132, 0)"},
        {"Q.ShowMoreGameButton(-1, -2, 80, 90, 'id', 'u', '2', true)", "void(19, -1,-2,80,90,2,id,u,1)"},
        {"Q.HideMoreGameButton()", "void(20, )"},
        {"Q.UpdateMoreGameData('id')", "void(21, ,0,id)"},
        {"Q.ShowMoreGameDialog('id', 'u')", "void(25, id,u)"},
        {"Q.IsMoreGameEnabled()", "text(79, )"},
        {"Q.SetMoreGameDialogClickCallbackEnabled(true)", "void(83, 1)"},
        {"Q.MoreGameDialogClickContinue()", "void(85, )"},
        {"Q.CallRating(true, 'T', 'M', 'U', false)", "void(23, T,M,U,0)"},
        {"Q.CheckRatingOnStartup('T', 'M', 'U', true)", "void(22, T,M,U,1)"},
        {"Q.PromptForRating('T', 'M', 'U', true)", "void(23, T,M,U,1)"},
        {"Q.FirstTimeRating('T', 'M', 'U')", "void(22, T,M,U,0)"},
        {"Q.SetRateClickCallbackEnabled(true)", "void(86, 1)"},
        {"Q.RateDoRating('U')", "void(88, ,,U)"},
        {"Q.ShowMessageBox('T|M')", "callback(7, -1, T|M)"},
        {"Q.ShowMessageBox('T', 'M')", "callback(7, -1, T|M)"},
        {"Q.ShowMessageBoxYesNo('T|M', 4, print)", "callback(3, 4, T|M)"},
        {"Q.ShowMessageBoxYesNo('T', 'M', 4, print)", "callback(3, 4, T|M)"},
        {"Q.ShowAwardDialog('id', 'u')", "void(29, id|u)"},
        {"Q.ShowForParentDialog('id', 'u')", "void(63, id|u)"},
        {"Q.ShowARCamera(4, 'f', true, false, true, true, print, false, 'o')", "callback(30, 4, f|1|0|1|1|0|o)"},
        {"Q.OpenURL('u')", "void(1, u)"},
        {"Q.SendEMail('to', 's', 'c', 'a')", "void(2, to|s|c|a)"},
        {"Q.SendEMail('all')", "void(2, all)"},
        {"Q.FacebookUploadPhoto('p', 'd', 'id')", "void(8, id|p|d)"},
        {"Q.SharePhoto('p', 'd', 'id')", "void(8, id|p|d)"},
        {"Q.RichSharePhoto('p', 'd', 'u', 'h')", "void(8, |p|d)"},
        {"Q.GetDeviceType(); Q.GetDeviceType()", "text(33, )"},
        {"Q.GetPlatformStoreName(); Q.GetPlatformStoreName()", "text(78, )"},
        {"Q.GetVantorBIStyleDeviceType()", "text(107, )"},
        {"Q.GetDeviceOSFullname()", "text(106, )"},
        {"Q.GetDeviceUID()", "text(105, ) text(112, )"},
        {"Q.GetLocaleCountryCode()", "text(134, )"},
        {"Q.IsNetworkAvailable()", "text(64, )"},
        {"Q.IsWifiNetworkAvailable()", "text(104, )"},
        {"Q.RegisterNotification()", "void(123, )"},
        {"Q.ClearAllLocalNotifications()", "void(49, )"},
        {"Q.AddLocalNotification('t', 5, true, 's'); Q.AddCommonLocalNotifications('a', 'b', 'c')", ""},
        {"Q.UmengEvent('e', { 'a', 'b' }); fails(Q.UmengEvent, 'e')", "void(43, e,a,b)"},
        {"Q.GameCenterLogin()", "void(58, )"},
        {"Q.GameCenterShowLeaderBoard()", "void(59, )"},
        {"Q.GameCenterShowAchievement()", "void(60, )"},
        {"Q.GameCenterSubmitScore(5000000000, 'c')", "void(61, 5000000000,c)"},
        {"Q.GameCenterSubmitAchievement(12.5, 'a')", "void(62, 12.50,a)"},
        {"Q.ShowHuaweiSignInButton()", "void(115, )"},
        {"Q.HideHuaweiSignInButton()", "void(116, )"},
        {"Q.PlayUIImpactFeedback(1); assert(not Q.IsIPad())", ""},
        {"Q.IsGetFreeRewardVideoReady(false, 'k'); G.IsGetFreeRewardVideoReady()", "text(52, k) text(52, )"},
        {"Q.PlayGetFreeRewardVideo('k', true)", "void(51, k)"},
        {"Q.Start('a', 'b')", "text(136, 2)"},
        {"assert(Q.GetChannelName() == 'unknown'); Q.GetChannelName()", "text(126, )"},
        {"Ads.ShowChartboost(Ads.ChartboostLevel.LEVEL_PICTURE)", "ad(2000, 3)"},
        {"Channel.CallAction_RetStr(9, 'p'); Channel.CallAction_RetBool(9, 'p')", "channel(9, p) channel(9, )"},
        {"Channel.IsAllowInfo()", "channel(1101, )"},
        {"Channel.IsAllowLikeUs()", "channel(1102, )"},
        {"Channel.IsAllowContactUs()", "channel(1103, )"},
        {"Channel.IsAllowRateUs()", "channel(1104, )"},
        {"Channel.IsAllowReadBtn()", "channel(1106, )"},
        {"Channel.IsAllowMoreGame()", "channel(1107, )"},
        {"Channel.IsAllowForParent()", "channel(1108, )"},
        {"Channel.IsAllItemCanGetFreeUnlock()", "channel(1301, )"},
        {"Channel.IsEnableGetFreeUnlockGame()", "channel(1302, )"},
        {"Channel.IsForceGetFreeItem()", "channel(1303, )"},
        {"Channel.GetLanguageByChannel()", "channel(1402, )"},
        {"Channel.IsNotchScreen()", "channel(1501, )"},
        {"Channel.GetNotchWidth()", "channel(1502, )"},
    };
    for (const auto& [script, expected] : Cases)
    {
        RunLua(script);
        EXPECT_EQ(Sent(), expected) << script;
    }
}

TEST_F(Services, ReadTheirAnswersAndTakeNullForNo)
{
    struct Case
    {
        std::string call;
        int action;
        std::string answer, result, resultOfNull;
    };
    for (const auto& [call, action, answer, result, resultOfNull] :
         {Case{"Q.IsAdsVisible()", 36, "Y", "true", "false"},
          {"Q.IsNetworkAvailable()", 64, "1", "false", "false"},
          {"Q.IsInterstitialReady()", 118, "1", "true", "false"},
          {"G.IsGetFreeRewardVideoReady()", 52, "1", "true", "false"},
          {"Q.IsMoreGameEnabled()", 79, "0", "false", "true"},
          {"Q.GetAdsRealSize('1').y", 102, "(320,50)", "50.0", "0.0"},
          {"Q.GetDeviceType()", 33, "tablet", "tablet", "nil"},
          {"Q.GetChannelName()", 126, "shop", "shop", "nil"},
          {"Q.GetDeviceUID()", 105, "42", "42", "nil"},
          {"Channel.IsNotchScreen()", 1501, "Y", "true", "false"},
          {"Channel.GetNotchWidth()", 1502, "44", "44", "0"}})
    {
        java->answers[action] = std::nullopt;
        EXPECT_EQ(EvalLua<std::string>("tostring(" + call + ")"), resultOfNull) << call;
        java->answers[action] = answer;
        EXPECT_EQ(EvalLua<std::string>("tostring(" + call + ")"), result) << call;
    }

    for (const auto& [answer, locale, language] : {std::tuple{"chinese", "de_DE", "Chinese"},
                                                   {"english", "zh_CN", "English"},
                                                   {"English", "zh_TW", "Chinese"},
                                                   {"", "de_DE", "English"}})
    {
        java->answers[1402] = answer;
        setenv("LC_ALL", locale, true);
        RunLua(fmt::format("assert(Channel.GetLanguageByChannel() == SystemLanguage.{})", language));
    }
    unsetenv("LC_ALL");
}

TEST_F(Services, ThePlayButtonShowsOneInterstitialButNotOnTheFirstClickEver)
{
    const auto click = [&](float secondsLater) {
        StepSeconds(secondsLater);
        RunLua("Q.ShowChartboostOnPlayButton()");
        return Sent();
    };
    EXPECT_EQ(click(3.5f), "");
    EXPECT_EQ(click(1), "");
    EXPECT_FALSE(EvalLua<bool>("Q.mIsShowChartboostOnPlayButtonPlayed"));
    EXPECT_EQ(click(3), "void(31, 1)");
    EXPECT_TRUE(EvalLua<bool>("Q.mIsShowChartboostOnPlayButtonPlayed"));
    EXPECT_EQ(click(4), "");

    RunLua("Q.mIsShowChartboostOnPlayButtonPlayed = false");
    EXPECT_EQ(click(4), "void(31, 1)");
}

TEST_F(Services, KeepTheDeviceTypeAndStoreNameWhereScriptsSeeAndClearThem)
{
    for (const auto& [call, field, action] :
         {std::tuple{"Q.GetDeviceType()", "Q.s_deviceType", 33}, {"Q.GetPlatformStoreName()", "Q.s_storeName", 78}})
    {
        SCOPED_TRACE(call);
        EXPECT_TRUE(EvalLua<bool>(fmt::format("{} == nil", field)));
        java->answers[action] = "first";
        EXPECT_EQ(EvalLua<std::string>(call), "first");
        java->answers[action] = "second";
        EXPECT_EQ(EvalLua<std::string>(fmt::format("{} .. {}", call, field)), "firstfirst");

        RunLua(fmt::format("{} = nil", field));
        EXPECT_EQ(EvalLua<std::string>(call), "second");
    }
}

TEST_F(Services, TheWeeksRemindersCountTheSmallHoursToTheDayBefore)
{
    // At half past the hour; the waits are in hours.
    for (const auto& [hour, morrow, noon] :
         {std::tuple{0, 21.5, 35.5}, {5, 16.5, 30.5}, {6, 24, 53.5}, {22, 24, 37.5}, {23, 22.5, 36.5}})
    {
        const auto after = [](char text, double hours) {
            return fmt::format("{}|{:.0f}|0|notifi.mp3", text, hours * 3600);
        };
        const double evening = noon + 30;
        EXPECT_THAT(QZUtils::AddCommonLocalNotifications({.hour = hour, .minute = 30}, "m|||m", "n", "e"),
                    testing::ElementsAre(after('m', morrow), after('n', noon), after('n', noon + 48),
                                         after('n', noon + 96), after('e', evening), after('e', evening + 48),
                                         after('e', evening + 96)))
            << hour;
    }
}

TEST_F(Services, OnlyAPhotoThatWasWrittenIsAnnouncedAndNoneOverwritesAnother)
{
    const std::string album = folder / "album";
    for (const std::optional<std::string>& unusable : {std::optional<std::string>(), {""}, {album}})
    {
        java->answers[5] = unusable;
        RunLua("fails(Q.SaveTextureToSystemAlbum, Texture2D(2, 2), 'Zoo')");
        EXPECT_EQ(Sent(), "text(5, Zoo)");
    }

    CreateFolder(album);
    RunLua("Q.SaveLastScreenshotToSystemAlbum('Zoo')");
    EXPECT_EQ(Sent(), "text(5, Zoo)");
    TakeErrors();

    RunLua("Q.SaveTextureToSystemAlbum(Texture2D(2, 2), 'Zoo')");
    const std::string photo = album + "/" + ListFiles(album).at(0);
    EXPECT_EQ(Sent(), "text(5, Zoo) void(17, " + photo + ") void(34, )");

    SetLuaGlobal("photo", photo);
    RunLua("Q.CaptureScreenFromFile(photo); Q.SaveLastScreenshotToSystemAlbum('Zoo')");
    EXPECT_EQ(ListFiles(album).size(), 2u);
    EXPECT_TRUE(Sent().ends_with(".png) void(34, )"));
}
} // namespace
