#pragma once

#include "platform/ui/text_layout.h"

#include <functional>
#include <map>

/// A text with marks that grows by paragraphs; each begins on a new line, and its marks end with it. A paragraph is
/// measured once, when the buffer is next shown, so showing a part costs the same however long the text is.
class TextBuffer
{
public:
    void Append(std::string_view paragraph);
    void Clear() { *this = {}; }
    const std::string& Text() const { return text; }
    std::size_t ParagraphCount() const { return starts.size() - 1; }

    /// A paragraph's distance from the top, as of the `LayOut` that measured it.
    float TopOf(std::size_t paragraph) const { return tops.at(paragraph); }

    /// Breaks what is new to that width, or everything when width or font size have changed. Answers the height.
    float LayOut(float width, const TextStyle& style);

    /// Visits the lines that lie between two distances from the top, as of the last `LayOut`.
    void VisitLines(float from, float to, const std::function<void(const TextLine& line, float top)>& visit);

private:
    std::vector<TextLine> LinesOf(std::size_t paragraph) const;

    std::string text;
    std::vector<std::size_t> starts{0}; ///< Of each paragraph in the text, and of the one to come.

    float width = 0;
    TextStyle style;
    std::vector<float> tops{0}; ///< Of each measured paragraph, and of the one after them.
    std::map<std::size_t, std::vector<TextLine>> lastVisited;
};
