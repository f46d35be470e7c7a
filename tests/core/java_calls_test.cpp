/*
 * Checks calls to the Java side, once against a fake that records them and once with the answers
 * given on the desktop. Scripts and C++ go through the same functions, and the callback is kept in
 * shared state.
 */
#include "core/java_calls.h"
#include "platform/base/files.h"
#include "support/engine_test.h"
#include "support/fake_java_side.h"

using testing::ElementsAre;

namespace
{
using JavaCalls = EngineTest;

TEST_F(JavaCalls, ReachTheBridgeClassAndKeepOnlyTheLastCallback)
{
    FakeJavaSide& java = FakeJavaSide::Install();
    // A missing Java string must reach the script as nil, not as an empty text.
    java.answers[7] = std::nullopt;

    RunLua(R"(QZUtils.CallAction_Void(1, "url")
              assert(QZUtils.CallAction_Retstr(7, "ask") == nil)
              QZUtils.CallAction_Void_Callback(3, 44, "sure?", print))");
    EXPECT_THAT(java.calls,
                ElementsAre("qz.utils.TQLibraryAndroidVessa.android_callaction_void(1, url)",
                            "qz.utils.TQLibraryAndroidVessa.android_callaction_retstring(7, ask)",
                            "qz.utils.TQLibraryAndroidVessa.android_callaction_void_callback(3, 44, sure?)"));
    EXPECT_THAT(Logged(), ElementsAre("android_callaction_void: 1, param:url"));

    const auto& stored = State<QZUtils::StoredCallback>().last_callback_delegate;
    EXPECT_TRUE(stored);
    // Passing no callback replaces the stored one, so the earlier function is let go.
    QZUtils::CallAction_Void_Callback(3, 45, "", nullptr);
    EXPECT_FALSE(stored);
}

TEST_F(JavaCalls, AreAnsweredOnTheDesktopWithFoldersInsideTheDataFolder)
{
    EXPECT_THAT(QZUtils::GetThisAppVerName().value(), testing::MatchesRegex("[0-9]+\\.[0-9]+\\.[0-9]+"));
    // An optional equals "" only if it holds a text, so an unknown action answers an empty one,
    // not none.
    EXPECT_EQ(QZUtils::CallAction_Retstr(99, ""), "");
    for (int action : {5, 40})
    {
        // The parameter tries to climb out with "..", yet the folder must lie directly in the data
        // folder and exist.
        std::string answer = QZUtils::CallAction_Retstr(action, "../../outside").value();
        // The temporary folder comes as on a device, which answers it with a closing "/".
        EXPECT_EQ(answer.ends_with('/'), action == 40);
        if (answer.ends_with('/'))
            answer.pop_back();
        EXPECT_EQ(FolderOf(answer), options.dataFolder);
        EXPECT_TRUE(FolderExists(answer));
    }
}
} // namespace
