/*
 * Tests what the rest of the platform stands on: events, per-engine state, rotations, text and
 * JSON parsing, the ordered map, files, the key-value store and the log. The first tests need no
 * engine and work on plain values or a temporary folder. Those of the store and the log run on the
 * engine fixture, because a restart is what saves the values and reads them back, and what makes
 * changed options count. Several file tests leave behind what an interrupted write would, then
 * check which version a reader gets.
 */
#include "platform/base/files.h"
#include "platform/base/json.h"
#include "platform/base/text.h"
#include "support/engine_test.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

using testing::ElementsAre, testing::HasSubstr, testing::IsEmpty, testing::StartsWith, testing::ThrowsMessage,
    testing::UnorderedElementsAre;

namespace
{
TEST(Event, RunsASnapshotOfItsHandlersAndGivesTheLastAnswer)
{
    Event<int()> event;
    // An event without handlers gives the default value of its result.
    EXPECT_EQ(event(), 0);

    std::string calls;
    const Callback<int()> second = [&] { return calls += "2", 2; };
    const Callback<int()> third = [&] { return calls += "3", 3; };
    // Changes the list while the event is running. The first call still goes through first and
    // second and answers 2; the changes show in the next call, where third alone is left and
    // answers 3.
    Callback<int()> first = [&] {
        event.Remove(first);
        event.Remove(second);
        event.Add(third);
        return calls += "1", 1;
    };
    event.Add(first);
    event.Add(second);

    EXPECT_EQ(event(), 2);
    EXPECT_EQ(event(), 3);
    EXPECT_EQ(calls, "123");
}

TEST(Event, ForgetsAHandlerWhoseSubscriptionHasEnded)
{
    Event<void()> event;
    Subscription subscription = event.Subscribe([] { FAIL(); });
    EXPECT_TRUE(event);
    // Assigning an empty subscription ends the old one. Had the handler stayed, the call below
    // would reach FAIL.
    subscription = {};
    EXPECT_FALSE(event);
    event();
}

// The list is static because the destructors that fill it run while the store itself is being
// destroyed.
struct Ended
{
    static inline std::vector<std::string> names;
};

// Each Index makes a type of its own, and the store keeps one object for each type.
template <int Index>
struct Noted
{
    ~Noted() { Ended::names.push_back(std::to_string(Index)); }
};

TEST(StateStore, EndsInReverseOrderAndLeavesWhatIsLeftToTheProcessEnd)
{
    Ended::names.clear();
    {
        StateStore states;
        states.Get<Noted<1>>();
        states.Get<Noted<2>>();
        states.Get<Noted<3>>();
        // The second object is left out when the store ends, so its destructor adds no "2". The
        // others end last made first.
        states.LeaveToProcessEnd<Noted<2>>();
        states.LeaveToProcessEnd<Noted<4>>(); // Never made.
    }
    EXPECT_THAT(Ended::names, ElementsAre("3", "1"));
}

TEST(Maths, AppliesEulerAnglesAboutZThenXThenY)
{
    EXPECT_THAT(FromEuler({0, 90, 0}) * Vector3(0, 0, 1), IsNear(Vector3(1, 0, 0)));
    // Z turns (1, 0, 0) to (0, 1, 0), then X turns that to (0, 0, 1). With X first the result
    // would be (0, 1, 0).
    EXPECT_THAT(FromEuler({90, 0, 90}) * Vector3(1, 0, 0), IsNear(Vector3(0, 0, 1)));
    EXPECT_THAT(FromEuler({90, 90, 0}) * Vector3(0, 1, 0), IsNear(Vector3(1, 0, 0)));

    // Includes a pitch of 90 degrees, where Y and Z turn about the same axis and many angles
    // describe one rotation. The form with Z at 0 is the one expected back.
    for (const Vector3& angles : {Vector3(10, 200, 30), Vector3(0, 0, 270), Vector3(300, 0, 0), Vector3(90, 40, 0)})
        EXPECT_THAT(ToEuler(FromEuler(angles)), IsNear(angles, 0.05f));
}

TEST(Text, ReadsWholeNumbersOnlyAndMendsBrokenUtf8)
{
    EXPECT_EQ(TryParseInt(" +12 "), 12);
    EXPECT_EQ(TryParseFloat("-1.5e1"), -15);
    // The last text is a proper number but too large for an int, and gives nothing instead of a
    // clipped value.
    for (const char* text : {"", "1x", "1,5", "+-1", "99999999999"})
        EXPECT_EQ(TryParseInt(text), std::nullopt) << text;

    EXPECT_EQ(ValidUtf8("a森😀"), "a森😀");
    // The first pair is an overlong form of the zero character, the second a three-byte character
    // without its last byte. Each bad byte becomes one replacement mark, and the text between
    // stays.
    EXPECT_EQ(ValidUtf8("\xC0\x80|\xE6\xA3"), "��|��");
}

TEST(Json, KeepsOrderAndRefusesWhatIsBroken)
{
    // "z" stands before "a" to show that keys are not sorted. 9007199254740993 is 2^53 + 1, which
    // a double cannot hold, so it must be kept as an integer to come back unchanged.
    const std::string text = R"({"z":[1,-2.5,true,null],"a":"\"森\n","big":9007199254740993})";
    EXPECT_EQ(Json::Parse(std::string(ByteOrderMark) + text).ToString(), text);

    EXPECT_THAT([] { Json::Parse("{\n\"a\": }"); }, ThrowsMessage<FormatError>(HasSubstr("line 2")));
    // A parser that went one call deeper for each bracket without a limit could run out of stack
    // here.
    EXPECT_THROW(Json::Parse(std::string(100'000, '[')), FormatError);
    // These brackets are all closed, so the depth is the only thing wrong with them.
    EXPECT_THAT([] { Json::Parse(std::string(200, '[') + std::string(200, ']')); },
                ThrowsMessage<FormatError>(HasSubstr("nested more than 128")));
    for (const char* broken : {"[1,]", "{\"a\" 1}", "\"\xFF\"", "\"a\tb\"", "[1] 2", ""})
        EXPECT_THROW(Json::Parse(broken), FormatError) << broken;

    // Integers beyond 64 bits become numbers, as do those of a fraction or exponent.
    const Json numbers =
        Json::Parse("[18446744073709551616, -9223372036854775809, 18446744073709551615, 1.0, 2e3, -0]");
    EXPECT_TRUE(numbers.AsList().at(0).IsNumber() && !numbers.AsList().at(0).IsInteger());
    EXPECT_DOUBLE_EQ(numbers.AsList().at(1).AsNumber(), -9223372036854775809.0);
    // This is 2^64 - 1, which fits 64 bits only without a sign, so AsInteger covers the signed
    // range.
    EXPECT_FALSE(numbers.AsList().at(2).IsInteger());
    EXPECT_FALSE(numbers.AsList().at(3).IsInteger());
    EXPECT_DOUBLE_EQ(numbers.AsList().at(4).AsNumber(), 2000);
    EXPECT_EQ(numbers.AsList().at(5).AsInteger(), 0);
}

TEST(OrderedMap, FindsEveryKeyInTheOrderAddedAfterGrowingAndErasing)
{
    OrderedMap<int> map;
    // 7 and 100 share no factor, so i * 7 % 100 gives each key from 0 to 99 once, in the order 0,
    // 7, 14 and so on.
    for (int i = 0; i < 100; ++i)
        map[std::to_string(i * 7 % 100)] = i;
    EXPECT_TRUE(map.Erase("0"));
    EXPECT_FALSE(map.Erase("0"));
    // The key was erased, so it starts again from 0 and goes to the end of the order, while "7"
    // keeps its place and moves to the front.
    map["0"] += 5;
    map["7"] += 1;

    std::vector<std::string> keys;
    for (const auto& [key, value] : map)
    {
        keys.push_back(key);
        // 43 undoes the 7, as 7 * 43 = 301 leaves 1 when divided by 100. Key "14" gives 602 % 100
        // = 2, the i it was stored with.
        EXPECT_EQ(map.ValueOf(key), key == "0" ? 5 : key == "7" ? 2 : std::stoi(key) * 43 % 100) << key;
    }
    ASSERT_EQ(keys.size(), 100u);
    EXPECT_EQ(keys.front(), "7");
    EXPECT_EQ(keys.back(), "0");
    EXPECT_FALSE(map.Contains("100"));
    EXPECT_EQ(OrderedMap<int>().Find(""), nullptr);
}

TEST(Files, AReplacementShowsTheOldFileOrTheNewOne)
{
    const TemporaryFolder folder;
    const std::string path = folder / "new/picture";
    WriteFile(path, "old");
    {
        // This replacement is never completed. Readers see the old file meanwhile, and its end
        // must not disturb what another write has put there since.
        FileReplacement abandoned(path);
        abandoned.Write("half");
        EXPECT_EQ(ReadFile(path), "old");
        WriteFile(path, "other");
    }
    EXPECT_EQ(ReadFile(path), "other");

    // A leftover under the temporary name must neither stop the next write nor remain beside the
    // file, as the listing below shows.
    WriteFile(path + ".new0", "what a killed process left behind");
    WriteFile(path, "new");
    EXPECT_EQ(ReadFile(path), "new");
    EXPECT_THAT(ListFilesRecursively(folder.Path()), ElementsAre("new/picture"));
    EXPECT_THROW(WriteFile(path + "/below a file", ""), IoError);
}

TEST(Files, SavingTheSameBytesAgainLeavesTheFile)
{
    const TemporaryFolder folder;
    const std::string path = folder / "state.json";
    // A write that replaces the file gives it another inode, so an unchanged number shows that
    // nothing was written.
    const auto inode = [&] {
        struct stat status = {};
        stat(path.c_str(), &status);
        return status.st_ino;
    };

    WriteFile(path, "{\"coins\": 3}");
    const ino_t saved = inode();
    // Held open, the saved file keeps its number from any file made after it.
    const int savedFile = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    WriteFile(path, "{\"coins\": 3}");
    EXPECT_EQ(inode(), saved);

    // One text of the same length, one that is only the beginning of the saved one and one that
    // only adds to it: comparing lengths alone, or just the shared part, would miss a change.
    for (const std::string bytes : {"{\"coins\": 4}", "{\"coins\": 3", "{\"coins\": 3}\n"})
    {
        WriteFile(path, bytes);
        EXPECT_EQ(ReadFile(path), bytes);
    }
    EXPECT_NE(inode(), saved);
    close(savedFile);
}

TEST(Files, ANameFromOutsideStaysInItsFolder)
{
    for (const char* name : {"a", "game/pack_ab", "a..b", "森"})
        EXPECT_TRUE(IsSafeName(name)) << name;
    for (const char* name : {"", ".", "..", "/a", "a/../..", "a//b", "a/", "a\\b"})
        EXPECT_FALSE(IsSafeName(name)) << name;
    // The length is given because a plain literal would end at the zero byte and pass as "a".
    EXPECT_FALSE(IsSafeName(std::string("a\0b", 3)));
}

using Store = EngineTest;

TEST_F(Store, KeepsItsValuesExactlyFromOneRunToTheNext)
{
    engine->Store().SetInt("coins", -3);
    engine->Store().SetFloat("scroll", 2);
    // The first byte is not valid UTF-8, and the JSON parser refuses such a byte in a string, so
    // the store must keep it in another form.
    engine->Store().SetString("bytes", "\xFF森");
    Restart();

    EXPECT_EQ(engine->Store().GetInt("coins"), -3);
    EXPECT_EQ(engine->Store().GetFloat("scroll"), 2);
    EXPECT_EQ(engine->Store().GetString("bytes"), "\xFF森");
    // "scroll" was saved as a float. Although its value is whole, asking for an int gives the
    // fallback.
    EXPECT_EQ(engine->Store().GetInt("scroll", 7), 7);
}

TEST_F(Store, SetsABrokenFileAsideAndSaysSo)
{
    // The first text is cut short; the second is valid JSON but a list, not a map of keys.
    for (const char* text : {"{\"coins\": 1", "[]"})
    {
        WriteFile(folder / "store", text);
        KeyValueStore store(folder / "store");
        store.SetInt("coins", 2);
        store.Save();
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("set aside")));
    }
    EXPECT_EQ(ReadFile(folder / "store.broken"), "{\"coins\": 1");
    // The second broken file gets a name of its own, so the first is not overwritten.
    EXPECT_EQ(ReadFile(folder / "store.broken2"), "[]");
}

TEST_F(Store, KeepsALongTextInAFileOfItsOwnThatGoesWithTheText)
{
    const std::string preferences = options.dataFolder + "/preferences.json";
    // The first character takes three bytes in UTF-8, so the text is longer than LongText in
    // bytes.
    const std::string text = "森" + std::string(KeyValueStore::LongText, 'a');
    const auto textFiles = [&] {
        std::vector<std::string> files = ListFiles(options.dataFolder);
        std::erase(files, "preferences.json");
        return files;
    };

    // As a store saved it before long texts had files of their own.
    Json::Map saved;
    saved["coins"] = 3;
    saved["long"] = text;
    WriteFile(preferences, Json(std::move(saved)).ToString());
    // The first restart brings up an engine that reads the long text from the store file; the
    // second makes that engine save it in its new form.
    Restart();
    Restart();
    EXPECT_LT(FileSize(preferences), 1'000);
    ASSERT_EQ(textFiles().size(), 1);
    EXPECT_EQ(engine->Store().GetString("long"), text);
    EXPECT_EQ(engine->Store().GetInt("coins"), 3);

    // The same text again writes nothing; another takes the place of the old.
    RemoveFile(preferences);
    // With the store file removed, any save that wrote something would bring it back.
    engine->Store().SetString("long", text);
    engine->Store().Save();
    EXPECT_FALSE(FileExists(preferences));
    engine->Store().SetString("long", text + "b");
    Restart();
    EXPECT_EQ(engine->Store().GetString("long"), text + "b");

    // Three ways to lose a long text: a short one in its place, deleting its key, deleting
    // everything. After each the text's own file must be gone too.
    for (const auto& change : std::vector<std::function<void(KeyValueStore&)>>{
             [](KeyValueStore& store) { store.SetString("long", "short"); },
             [](KeyValueStore& store) { store.DeleteKey("long"); }, [](KeyValueStore& store) { store.DeleteAll(); }})
    {
        engine->Store().SetString("long", text);
        Restart();
        ASSERT_EQ(textFiles().size(), 1);
        change(engine->Store());
        Restart();
        EXPECT_THAT(textFiles(), IsEmpty());
    }

    engine->Store().SetString("long", text);
    Restart();
    RemoveFile(options.dataFolder + "/" + textFiles().front());
    // A missing text file gives the fallback and an error naming the key, and the store goes on.
    EXPECT_EQ(engine->Store().GetString("long", "lost"), "lost");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("\"long\" is lost")));
}

