/*
 * Runs the real player as a child process with a Java virtual machine and has a Lua script drive
 * calls in both directions. The Java sources are compiled by javac at run time, the script reports
 * through the player's log, and the test reads that log and the exit status. Text with NULs and
 * characters beyond the basic plane has to cross unchanged, Java exceptions have to become Lua
 * errors, and no references may be left behind.
 */
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "support/app_test.h"
#include "support/child_process.h"
#include "support/test_server.h"

#include <csignal>

using testing::HasSubstr;

namespace
{
// Action 1 echoes a new string, 2 compares with the same text written in Java, and 3 collects
// garbage and counts the tracked objects still alive, which must be none once native code has let
// go. Messages read tag, parameter, action: the static block sends tag 5 as the class is
// initialised, before the script listens, and the script still expects it.
constexpr char BridgeSource[] = R"java(
package qz.utils;

import java.lang.ref.WeakReference;
import java.util.*;

public class TQLibraryAndroidVessa {
    public static native void sendMessage(String objectName, String method, String argument);

    static final List<WeakReference<Object>> crossed = new ArrayList<>();
    public static String note;

    static <T> T track(T object) {
        crossed.add(new WeakReference<>(object));
        return object;
    }

    static { sendMessage("_TQLibraryVessa_", "Native_Callback", "5#$##$#91"); }

    public static void android_callaction_void(int action, String param) {
        throw track(new IllegalStateException(track(param)));
    }

    public static String android_callaction_retstring(int action, String param) {
        if (action == 1) return track(param) == null ? null : track(new String(param));
        if (action == 2) return param.equals("\u4e2d\ud83d\ude00\0!") ? "Y" : "N";
        if (action == 3) {
            System.gc();
            return "" + crossed.stream().filter(reference -> reference.get() != null).count();
        }
        return "java";
    }

    public static void android_callaction_void_callback(int action, int tag, String param) {
        new Thread(() -> {
            sendMessage(null, null, null);
            sendMessage("_TQLibraryVessa_", "Native_Callback", tag + "#$#" + param + "#$#" + action);
            while (true) { // Still at it when the player quits.
                sendMessage("Nobody", "Anything", null);
                java.util.concurrent.locks.LockSupport.parkNanos(100_000);
            }
        }).start();
    }
})java";

// A void call has no result to check, so it leaves a note for ChannelUtils to return:
// ShowChartboost(3) notes 2000:3, and action 7 then answers 7:2000:3.
constexpr char AdSource[] = R"java(
package com.tolvo.jni;

public class AdUtils {
    public static void android_call_action_void(int action, String param) {
        qz.utils.TQLibraryAndroidVessa.note = action + ":" + param;
    }
})java";

constexpr char ChannelSource[] = R"java(
package com.tolvo.jni;

public class ChannelUtils {
    public static String android_call_action_return_string(int action, String param) {
        return action + ":" + qz.utils.TQLibraryAndroidVessa.note;
    }
})java";

// The pcall at the end turns a failed assert into a line of the log. The message box answers
// later, from a Java thread, so success is printed in its callback, and (done) tells the test to
// stop waiting.
constexpr char Script[] = R"lua(
local function check()
    local text = "中😀\0!"
    assert(QZUtils.CallAction_Retstr(2, text) == "Y")
    for _, sent in ipairs({ text, "", "\u{FEFF}mark" }) do assert(QZUtils.CallAction_Retstr(1, sent) == sent) end
    assert(QZUtils.CallAction_Retstr(1, nil) == nil)

    local ok, failure = pcall(QZUtils.OpenURL, "坏")
    assert(not ok and tostring(failure):find("IllegalStateException: 坏"), failure)
    assert(QZUtils.CallAction_Retstr(3, "") == "0", "references have leaked")

    TOLVO.QZAdUtils.ShowChartboost(3)
    assert(TOLVO.QZChannelUtils.CallAction_RetStr(7, "") == "7:2000:3")

    local credits
    QZUtils.OnOfferwallCallback:Add(function(value) credits = value end)
    SceneObject():AddComponent(Coroutine_Runner):YieldAndCallback(MainApp.SummaryModel.Load("app"), function()
        QZUtils.ShowMessageBoxYesNo(text, 9, function(tag, value)
            local good = tag == 9 and value == text and credits == 5 and GameManager.Instance.SummaryInfo.appver == "2"
            print(good and "all is well" or "something is wrong", "(done)")
        end)
    end)
end
print(select(2, pcall(check)) or "")
)lua";

/// A process has one virtual machine for life, so the real player runs it.
class Jni : public AppTest
{
protected:
    // The variables are set through env, so they reach the child alone. The machine reads
    // JAVA_TOOL_OPTIONS by itself, and -Xcheck:jni makes it check how native code uses JNI.
    std::vector<std::string> Player(const std::string& classPath) const
    {
        // The machine keeps its memory to the end, which the leak checker takes amiss.
        return {"/usr/bin/env",
                "ASAN_OPTIONS=detect_leaks=0",
                "JAVA_TOOL_OPTIONS=-Xcheck:jni",
                PlayerPath(),
                "run",
                options.appFolder,
                "--headless",
                "--data",
                folder / "player",
                "--java",
                classPath};
    }
};

TEST_F(Jni, CallsAndMessagesGoBothWaysWithTheirTextIntact)
{
    // javac wants a public class in a file of its own name, so these names must follow the
    // sources.
    WriteFile(folder / "java/TQLibraryAndroidVessa.java", BridgeSource);
    WriteFile(folder / "java/AdUtils.java", AdSource);
    WriteFile(folder / "java/ChannelUtils.java", ChannelSource);
    ASSERT_EQ(std::system(fmt::format("cd '{}' && javac -d classes java/*.java", folder.Path()).c_str()), 0);

    WriteFile(folder / "check.lua", Script);
    AddContent(
        "Assets/Resources/Launch.scene",
        R"({"objects": [{"components": [{"type": "QZApplication"}]}, {"components": [{"type": "GameLaunch"}]}]})");
    PackApp();
    TestServer server;
    server.Serve("/summary", R"({"gamelist": ["farm"], "mainapp": {}, "appver": "2"})");

    std::vector<std::string> command = Player(folder / "classes");
    command.insert(command.end(), {"--exec", folder / "check.lua", "--service", server.Url()});
    ChildProcess player(command, folder / "log");
    // Waiting for the exit as well ends the wait at once if the player dies before it prints.
    StepUntil([&] { return Contains(player.Log(), "(done)") || player.ExitStatus(); });
    EXPECT_THAT(player.Log(), HasSubstr("all is well"));
    // The bridge answers java to any action but 1 to 3, so these values have come from Java.
    EXPECT_THAT(player.Log(), HasSubstr("&channel=java&v=java&"));

    // The Java thread is still sending when the signal arrives, and the player must end with 0 all
    // the same.
    player.Send(SIGTERM);
    StepUntil([&] { return player.ExitStatus().has_value(); });
    EXPECT_EQ(player.ExitStatus(), 0) << player.Log();
}

TEST_F(Jni, WithoutTheBridgeClassThePlayerSaysSoAndDoesNotStart)
{
    PackApp();
    // The class path names a folder without the bridge class, so its lookup fails.
    ChildProcess player(Player(folder / "nothing"), folder / "log");
    StepUntil([&] { return player.ExitStatus().has_value(); });
    EXPECT_EQ(player.ExitStatus(), 1);
    EXPECT_THAT(player.Log(), HasSubstr("ClassNotFoundException: qz.utils.TQLibraryAndroidVessa"));
}
} // namespace
