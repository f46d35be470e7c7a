/*
 * Makes pictures of known colours and compares what was drawn with them. Screen reads go through
 * the display's capture, and the quarters picture and its check share one table of colours, so
 * they can't disagree about the order.
 */
#include "support/pixels.h"

#include "platform/base/state.h"
#include "platform/render/display.h"

namespace
{
constexpr Color Quarters[] = {Red, Green, Blue, Color::White};
}

testing::Matcher<Color> IsColor(Color expected, float tolerance)
{
    // The largest difference of the four channels decides, so one channel that is off can't be
    // averaged away.
    const auto difference = [expected](Color actual) {
        const Color by = actual - expected;
        return std::max({std::abs(by.r), std::abs(by.g), std::abs(by.b), std::abs(by.a)});
    };
    return testing::ResultOf("its difference from " + testing::PrintToString(expected), difference,
                             testing::Le(tolerance));
}

Image ScreenImage()
{
    return State<Display>().Capture();
}

Color ScreenPixel(int x, int y)
{
    return State<Display>().Capture({x, y, 1, 1}).At(0, 0);
}

Image SolidImage(Color color, int width, int height)
{
    Image image(width, height);
    image.Fill(color);
    return image;
}

Ref<Texture2D> SolidTexture(Color color, int width, int height)
{
    return New<Texture2D>(SolidImage(color, width, height));
}

Image QuartersImage(int side)
{
    Image image(side, side);
    const int half = side / 2;
    // Bit 0 of `i` picks the column and bit 1 the row: 2 is the left half of the upper row.
    for (int i = 0; i < 4; ++i)
        image.Paste(SolidImage(Quarters[i], half, half), i % 2 * half, i / 2 * half);
    return image;
}

void ExpectQuarters(const Image& image)
{
    for (int i = 0; i < 4; ++i)
    {
        // Samples the middle of each quarter, at 4 and 12 for a side of 16, away from blurred
        // edges.
        const int x = image.Width() * (1 + i % 2 * 2) / 4, y = image.Height() * (1 + i / 2 * 2) / 4;
        EXPECT_THAT(image.At(x, y), IsColor(Quarters[i], 0.1f)) << "at " << x << ", " << y;
    }
}

void PrintTo(Color color, std::ostream* out)
{
    *out << fmt::format("rgba({:.2f}, {:.2f}, {:.2f}, {:.2f})", color.r, color.g, color.b, color.a);
}
