/*
 * Base fixture for the tests of the debug tools: it registers their real templates as built-in
 * resources and offers a finger, a colour search on the screen and a way to log an expected error.
 */
#pragma once

#include "platform/base/files.h"
#include "support/ui_test.h"

/// An engine with the built-in templates of the debug tools.
class DebugTest : public UiTest
{
protected:
    static constexpr Color Yellow{1, 1, 0};

    void SetUp() override
    {
        UiTest::SetUp();
        // The files are read from the content folder and keep their relative paths, since
        // resources are loaded by those.
        for (const std::string file : {"DaddyPrefab.prefab", "ConsoleLogWindow/Window.prefab",
                                       "ConsoleLogWindow/LogText.prefab", "ConsoleLogWindow/White.png"})
            AddBuiltIn(file, ReadFile(ContentFolder() + "/Assets/Resources/" + file));
    }

    /// Whether a pixel of the screen has the colour.
    static bool Shows(Color color)
    {
        const Image screen = ScreenImage();
        // Looks at every second row to save time, so a line one pixel high can be missed. The
        // differences in red, green and blue may add up to just under 0.2; alpha is ignored.
        for (int y = 0; y < screen.Height(); y += 2)
            for (int x = 0; x < screen.Width(); ++x)
                if (const Color off = screen.At(x, y) - color;
                    std::abs(off.r) + std::abs(off.g) + std::abs(off.b) < 0.2f)
                    return true;
        return false;
    }

    void LogError(std::string_view text)
    {
        Log::Error(text);
        // Takes the error that was logged on purpose out of the record, so it isn't left for a
        // later check.
        TakeErrors();
    }

    Finger finger{*this};
};
