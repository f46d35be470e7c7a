/*
 * Describes a component, Toy, to the type registry and exercises it from Lua: overloads, out
 * parameters, live lists, events, modules, error messages and lifetimes. The fixture makes one toy
 * through a script, keeps it in C++ and offers it to scripts as a global, so both sides work on
 * the same object. Later tests close the environment in the middle of a call, stop endless scripts
 * and let objects be collected while in use; the process has to survive and report an error where
 * one is due.
 */
#include "platform/lua/script_watch.h"
#include "platform/reflect/registry.h"
#include "support/engine_test.h"

#include <map>

using testing::ElementsAre, testing::HasSubstr, testing::Property, testing::StartsWith, testing::Throws;

namespace
{
struct Toy : Component
{
    enum class Kind
    {
        Ball = 3,
    };

    // Covers both kinds of reference: half is only written, while parts is read before it is
    // replaced, so three items come back as a list holding 3.
    bool Split(float whole, float& half, std::vector<int>& parts) const
    {
        half = whole / 2;
        parts = {static_cast<int>(parts.size())};
        return true;
    }

    void NotePointsChange() { ++pointsChanges; }

    Kind kind = Kind::Ball;
    int secret = 0;
    int pointsChanges = 0;
    int size = 1;
    std::optional<std::string> owner;
    std::vector<Vector2> points;
    OrderedMap<int> scores;
    Callback<int(int)> twice = [](int n) { return 2 * n; };
    Event<bool(Ref<Toy>, float)> OnSqueeze;
};

// What scripts may do with a member is said where the member is described. A chained qualifier would be a word about
// whichever member happened to come last, so a description in that form does not compile.
template <class Builder>
concept ChainsQualifiers =
    requires(Builder builder) { builder.Hidden(); } || requires(Builder builder) { builder.ReadOnly(); };
static_assert(!ChainsQualifiers<TypeBuilder<Toy>>);

class Binding : public EngineTest
{
    void DescribeTestTypes(Registry& types) override
    {
        types.Enum<Toy::Kind>("Box.Toy.Kind", {{"Ball", Toy::Kind::Ball}});
        // OnChange goes with points, the field described just before it, so a change of scores
        // does not reach the counter. Internal makes secret look absent to scripts, even in error
        // messages.
        types.Class<Toy, Component>("Box.Toy")
            .Field("kind", &Toy::kind)
            .Internal("secret", &Toy::secret)
            .Field("size", &Toy::size, Scripts::ReadOnly)
            .Field("owner", &Toy::owner)
            .Field("points", &Toy::points)
            .OnChange(&Toy::NotePointsChange)
            .Field("scores", &Toy::scores)
            .Field("twice", &Toy::twice)
            .Event("OnSqueeze", &Toy::OnSqueeze)
            .Method("Split", &Toy::Split)
            .Method("GoBack", [](Toy&, bool, int) {})
            .Defaults(1)
            .Method("KindAfter", [](Toy& self, Callback<void()> action) { return action(), self.kind; })
            .Static("Pick", [](int) { return std::string("int"); })
            .Static("Pick", [](float) { return std::string("float"); })
            .Static("Pick", [](Vector2) { return std::string("Vector2"); })
            .Static("Pick", [](Vector4) { return std::string("Vector4"); })
            .Static("Pick", [](const Ref<Component>&) { return std::string("Component"); })
            .Static("Pick", [](const Ref<Transform>&) { return std::string("Transform"); })
            .Static("Pick", [](const Ref<Transform>&, bool) { return std::string("two"); });
    }

protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The base has to be set up first, since this already runs a script. The toy is made by a
        // script, as an app would make it.
        toy = EvalLua<Ref<Toy>>("SceneObject('Ball'):AddComponent(Box.Toy)");
        SetLuaGlobal("toy", toy);
    }

    Ref<Toy> toy;
};

