#pragma once

#include "platform/ui/widget.h"

enum class TextAlignment
{
    Left,
    Center,
    Right,
};

/// Shows UTF-8 text, centred from top to bottom in its rectangle. Text that does not fit stands out of it.
/// Its natural size is that of the text without wrapping.
class Label final : public Widget
{
public:
    static void Describe(Registry& types);

    const std::string& Text() const { return text; }
    void SetText(std::string value);

    /// In UI units, from 1 to 1,000.
    int FontSize() const { return fontSize; }
    void SetFontSize(int value);

    TextAlignment Alignment() const { return alignment; }
    void SetAlignment(TextAlignment value);

    /// Breaks lines at the widget's width: at a blank, or else between two characters.
    bool Wraps() const { return wraps; }
    void SetWraps(bool value);

private:
    struct Line
    {
        std::u32string characters;
        float width = 0;
    };

    Look Fill(std::vector<Quad>& quads) override;
    std::optional<Vector2> NaturalSize() override;
    bool IsOutdated() const override { return PixelSize() != shownPixelSize; }

    /// Glyphs are drawn at the size they have on the screen, so they are sharp on every screen.
    int PixelSize() const;
    std::vector<Line> BreakLines(float widest) const;

    /// False when the font's page filled up on the way.
    bool Place(const std::vector<Line>& lines, std::vector<Quad>& quads) const;

    std::string text;
    int fontSize = 32;
    TextAlignment alignment = TextAlignment::Center;
    bool wraps = false;
    int shownPixelSize = 0;
};
