#pragma once

#include "platform/ui/widget.h"

struct TextStyle
{
    int size = 0;
    Color color = Color::White;
    bool bold = false;
};

struct Letter
{
    char32_t character;
    TextStyle style;
};

struct TextLine
{
    std::vector<Letter> letters;
    float width = 0;
    int size = 0; ///< Of its largest letter.

    float Height() const;
};

/// Appends the characters of UTF-8 text.
void AppendLetters(std::vector<Letter>& letters, std::string_view text, const TextStyle& style);

/// Breaks at every newline, and where a line would be wider than `widest`: at a blank, or else between two characters.
/// There is always a last line; one without letters has the size `plainSize`.
std::vector<TextLine> BreakLines(std::span<const Letter> letters, float widest, int plainSize);

float HeightOf(std::span<const TextLine> lines);

/// Appends the line's glyphs, on the font's current page, with y pointing up. They are drawn at the size they have on
/// the screen, so they are sharp on every screen. False when the page filled up on the way.
bool PlaceLine(const TextLine& line, Vector2 topLeft, float unitsPerPixel, std::vector<Widget::Quad>& quads);