TEST_F(Binding, ObjectsAreSharedAndValuesAreCopied)
{
    // Reading localPosition gives a copy, so setting x on it changes nothing. An object is the
    // same Lua value each time, or it would not work as a table key. After the destruction plain
    // fields can still be read, but the transform cannot.
    RunLua(R"(
        local go = toy.sceneObject
        assert(go:GetComponent(Box.Toy) == toy and ({ [toy] = true })[go:GetComponent(Box.Toy)])
        assert(go.transform.parent == nil and toy.owner == nil)
        assert(toy.kind == Box.Toy.Kind.Ball and toy.kind == 3 and toy.twice(4) == 8)

        go.transform.localPosition = Vector2(1, 2)
        go.transform.localPosition.x = 100
        assert(go.transform.localPosition == Vector3(1, 2, 0))
        assert(-Vector3(1, 2, 3) * 2 + Vector3.one / 2 == Vector3(-1.5, -3.5, -5.5))
        assert(Quaternion.Euler(0, 0, 90) * Vector3.right == Vector3.up and Vector2(1, 2) ~= Vector3(1, 2, 3))
        print(Color(1, 0, 0.5), go, Time.frameCount)

        DestroyImmediate(go)
        assert(toy.kind == 3 and not pcall(function() return toy.transform end)))");
    EXPECT_THAT(Logged(), ElementsAre("(1, 0, 0.5, 1)\tBall (SceneObject)\t0"));
}

