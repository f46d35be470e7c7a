#pragma once

#include "platform/ui/label.h"

/// The text element of the retained kit: a label that shows the marks of text_marks.h as formatting. With a `Button`
/// on an image behind it, it is the kit's button.
class GuiText final : public Label
{
public:
    static void Describe(Registry& types);

private:
    std::vector<Letter> Letters() const override;
};

/// Stacks the texts of its object's children, in their order, downward and to the right from the object's position.
/// Each gets the column's width and the height of its text.
class GuiTextColumn final : public Component
{
public:
    static void Describe(Registry& types);

    int width = 100;

private:
    void OnLateFrame() override;
};
