#pragma once

#include "platform/ui/text_layout.h"

enum class TextAlignment
{
    Left,
    Center,
    Right,
};

/// Shows UTF-8 text, centred from top to bottom in its rectangle. Text that does not fit stands out of it.
/// Its natural size is that of the text without wrapping.
class Label : public Widget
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

    /// Of the text as it is broken now.
    float TextHeight() { return HeightOf(Lines()); }

private:
    /// What the text shows as.
    virtual std::vector<Letter> Letters() const;

    Look Fill(std::vector<Quad>& quads) override;
    std::optional<Vector2> NaturalSize() override;
    bool IsOutdated() const override;

    const std::vector<TextLine>& Lines();

    /// False when the font's page filled up on the way.
    bool Place(std::vector<Quad>& quads);

    std::string text;
    int fontSize = 32;
    TextAlignment alignment = TextAlignment::Center;
    bool wraps = false;

    std::vector<TextLine> lines; ///< Empty when the letters have changed.
    float brokenAt = 0;          ///< The width that the lines were made for.
    float shownUnitsPerPixel = 0;
};
