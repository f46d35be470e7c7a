#include "support/engine_test.h"

#include "platform/base/files.h"
#include "player/all_types.h"

#include <chrono>
#include <cmath>
#include <thread>

EngineTest::EngineTest() : options{.appFolder = folder / "app", .dataFolder = folder / "data", .echoLog = false} {}

EngineTest::~EngineTest() = default;

void EngineTest::Restart()
{
    Shutdown();
    engine = std::make_unique<Engine>(options, [this](Registry& types) {
        DescribeAllTypes(types);
        DescribeTestTypes(types);
    });

    engine->OnLog().Add([this](const LogEntry& entry) {
        log.push_back(entry);
        if (entry.type != LogType::Message && entry.type != LogType::Warning)
            errors.push_back(entry.text);
    });
}

void EngineTest::Shutdown()
{
    engine.reset();
    lua = nullptr;
}

void EngineTest::TearDown()
{
    Shutdown();
    EXPECT_THAT(TakeErrors(), testing::IsEmpty()) << "These errors were logged.";
}

void EngineTest::Step(int frames)
{
    while (frames-- > 0)
        engine->Step(FrameTime);
}

void EngineTest::StepSeconds(float seconds)
{
    Step(static_cast<int>(std::lround(seconds / FrameTime)));
}

bool EngineTest::StepUntil(const std::function<bool()>& done)
{
    using namespace std::chrono_literals;
    constexpr int FramesAtFullSpeed = 200;

    // The deadline only ends a test that has failed already.
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    for (int frame = 0; !done(); ++frame)
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        if (frame > FramesAtFullSpeed)
            std::this_thread::sleep_for(200us); // Leaves the processor to the thread that is waited for.
        Step();
    }
    return true;
}

LuaEnvironment& EngineTest::Lua()
{
    if (!lua)
        lua = New<LuaEnvironment>();
    return *lua;
}

void EngineTest::RunLua(std::string_view chunk)
{
    try
    {
        Lua().DoString(chunk);
    }
    catch (const ScriptError& failure)
    {
        ADD_FAILURE() << failure.what() << "\n" << failure.StackTrace();
    }
}

std::string EngineTest::LuaError(std::string_view chunk)
{
    try
    {
        Lua().DoString(chunk);
        return "";
    }
    catch (const ScriptError& failure)
    {
        return failure.what();
    }
}

void EngineTest::AddBuiltIn(const std::string& file, std::string_view bytes)
{
    WriteFile(options.appFolder + "/resources/" + file, bytes);
}

std::vector<std::string> EngineTest::Logged(LogType type)
{
    std::vector<std::string> texts;
    for (const LogEntry& entry : log)
        if (entry.type == type)
            texts.push_back(entry.text);
    return texts;
}

std::vector<std::string> EngineTest::TakeErrors()
{
    return std::exchange(errors, {});
}

std::string EngineTest::ContentFolder()
{
    return CONTENT_FOLDER;
}

std::string EngineTest::PlayerPath()
{
    return PLAYER_PATH;
}
