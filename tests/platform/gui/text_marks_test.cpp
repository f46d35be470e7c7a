/*
 * Checks how marks in a text become letters with styles, and that unpaired or malformed marks stay
 * visible as text.
 */
#include "platform/gui/text_marks.h"

#include "platform/base/text.h"
#include "support/pixels.h"

namespace
{
std::string Shown(std::string_view marked)
{
    std::string text;
    for (const Letter& letter : MarkedLetters(marked, {10}))
        AppendCodePoint(text, letter.character);
    return text;
}
} // namespace

TEST(TextMarks, NestAndEndAtTheirClosingMarks)
{
    const auto letters = MarkedLetters("<color=red>a<b><size=30><color=#00ff00>中</color>c</size></b></color>d", {10});
    ASSERT_EQ(letters.size(), 4u);

    // Each closing mark restores what held before its opening: c is red again but still 30 and
    // bold, and d has the initial style.
    const TextStyle expected[] = {{10, Red}, {30, Green, true}, {30, Red, true}, {10, Color::White}};
    for (std::size_t i = 0; i < letters.size(); ++i)
    {
        EXPECT_EQ(letters[i].style.size, expected[i].size) << i;
        EXPECT_EQ(letters[i].style.color, expected[i].color) << i;
        EXPECT_EQ(letters[i].style.bold, expected[i].bold) << i;
    }
}

TEST(TextMarks, WhatIsNoPairOfMarksIsShownAsText)
{
    for (const char* text : {"<b>open", "closed</size>", "</b><b>", "a < b > c <", "<>", "<size=big>x</size>",
                             "<color=#12345g>x</color>", "vector<int> {0} %s %n"})
        EXPECT_EQ(Shown(text), text);

    EXPECT_EQ(Shown("<<b>x<size=9></b>"), "<x<size=9>");
    // A byte that is no whole character is shown as U+FFFD, and the marks around it still work.
    EXPECT_EQ(Shown("<b>\xE4</b>"), "\uFFFD");
}
