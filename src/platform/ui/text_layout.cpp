/*
 * Turns styled text into lines that fit a width, and lines into textured quads. Letters are
 * gathered first, then broken into lines, and each line is placed by itself. Breaking and placing
 * take their advances from the same function, so a line comes out as wide as it was measured.
 */
#include "platform/ui/text_layout.h"

#include "platform/base/state.h"
#include "platform/base/text.h"
#include "platform/ui/font.h"

#include <algorithm>

namespace
{
/// From here on the characters are Chinese, which has no words to keep together.
constexpr char32_t FirstIdeograph = 0x2E80;

float AdvanceOf(const Letter& letter)
{
    return State<Font>().Advance(letter.character, letter.style.size);
}

TextLine LineOf(std::span<const Letter> letters, int plainSize)
{
    // A line between two newlines has no letters to take a height from, so it gets the plain size.
    // Control characters are not kept, but their size still counts.
    TextLine line{.size = letters.empty() ? plainSize : 0};
    for (const Letter& letter : letters)
    {
        line.size = std::max(line.size, letter.style.size);
        if (letter.character < ' ')
            continue;
        line.letters.push_back(letter);
        line.width += AdvanceOf(letter);
    }
    return line;
}

struct Break
{
    std::size_t end, next; ///< Of the line, and where the following one begins.
};

/// Nothing when all the letters fit one line.
std::optional<Break> FirstBreak(std::span<const Letter> letters, float widest)
{
    std::optional<Break> atBlank;
    float width = 0;
    for (std::size_t i = 0; i < letters.size(); ++i)
    {
        const char32_t character = letters[i].character;
        if (character == '\n')
            return Break{i, i + 1};
        if (character < ' ')
            continue;
        // Noted before the width is checked, so a blank that does not fit becomes the break itself
        // and is dropped.
        if (character == ' ')
            atBlank = {i, i + 1};

        const float advance = AdvanceOf(letters[i]);
        // With letters 10 wide and a limit of 45, "ab cd" overflows at the d and breaks at the
        // blank, while "abcde" breaks before the e. The test for a width above 0 leaves at least
        // one letter on a line, without which `BreakLines` would never end.
        if (width > 0 && width + advance > widest)
            return atBlank && character < FirstIdeograph ? atBlank : Break{i, i};
        width += advance;
    }
    return std::nullopt;
}
} // namespace

float TextLine::Height() const
{
    return State<Font>().LineHeight(size);
}

void AppendLetters(std::vector<Letter>& letters, std::string_view text, const TextStyle& style)
{
    // `TakeCodePoint` shortens the view from the front, which ends the loop.
    while (!text.empty())
        letters.push_back({TakeCodePoint(text), style});
}

std::vector<TextLine> BreakLines(std::span<const Letter> letters, float widest, int plainSize)
{
    std::vector<TextLine> lines;
    while (const std::optional<Break> cut = FirstBreak(letters, widest))
    {
        lines.push_back(LineOf(letters.first(cut->end), plainSize));
        letters = letters.subspan(cut->next);
    }
    // Runs for empty text too, and after a final newline: "a\n" gives two lines, the second empty.
    lines.push_back(LineOf(letters, plainSize));
    return lines;
}

float HeightOf(std::span<const TextLine> lines)
{
    float height = 0;
    for (const TextLine& line : lines)
        height += line.Height();
    return height;
}

bool PlaceLine(const TextLine& line, Vector2 topLeft, float unitsPerPixel, std::vector<Widget::Quad>& quads)
{
    Font& font = State<Font>();
    // Letters of all sizes stand on one baseline, set by the line's largest.
    for (Vector2 pen(topLeft.x, topLeft.y - font.Ascent(line.size)); const Letter& letter : line.letters)
    {
        const auto size = static_cast<float>(letter.style.size);
        const int pixelSize = std::clamp(SaturateToInt(std::round(size / unitsPerPixel)), 1, Font::LargestSize);
        const Font::Glyph* glyph = font.Find(letter.character, pixelSize);
        // Quads of the letters before this one stay in the list, so a caller that tries again has
        // to remove them.
        if (!glyph)
            return false;

        // At size 20 and 0.75 units per pixel the glyph is made 27 pixels high, and the scale is
        // 20 / 27. Rounding the pen in those pixels keeps the glyph on their grid.
        const float scale = size / static_cast<float>(pixelSize);
        const Vector2 corner = (glm::round(pen / scale) + glyph->area.Min()) * scale;
        const Vector2 extent = glyph->area.Size() * scale;

        // The font has one weight: a bold letter is struck twice, a pixel apart.
        for (int strike = 0; extent.x > 0 && strike < (letter.style.bold ? 2 : 1); ++strike)
        {
            const float x = corner.x + static_cast<float>(strike) * scale;
            quads.push_back({{x, corner.y, extent.x, extent.y}, glyph->uv, letter.style.color});
        }
        pen.x += AdvanceOf(letter);
    }
    return true;
}
