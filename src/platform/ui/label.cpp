/*
 * Breaks text into lines and places their glyphs as quads. `Lines` keeps the broken lines until
 * the text, the font size or the width to fit changes; `Fill` places them against the shared
 * `Font` and turns its page when that is full. It also notes the pixel scale it used, by which
 * `IsOutdated` later tells that the quads no longer fit.
 */
#include "platform/ui/label.h"

#include "platform/reflect/registry.h"
#include "platform/ui/font.h"
#include "platform/ui/ui_root.h"

#include <algorithm>

namespace
{
constexpr float Unbounded = std::numeric_limits<float>::infinity();
} // namespace

void Label::Describe(Registry& types)
{
    types.Enum<TextAlignment>(
        "TextAlignment",
        {{"Left", TextAlignment::Left}, {"Center", TextAlignment::Center}, {"Right", TextAlignment::Right}});
    types.Class<Label, Widget>("Label")
        .Property("text", &Label::Text, &Label::SetText)
        .Saved()
        .Property("fontSize", &Label::FontSize, &Label::SetFontSize)
        .Saved()
        .Property("alignment", &Label::Alignment, &Label::SetAlignment)
        .Saved()
        .Property("wraps", &Label::Wraps, &Label::SetWraps)
        .Saved();
}

void Label::SetText(std::string value)
{
    if (value == text)
        return;
    text = std::move(value);
    // Empty `lines` make `Lines` break the text again.
    lines.clear();
    MarkChanged();
}

void Label::SetFontSize(int value)
{
    fontSize = std::clamp(value, 1, 1000);
    lines.clear();
    MarkChanged();
}

void Label::SetAlignment(TextAlignment value)
{
    alignment = value;
    // Alignment only shifts whole lines, so the breaks stay.
    MarkChanged();
}

void Label::SetWraps(bool value)
{
    wraps = value;
    MarkChanged();
}

std::vector<Letter> Label::Letters() const
{
    std::vector<Letter> letters;
    AppendLetters(letters, text, {fontSize});
    return letters;
}

const std::vector<TextLine>& Label::Lines()
{
    const float widest = wraps ? Size().x : Unbounded;
    // The exchange stands first so that `brokenAt` is updated in either case. Unwrapped text
    // compares infinity with itself, which is equal, so a resize does not break it anew.
    if (std::exchange(brokenAt, widest) != widest || lines.empty())
        lines = BreakLines(Letters(), widest, fontSize);
    return lines;
}

bool Label::IsOutdated() const
{
    return UiRoot::PixelSizeAdjustment() != shownUnitsPerPixel;
}

bool Label::Place(std::vector<Quad>& quads)
{
    const Rect area = Area();
    // The share of the free width that goes before a line: 60 wide in an area of 100, it starts at
    // 0, 20 or 40.
    const float slackBefore = alignment == TextAlignment::Left ? 0 : alignment == TextAlignment::Right ? 1 : 0.5f;
    // The block is centred in height: two lines of 20 have their tops 20 above the centre and at
    // it.
    for (float top = area.Center().y + TextHeight() / 2; const TextLine& line : Lines())
    {
        if (!PlaceLine(line, {area.x + (area.width - line.width) * slackBefore, top}, shownUnitsPerPixel, quads))
            return false;
        top -= line.Height();
    }
    return true;
}

Widget::Look Label::Fill(std::vector<Quad>& quads)
{
    // Set before `Place`, which scales by it.
    shownUnitsPerPixel = UiRoot::PixelSizeAdjustment();
    if (!Place(quads))
    {
        // A label is drawn from one page. What does not fit an empty one is left out.
        State<Font>().TurnPage();
        // Quads from the first try point into the old page.
        quads.clear();
        Place(quads);
    }
    return {State<Font>().Page()};
}

std::optional<Vector2> Label::NaturalSize()
{
    Vector2 size;
    for (const TextLine& line : BreakLines(Letters(), Unbounded, fontSize))
        size = {std::max(size.x, line.width), size.y + line.Height()};
    return glm::ceil(size);
}
