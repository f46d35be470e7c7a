#pragma once

#include "platform/render/texture.h"

#include <gmock/gmock.h>

inline constexpr Color Red{1, 0, 0}, Green{0, 1, 0}, Blue{0, 0, 1};

/// `EXPECT_THAT(image.At(3, 4), IsColor(Red))`: every channel, alpha too, is that near.
testing::Matcher<Color> IsColor(Color expected, float tolerance = 0.02f);

/// Draws the screen and reads it. For several pixels of one frame, capture it once.
Image ScreenImage();
Color ScreenPixel(int x, int y);

Image SolidImage(Color color, int width = 4, int height = 4);
Ref<Texture2D> SolidTexture(Color color, int width = 4, int height = 4);

/// A picture that shows which way is up: red at the bottom left, green at the bottom right, blue at the top left and
/// white at the top right.
Image QuartersImage(int side = 16);

/// Expects those four colours in the quarters of `image`.
void ExpectQuarters(const Image& image);

void PrintTo(Color color, std::ostream* out);
