/*
 * Runs the player as a separate process and judges it by its exit status, the text on its error
 * stream and the picture it saves. Run puts the scene in place, clears the display variables and
 * sends the errors to a log in the test's folder. Each call overwrites that log, so it has to be
 * read before the next one.
 */
#include "platform/base/files.h"
#include "platform/render/image_files.h"
#include "support/engine_test.h"
#include "support/pixels.h"

#include <sys/wait.h>

namespace
{
class PlayerScreen : public EngineTest
{
protected:
    /// Runs the player, with no display, on a scene whose camera paints the upper half red. Answers its exit status.
    int Run(const std::string& arguments)
    {
        AddBuiltIn("Launch.scene", R"({"objects": [{"components": [
            {"type": "Camera", "backgroundColor": [1, 0, 0, 1], "rect": [0, 0.5, 1, 0.5]}]}]})");
        const std::string command =
            fmt::format("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '{}' run '{}' --data '{}' {} 2>'{}'",
                        PlayerPath(), options.appFolder, folder / "player", arguments, folder / "log");
        const int status = std::system(command.c_str());
        // std::system answers a wait status, in which Linux stores exit code 2 as 512; -1 stands
        // for a shell that did not exit normally.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};
} // namespace

TEST_F(PlayerScreen, IsSavedAtTheGivenSizeAfterTheLastFrame)
{
    ASSERT_EQ(Run(fmt::format("--headless --frames 2 --size 33x20 --screenshot '{}'", folder / "last.png")), 0)
        << ReadFile(folder / "log");

    const Image picture = DecodeImage(ReadFile(folder / "last.png"));
    EXPECT_EQ(std::pair(picture.Width(), picture.Height()), std::pair(33, 20));
    // Rows count from the bottom, so the red upper half of 20 rows is 10 to 19, and row 9 is the
    // first outside the camera's rect.
    EXPECT_THAT(picture.At(32, 10), IsColor(Red));
    EXPECT_THAT(picture.At(32, 9), IsColor(Color::Black));
}

TEST_F(PlayerScreen, SaysInOneLineThatThereIsNoDisplay)
{
    EXPECT_EQ(Run("--frames 1"), 1);
    EXPECT_THAT(ReadFile(folder / "log"), testing::MatchesRegex("[^\n]*no display[^\n]*--headless[^\n]*\n"));
}

TEST_F(PlayerScreen, RefusesAWrongCommandLineAndNamesTheOption)
{
    const std::pair<std::string, std::string> cases[] = {
        {"--size", "0x20"}, {"--size", "20"}, {"--frames", "-1"}, {"--unknown", ""}};
    for (const auto& [option, value] : cases)
    {
        EXPECT_EQ(Run(option + " " + value), 2) << option;
        EXPECT_THAT(ReadFile(folder / "log"), testing::HasSubstr(option));
    }
}