TEST_F(Store, KeepsWhatItHadWhenASaveIsCutShortAfterALongText)
{
    const std::string preferences = options.dataFolder + "/preferences.json";
    const std::string text = std::string(KeyValueStore::LongText, 'a');
    engine->Store().SetString("long", text);
    engine->Store().SetInt("coins", 3);
    Restart();

    // The store cannot be written, as when the process ends between the long text and the store.
    CreateFolder(preferences + ".new0");
    engine->Store().SetString("long", text + "b");
    engine->Store().SetInt("coins", 4);
    EXPECT_THROW(engine->Store().Save(), IoError);
    RemoveFolder(preferences + ".new0");
    {
        // A second store reads the files as the next run would. It finds the old long text whole,
        // so the new one cannot have been written over it.
        const KeyValueStore before(preferences);
        EXPECT_EQ(before.GetString("long"), text);
        EXPECT_EQ(before.GetInt("coins"), 3);
    }

    // The next save leaves the files of its own texts only.
    engine->Store().SetString("long", text + "c");
    Restart();
    EXPECT_EQ(engine->Store().GetString("long"), text + "c");
    // The failed save did not lose the change held in memory; the next save writes it.
    EXPECT_EQ(engine->Store().GetInt("coins"), 4);
    EXPECT_THAT(ListFiles(options.dataFolder),
                UnorderedElementsAre("preferences.json", StartsWith("preferences.json.")));
}

