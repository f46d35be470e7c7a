#include "platform/ui/label.h"

#include "platform/reflect/registry.h"
#include "platform/ui/font.h"
#include "platform/ui/ui_root.h"

#include <algorithm>

namespace
{
constexpr float Unbounded = std::numeric_limits<float>::infinity();

float WidthOf(std::u32string_view characters, int size)
{
    float width = 0;
    for (const char32_t character : characters)
        width += State<Font>().Advance(character, size);
    return width;
}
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
    MarkChanged();
}

void Label::SetFontSize(int value)
{
    fontSize = std::clamp(value, 1, 1000);
    MarkChanged();
}

void Label::SetAlignment(TextAlignment value)
{
    alignment = value;
    MarkChanged();
}

void Label::SetWraps(bool value)
{
    wraps = value;
    MarkChanged();
}

int Label::PixelSize() const
{
    return std::clamp(SaturateToInt(std::round(static_cast<float>(fontSize) / UiRoot::PixelSizeAdjustment())), 1,
                      Font::LargestSize);
}

std::vector<Label::Line> Label::BreakLines(float widest) const
{
    std::vector<Line> lines(1);
    for (std::string_view rest = text; !rest.empty();)
    {
        const char32_t character = TakeCodePoint(rest);
        if (character == '\n')
            lines.emplace_back();
        if (character < ' ')
            continue;

        const float advance = State<Font>().Advance(character, fontSize);
        if (Line& line = lines.back(); line.width + advance > widest && !line.characters.empty())
        {
            // A word that has begun moves down as a whole. Chinese has no words to keep together.
            const std::size_t blank =
                character == ' ' || character >= 0x2E80 ? line.characters.npos : line.characters.rfind(' ');
            const std::u32string word = blank == line.characters.npos ? U"" : line.characters.substr(blank + 1);
            line.characters = line.characters.substr(0, blank);
            line.width = WidthOf(line.characters, fontSize);
            lines.push_back({word, WidthOf(word, fontSize)});
            if (character == ' ')
                continue;
        }
        lines.back().characters += character;
        lines.back().width += advance;
    }
    return lines;
}

bool Label::Place(const std::vector<Line>& lines, std::vector<Quad>& quads) const
{
    Font& font = State<Font>();
    const Rect area = Area();
    const float unitsPerPixel = static_cast<float>(fontSize) / static_cast<float>(shownPixelSize);
    const float slackBefore = alignment == TextAlignment::Left ? 0 : alignment == TextAlignment::Right ? 1 : 0.5f;
    const float top = area.Center().y + font.LineHeight(fontSize) * static_cast<float>(lines.size()) / 2;

    for (Vector2 pen(0, top - font.Ascent(fontSize)); const Line& line : lines)
    {
        pen.x = area.x + (area.width - line.width) * slackBefore;
        for (const char32_t character : line.characters)
        {
            const Font::Glyph* glyph = font.Find(character, shownPixelSize);
            if (!glyph)
                return false;

            const Vector2 corner = (glm::round(pen / unitsPerPixel) + glyph->area.Min()) * unitsPerPixel;
            const Vector2 size = glyph->area.Size() * unitsPerPixel;
            if (size.x > 0)
                quads.push_back({{corner.x, corner.y, size.x, size.y}, glyph->uv});
            pen.x += font.Advance(character, fontSize);
        }
        pen.y -= font.LineHeight(fontSize);
    }
    return true;
}

Widget::Look Label::Fill(std::vector<Quad>& quads)
{
    shownPixelSize = PixelSize();
    const std::vector<Line> lines = BreakLines(wraps ? Size().x : Unbounded);
    if (!Place(lines, quads))
    {
        // A label is drawn from one page. What does not fit an empty one is left out.
        State<Font>().TurnPage();
        quads.clear();
        Place(lines, quads);
    }
    return {State<Font>().Page()};
}

std::optional<Vector2> Label::NaturalSize()
{
    Vector2 size;
    for (const Line& line : BreakLines(Unbounded))
        size = {std::max(size.x, line.width), size.y + State<Font>().LineHeight(fontSize)};
    return glm::ceil(size);
}
