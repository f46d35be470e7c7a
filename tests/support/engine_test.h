#pragma once

#include "platform/lua/lua_environment.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "support/temporary_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

/// Gives a test a fresh engine with every type of the app, in temporary folders, and captures its log.
/// An error or exception in the log fails the test, unless the test has claimed it with `TakeErrors`.
class EngineTest : public testing::Test
{
public:
    static constexpr float FrameTime = 1.0f / 60;

    EngineTest();
    ~EngineTest() override;

    /// Ends the engine and starts another on the same folders, with the present `options`.
    void Restart();
    void Shutdown();

    void Step(int frames = 1);
    void StepSeconds(float seconds);

    /// Steps until `done`; false when it never is. Patient enough for work on other threads.
    bool StepUntil(const std::function<bool()>& done);

    /// An environment of the test's own, made on first use.
    LuaEnvironment& Lua();

    /// Runs a chunk there. A script error fails the test, so Lua's `assert` is a check.
    void RunLua(std::string_view chunk);

    /// The message of the error that the chunk raises; empty when it raises none.
    std::string LuaError(std::string_view chunk);

    template <class T>
    T EvalLua(std::string_view expression)
    {
        RunLua("evaluated = " + std::string(expression));
        return Lua().Globals()->Get<T>("evaluated");
    }

    template <class T>
    void SetLuaGlobal(std::string_view name, const T& value)
    {
        Lua().Globals()->Set(name, value);
    }

    /// Writes a built-in resource; `file` lies below "Assets/Resources/" and has its extension.
    void AddBuiltIn(const std::string& file, std::string_view bytes);

    /// The texts logged so far with that type.
    std::vector<std::string> Logged(LogType type = LogType::Message);

    /// The errors and exceptions logged since the last call.
    std::vector<std::string> TakeErrors();

    /// The project's content/ folder, and the player built with the tests.
    static std::string ContentFolder();
    static std::string PlayerPath();

    TemporaryFolder folder;
    EngineOptions options;
    std::unique_ptr<Engine> engine;

protected:
    /// For the types and loaders that only one test file knows.
    virtual void DescribeTestTypes(Registry&) {}

    void SetUp() override { Restart(); }
    void TearDown() override;

private:
    std::vector<LogEntry> log;
    std::vector<std::string> errors;
    Ref<LuaEnvironment> lua;
};

/// `EXPECT_THAT(position, IsNear(Vector3(1, 2, 3)))`, for any of the vector types.
template <glm::length_t N>
auto IsNear(glm::vec<N, float> expected, float tolerance = 1e-3f)
{
    return testing::ResultOf(
        "its distance from " + testing::PrintToString(expected),
        [expected](glm::vec<N, float> actual) { return glm::distance(actual, expected); }, testing::Le(tolerance));
}

namespace glm
{
template <length_t N>
void PrintTo(const vec<N, float>& vector, std::ostream* out)
{
    for (length_t i = 0; i < N; ++i)
        *out << (i ? ", " : "(") << vector[i];
    *out << ")";
}
} // namespace glm