TEST_F(Binding, OverloadsGoByCountAndTypeAndOutParametersAreResults)
{
    // A Vector3 has no overload of its own and goes to Vector4. A transform fits both Component
    // and Transform, and the closer type wins. Of Split's parameters the script passes only whole
    // and parts: half comes back as a second result, and the table passed for parts is itself
    // changed to hold 3.
    RunLua(R"(
        local Pick = Box.Toy.Pick
        assert(Pick(1) == "int" and Pick(1.5) == "float")
        assert(Pick(Vector2()) == "Vector2" and Pick(Vector3()) == "Vector4")
        assert(Pick(toy) == "Component" and Pick(toy.transform) == "Transform" and Pick(nil, true) == "two")

        local parts = { 7, 8, 9 }
        local ok, half = toy:Split(5, parts)
        assert(ok and half == 2.5 and #parts == 1 and parts[1] == 3))");
}

TEST_F(Binding, ListsAndMapsAreLiveViews)
{
    // The views are taken before toy.points is assigned, and must show the new content all the
    // same.
    RunLua(R"(
        points, scores = toy.points, toy.scores
        toy.points = { Vector2(1, 1), Vector2(3, 3) }
        table.insert(points, 2, Vector2(2, 2))
        assert(table.remove(points, 1).x == 1 and #points == 2 and points[3] == nil)
        scores.z = 1; scores.a = 2; scores.m = 3)");
    EXPECT_THAT(toy->points, ElementsAre(Vector2(2), Vector2(3)));

    toy->points.emplace_back(4);
    // 234 includes the point that C++ has just added. The keys come in the order they were set, z,
    // a, m, even though each is removed during the walk.
    RunLua(R"(
        local seen = ""
        for i, point in ipairs(points) do seen = seen .. math.floor(point.x) end
        for key in pairs(scores) do seen, scores[key] = seen .. key, nil end
        assert(#scores == 0 and seen == "234zam", seen)
        while table.remove(points) do end
        assert(#points == 0))");
}

TEST_F(Binding, AFieldHearsOfEachChangeThatAScriptMakesToIt)
{
    RunLua(R"(
        points = toy.points
        points[1] = Vector2(1, 1)
        table.insert(points, Vector2(2, 2))
        assert(not pcall(function() points[1] = 5 end))
        local _ = points[1], #points, toy.points
        table.remove(points)
        toy.scores.a = 1)");
    // The three are the assignment, the insertion and the removal. The refused assignment, the
    // reads and the change to scores do not count.
    EXPECT_EQ(toy->pointsChanges, 3);

    RunLua("toy.points = {}");
    EXPECT_EQ(toy->pointsChanges, 4);
}

TEST_F(Binding, AMistakeNamesTheLineTheMemberAndWhatWasExpected)
{
    // The expected texts name the member as a script writes it. An index counts as an argument, so
    // a bad value in an indexed assignment is argument 2, and a wrong self is called the object
    // before the colon.
    const std::pair<const char*, const char*> cases[] = {
        {"toy:GoBack('x')", "Box.Toy.GoBack: argument 1: boolean expected, got string"},
        {"toy:GoBack(true, 2^40)", "Box.Toy.GoBack: argument 2: integer from -2147483648 to 2147483647 expected"},
        {"toy:GoBack(true, 1, 1)", "Box.Toy.GoBack: argument 3: no more arguments expected, got number"},
        {"toy.GoBack(true)", "Box.Toy.GoBack: the object before the colon: Box.Toy expected, got boolean"},
        {"toy.points = { Vector2(), 5 }", "Box.Toy.points: item 2: Vector2 expected, got number"},
        {"toy.secret = 1", "Box.Toy.secret: there is no such member"},
        {"print(toy.secret)", "Box.Toy.secret: there is no such member"},
        {"toy.OnSqueez:Add(print)", "Box.Toy.OnSqueez: there is no such member"},
        {"print(Box.Toy.Pik)", "Box.Toy.Pik: there is no such member"},
        {"print(toy.sceneObject.transform.lcalPosition)", "Transform.lcalPosition: there is no such member"},
        {"print(TQFramework.BetterList().Cout)", "TQFramework.BetterList.Cout: there is no such member"},
        {"TQFramework.BetterList().Cout = 1", "TQFramework.BetterList.Cout: there is no such member"},
        {"TQFramework.BetterList()[1] = {}", "TQFramework.BetterList.[]=: argument 2: string expected, got table"},
        {"print(toy.points.Count)", "Box.Toy.points.Count: there is no such member"},
        {"toy.points.Count = 1", "Box.Toy.points.Count: there is no such member"},
        {"toy.size = 2", "Box.Toy.size: it is read-only"},
        {"Time.frameCount = 1", "Time.frameCount: it is read-only"},
        {"Box.Toy.Pick({})", "Box.Toy.Pick: (integer) or (number) or"},
        {"Box.Toy()", "Box.Toy cannot be constructed"},
    };
    for (const auto& [chunk, message] : cases)
        EXPECT_THAT(LuaError("\n" + std::string(chunk)), StartsWith("chunk:2: " + std::string(message)));

    EXPECT_THAT([&] { Lua().DoString("local function inner() error('x') end\ninner()", "file.lua"); },
                Throws<ScriptError>(Property(&Error::StackTrace, HasSubstr("file.lua:2"))));
}

TEST_F(Binding, AHandlerIsRemovedByIdentityAndDiesWithItsEnvironment)
{
    // The handler removes itself while it runs, so the call must keep the function alive until it
    // has returned.
    RunLua(R"(
        local function once(sender, strength)
            sender.OnSqueeze:Remove(once)
            return strength == 0.5
        end
        toy.OnSqueeze:Add(once))");
    EXPECT_TRUE(toy->OnSqueeze(toy, 0.5f));
    EXPECT_FALSE(toy->OnSqueeze);

    RunLua("toy.OnSqueeze:Add(function() return true end); toy.twice = function() return 1 end");
    const Ref<LuaTable> globals = Lua().Globals();
    Lua().Close();
    // With the environment closed, the event and the callback are empty and yield false and 0, and
    // the table handle tests as false. Reading through that handle gives a null reference.
    EXPECT_FALSE(toy->OnSqueeze || toy->OnSqueeze(toy, 0) || toy->twice(1) || globals);
    EXPECT_FALSE(globals->Get<Ref<Toy>>("toy"));
}

TEST_F(Binding, AnEnvironmentMayBeClosedFromInsideItsOwnCall)
{
    SetLuaGlobal("close", Callback<void()>([this] { Lua().Close(); }));
    // The closing happens in a coroutine inside the handler, and the handler then goes on: it can
    // still collect garbage, set a field and return its result. The function it assigns to twice
    // must not outlive the environment, so that callback ends up empty.
    RunLua(R"(toy.OnSqueeze:Add(function()
        coroutine.wrap(close)()
        collectgarbage()
        toy.twice = function() end
        toy.owner = "after"
        return true
    end))");

    EXPECT_TRUE(toy->OnSqueeze(toy, 0));
    EXPECT_EQ(toy->owner, "after");
    EXPECT_FALSE(toy->twice);
}

TEST_F(Binding, ModulesComeFromLoadersAndScopesKeepTheirAssignments)
{
    Lua().AddLoader([](std::string& name, std::vector<std::string>& tried) -> std::optional<std::string> {
        if ((name += ".lua") == "a.lua")
            return "\xEF\xBB\xBF\nerror('in a')";
        tried.insert(tried.end(), {"here/" + name, "there/" + name});
        return std::nullopt;
    });
    EXPECT_EQ(LuaError("require 'a'"), "a.lua:2: in a");
    EXPECT_THAT(LuaError("require 'b'"), HasSubstr("module 'b' not found:\n\tno field package.preload['b']\n\t"
                                                   "no file 'here/b.lua'\n\tno file 'there/b.lua'"));

    const Ref<LuaTable> scope = Lua().NewTable(), metatable = Lua().NewTable();
    // Reads fall through to the globals, so toy is found, while the assignment to own stays in the
    // scope.
    metatable->Set("__index", Lua().Globals());
    scope->SetMetatable(metatable);
    // The byte 1 is followed by the digit 1 on purpose: quoted carelessly as a short decimal
    // escape, the two would be read as one character, 11.
    const std::string odd = "\"\\\n\0011]]";
    EXPECT_THAT(Lua().DoString("own = toy; return " + LuaQuoted(odd), "chunk", scope), ElementsAre(Variant(odd)));
    EXPECT_EQ(scope->Get<Ref<Toy>>("own"), toy);
    RunLua("assert(own == nil)");
}

TEST_F(Binding, ACycleOfModulesADeepTextAndAValueThatIsNoTextAreNamed)
{
    Lua().AddLoader([](std::string& name, std::vector<std::string>&) -> std::optional<std::string> {
        // 100000 levels are far beyond the 200 that Lua's parser allows.
        const std::string deep = "return " + std::string(100000, '{') + std::string(100000, '}');
        const std::map<std::string, std::string> modules = {
            {"Ring", "require 'Bell'\nreturn {}"},
            {"Bell", "\nrequire 'Ring'"},
            {"Deep", deep},
            {"Half", "package.loaded.Half = {}\nreturn require 'Whole'"},
            {"Whole", "return require 'Half'"},
            {"Fails", "require 'Deep'"},
        };
        const auto module = modules.find(name);
        return module == modules.end() ? std::nullopt : std::optional(module->second);
    });

    EXPECT_EQ(LuaError("require 'Ring'"), "Bell:2: a cycle of modules: Ring requires Bell requires Ring");
    EXPECT_THAT(LuaError("require 'Deep'"), StartsWith("Deep: nested too deeply: a script has at most 200 levels"));
    // A script's own call of load still gets Lua's message about an overflow, not the wording used
    // for modules.
    RunLua(R"(local f, message = load("return " .. string.rep("{", 1000))
              assert(not f and message:find("overflow"), message))");

    // A module that has set its own entry before it requires is no cycle; one that failed may be required again.
    RunLua("assert(type(require 'Half') == 'table')");
    // The second round shows that a failed load leaves no mark behind, which would make the next
    // require look like a cycle.
    for (int i = 0; i < 2; ++i)
        EXPECT_THAT(LuaError("require 'Fails'"), StartsWith("Deep: nested too deeply"));

    const std::pair<const char*, const char*> values[] = {
        {"error({})", "(error object is a table value)"},
        {"error()", "(error object is a nil value)"},
        {"error(print)", "(error object is a function value)"},
        {"error(setmetatable({}, {__tostring = function() return 'as text' end}))", "as text"},
        {"error(42)", "42"},
    };
    for (const auto& [chunk, message] : values)
        EXPECT_EQ(LuaError(chunk), message) << chunk;
    // A table carries no message text, but the error still comes with its stack trace.
    EXPECT_THAT([&] { Lua().DoString("error({})"); },
                Throws<ScriptError>(Property(&Error::StackTrace, HasSubstr("in function 'error'"))));
}

TEST_F(Binding, AScriptThatRunsOnIsStoppedAtItsLineAndSoIsOneThatCatchesThat)
{
    // The second loop catches the stopping error and carries on, and the third does so through
    // coroutines, so raising the error once is not enough.
    const char* const loops[] = {
        "while true do end",
        "while true do pcall(function() while true do end end) end",
        "coroutine.wrap(function() while true do pcall(coroutine.wrap(function() while true do end end)) end end)()",
    };
    SetLuaGlobal("interrupt", Callback<void()>([] { ScriptWatch::Interrupt(); }));
    for (const char* loop : loops)
    {
        EXPECT_THAT(LuaError("interrupt()\n" + std::string(loop)),
                    HasSubstr("chunk:2: the script was stopped, since the app is ending"))
            << loop;
        // An interruption lasts until Resume. Without it the next script would be stopped too,
        // which the short loop below would show.
        ScriptWatch::Resume();
        RunLua("local sum = 0; for i = 1, 100000 do sum = sum + i end");
    }

    // Also when the signal comes while a coroutine runs, in its own loop or, once that has failed, its caller's.
    const char* const coroutines[] = {
        "coroutine.wrap(function() interrupt() while true do end end)()",
        "coroutine.resume(coroutine.create(function() interrupt() while true do end end))\nwhile true do end",
    };
    for (const char* loop : coroutines)
    {
        EXPECT_THAT(LuaError(loop), HasSubstr("the script was stopped, since the app is ending")) << loop;
        ScriptWatch::Resume();
    }
    // Being interrupted is not counted as running too long.
    EXPECT_FALSE(State<ScriptWatch>().TakeOverrun());

    State<ScriptWatch>().longestCall = 0.01f;
    for (const char* loop : loops)
    {
        EXPECT_THAT(LuaError(loop), HasSubstr("chunk:1: the script was stopped after running for 0.01 seconds"))
            << loop;
        EXPECT_TRUE(State<ScriptWatch>().TakeOverrun());
        // Asking clears the answer, so one overrun is reported once.
        EXPECT_FALSE(State<ScriptWatch>().TakeOverrun());
    }
}

TEST_F(Binding, NoScriptCrashesTheProcess)
{
    SetLuaGlobal("squeeze", Callback<void()>([this] { toy->OnSqueeze(toy, 0); }));
    // The first two recurse through C++ and fresh coroutines, so a limit kept per coroutine would
    // not end them. The others load binary code, call a finalizer by hand, nest 1000 transforms,
    // fail while the error is turned into text and use a view that a finalizer has revived. The
    // last one fails in any case, since it adds a table to a number: what matters is that
    // measuring the view first does no harm.
    for (
        const char* chunk : {
            "toy.OnSqueeze:Add(function() coroutine.wrap(squeeze)() end); squeeze()",
            R"(local function dive(n) if n == 0 then squeeze() else string.gsub("x", ".", function() dive(n - 1) end) end end
                toy.OnSqueeze = function() coroutine.wrap(dive)(100) end; squeeze())",
            "assert(load(string.dump(function() end)))",
            "getmetatable(toy).__gc(toy)",
            "local t = toy.transform; for i = 1, 1000 do t = SceneObject('', t).transform end",
            "error(setmetatable({}, { __tostring = error }))",
            R"(do local view = toy.points; setmetatable({}, { __gc = function() risen = view end }) end
                collectgarbage(); return #risen + {})",
        })
        EXPECT_NE(LuaError(chunk), "") << chunk;
}

TEST_F(Binding, AnObjectThatIsCollectedDuringItsOwnCallLastsToTheEndOfIt)
{
    // The fixture gives up its own reference, so that scripts alone hold the toy from here on.
    DestroyImmediate(std::exchange(toy, nullptr));
    Step();

    // Finalizers run a few at a time, the latest first: the toy's own is still to come when it has risen.
    RunLua(R"(
        collectgarbage("incremental", 100, 100, 1)
        do
            local held, others = toy, {}
            for i = 1, 10000 do others[i] = setmetatable({}, { __gc = type }) end
            setmetatable(others, { __gc = function() risen = held end })
            toy, evaluated = nil
        end
        repeat local garbage = {} until risen
        assert(risen:KindAfter(collectgarbage) == Box.Toy.Kind.Ball))");
}

TEST_F(Binding, VerboseLogsAnErrorThatTheScriptCatches)
{
    options.verbose = true;
    // The option is set before the restart, so that the new environment starts with it. The script
    // catches its error, so the warning can only come from the verbose log.
    Restart();
    RunLua("assert(select(2, pcall(error, 'hushed')) == 'hushed')");
    EXPECT_THAT(Logged(LogType::Warning), ElementsAre(HasSubstr("hushed")));
}
} // namespace
