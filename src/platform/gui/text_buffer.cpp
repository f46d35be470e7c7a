/*
 * Stores paragraphs end to end in one string and remembers where each starts and, once measured,
 * how far down it lies. `LayOut` measures those that have no top yet and must run before
 * `VisitLines` or `TopOf` can reach them.
 */
#include "platform/gui/text_buffer.h"

#include "platform/gui/text_marks.h"

#include <algorithm>

void TextBuffer::Append(std::string_view paragraph)
{
    text += paragraph;
    starts.push_back(text.size());
}

std::vector<TextLine> TextBuffer::LinesOf(std::size_t paragraph) const
{
    const std::string_view part(&text[starts[paragraph]], starts[paragraph + 1] - starts[paragraph]);
    std::vector<TextLine> lines = BreakLines(MarkedLetters(part, style), width, style.size);
    if (lines.back().letters.empty()) // After a closing newline, that is where the next paragraph begins.
        lines.pop_back();
    return lines;
}

float TextBuffer::LayOut(float newWidth, const TextStyle& newStyle)
{
    if (newWidth != width || newStyle.size != style.size)
    {
        tops = {0};
        lastVisited.clear();
    }
    width = newWidth;
    style = newStyle;

    // Each round measures the first paragraph without a known end: with 3 starts and 1 top, these
    // are 0 and 1. It relies on the width and style assigned above.
    while (tops.size() < starts.size())
        tops.push_back(tops.back() + std::ceil(HeightOf(LinesOf(tops.size() - 1))));
    return tops.back();
}

void TextBuffer::VisitLines(float from, float to, const std::function<void(const TextLine&, float)>& visit)
{
    // Only paragraphs visited this time go back into the cache, so it does not grow with the text.
    auto known = std::exchange(lastVisited, {});
    // The last paragraph that starts at or above `from`: with tops 0, 40 and 90, 50 gives 1.
    // Skipping the first top makes a negative `from` give 0.
    const auto first = std::upper_bound(tops.begin() + 1, tops.end(), from) - tops.begin() - 1;
    for (auto paragraph = static_cast<std::size_t>(first); paragraph + 1 < tops.size() && tops[paragraph] < to;
         ++paragraph)
    {
        std::vector<TextLine>& lines = lastVisited[paragraph];
        lines = known.contains(paragraph) ? std::move(known[paragraph]) : LinesOf(paragraph);
        for (float top = tops[paragraph]; const TextLine& line : lines)
        {
            if (top < to && top + line.Height() > from)
                visit(line, top);
            top += line.Height();
        }
    }
}