using Logging = EngineTest;

TEST_F(Logging, TheTerminalGetsTheTextWithoutItsColoursAndListenersWithThem)
{
    options.echoLog = true;
    Restart();
    // Mixes colour tags, which the terminal drops, with a lone "<", a bold tag and an unfinished
    // tag, which it must show as they are.
    const std::string text = "<color=blue>COPY:</color> a<b <b>bold</b> <color=red>3 < 4</color> <color";
    testing::internal::CaptureStderr();
    Log::Message(text);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[I] COPY: a<b <b>bold</b> 3 < 4 <color\n");
    EXPECT_THAT(Logged(), ElementsAre(text));
}

TEST_F(Logging, ReachesListenersOnTheMainThreadAndNeverRecurses)
{
    // Logs from inside a listener. If that message went to the listeners again, this would never
    // end.
    engine->OnLog().Add([](const LogEntry&) { Log::Message("from a listener"); });
    // The braces must come through as plain text and not be taken for a format placeholder.
    std::thread([] { Log::Message("from a {worker}"); }).join();
    // The worker's message waits for a step on the main thread, even though the worker has already
    // ended.
    EXPECT_THAT(Logged(), IsEmpty());

    // The second step would bring out the listener's own message if it had merely been put off.
    Step(2);
    EXPECT_THAT(Logged(), ElementsAre("from a {worker}"));
}
} // namespace
