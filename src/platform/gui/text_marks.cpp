/*
 * Turns marked text into styled letters in two steps. `PairedMarks` finds the marks that are
 * understood and have a partner; `MarkedLetters` then copies the text between them, styled by the
 * tops of three stacks. Since each kind has its own stack, different kinds may overlap: bold can
 * end while a size that began inside it goes on.
 */
#include "platform/gui/text_marks.h"

#include "platform/base/text.h"
#include "platform/ui/font.h"

#include <algorithm>
#include <charconv>

namespace
{
// Counts the closing bracket, so 23 characters fit between the two. It also keeps a stray opening
// bracket from being searched to the end of a long text.
constexpr std::size_t LongestMark = 24;

constexpr std::pair<std::string_view, Color> NamedColors[] = {
    {"black", {0, 0, 0}}, {"blue", {0, 0, 1}},    {"cyan", {0, 1, 1}},          {"green", {0, 0.5f, 0}},
    {"lime", {0, 1, 0}},  {"magenta", {1, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f}}, {"orange", {1, 0.65f, 0}},
    {"red", {1, 0, 0}},   {"white", {1, 1, 1}},   {"yellow", {1, 1, 0}},
};

// The values index the arrays of stacks, so `KindCount` has to stay last.
enum Kind
{
    Bold,
    Size,
    Tint,
    KindCount,
};

struct Mark
{
    Kind kind;
    std::optional<TextStyle> opens; ///< Only the member of its kind counts. Nothing for a closing mark.
    std::size_t begin = 0, end = 0; ///< In the text.
    bool paired = false;
};

/// A name, "#rrggbb" or "#rrggbbaa".
std::optional<Color> ReadColor(std::string_view text)
{
    for (const auto& [name, color] : NamedColors)
        if (text == name)
            return color;

    std::uint32_t rgba = 0;
    const char* const end = text.data() + text.size();
    // The length is tested before the first character is read, which an empty text does not have.
    // The number must reach the very end, so a single wrong digit refuses the colour.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#' ||
        std::from_chars(text.data() + 1, end, rgba, 16).ptr != end)
        return std::nullopt;

    // Six digits become opaque: ff0000 turns into ff0000ff, whose channels are 1, 0, 0 and 1.
    if (text.size() == 7)
        rgba = rgba << 8 | 0xFF;
    const auto channel = [&](int shift) { return static_cast<float>(rgba >> shift & 0xFF) / 255; };
    return Color{channel(24), channel(16), channel(8), channel(0)};
}

/// Of what stands between the angle brackets.
std::optional<Mark> ReadMark(std::string_view text)
{
    for (const auto& [closing, kind] : {std::pair{"/b", Bold}, {"/size", Size}, {"/color", Tint}})
        if (text == closing)
            return Mark{kind};

    // Without an equals sign, `npos + 1` wraps to 0 and the value is the whole text; the prefix
    // tests below then refuse it.
    const std::string_view value = text.substr(text.find('=') + 1);
    if (text == "b")
        return Mark{Bold, TextStyle{.bold = true}};
    if (const std::optional<int> size = TryParseInt(value); size && text.starts_with("size="))
        return Mark{Size, TextStyle{.size = std::clamp(*size, 1, Font::LargestSize)}};
    if (const std::optional<Color> color = ReadColor(value); color && text.starts_with("color="))
        return Mark{Tint, TextStyle{.color = *color}};
    return std::nullopt;
}

std::vector<Mark> PairedMarks(std::string_view text)
{
    std::vector<Mark> marks;
    std::vector<std::size_t> unclosed[KindCount];
    // Continues just behind each opening bracket, not behind the mark, so a real mark is found
    // even right after a stray bracket.
    for (std::size_t at = text.find('<'); at != text.npos; at = text.find('<', at + 1))
    {
        const std::size_t length = text.substr(at + 1, LongestMark).find('>');
        std::optional<Mark> mark = length == text.npos ? std::nullopt : ReadMark(text.substr(at + 1, length));
        if (!mark)
            continue;

        mark->begin = at;
        // The 2 stands for both brackets: a one-letter mark at 5 ends at 8.
        mark->end = at + length + 2;
        // A closing mark takes the latest unclosed opening of its kind. Positions are kept, not
        // pointers, because `marks` moves its elements as it grows.
        if (std::vector<std::size_t>& waiting = unclosed[mark->kind]; mark->opens)
            waiting.push_back(marks.size());
        else if (!waiting.empty())
        {
            mark->paired = marks[waiting.back()].paired = true;
            waiting.pop_back();
        }
        marks.push_back(*mark);
    }
    // What is dropped here stays in the text as ordinary letters. Each closing mark left has its
    // opening before it, so `MarkedLetters` never pops a stack's plain bottom entry.
    std::erase_if(marks, [](const Mark& mark) { return !mark.paired; });
    return marks;
}
} // namespace

std::vector<Letter> MarkedLetters(std::string_view text, const TextStyle& plain)
{
    std::vector<Letter> letters;
    std::vector<TextStyle> open[KindCount] = {{plain}, {plain}, {plain}};
    std::size_t done = 0;
    for (const Mark& mark : PairedMarks(text))
    {
        AppendLetters(letters, text.substr(done, mark.begin - done),
                      {open[Size].back().size, open[Tint].back().color, open[Bold].back().bold});
        done = mark.end;
        if (mark.opens)
            open[mark.kind].push_back(*mark.opens);
        else
            open[mark.kind].pop_back();
    }
    // Every pair is closed by now, so the rest is plain.
    AppendLetters(letters, text.substr(done), plain);
    return letters;
}
