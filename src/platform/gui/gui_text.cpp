/*
 * Gives labels their formatted letters, and lays out a column of child texts in every late frame.
 * Each child gets its width first, then the height of its text, then its place, which follows from
 * the resulting area.
 */
#include "platform/gui/gui_text.h"

#include "platform/gui/text_marks.h"
#include "platform/reflect/registry.h"

void GuiText::Describe(Registry& types)
{
    types.Class<GuiText, Label>("GuiText");
}

std::vector<Letter> GuiText::Letters() const
{
    return MarkedLetters(Text(), {FontSize()});
}

void GuiTextColumn::Describe(Registry& types)
{
    types.Class<GuiTextColumn, Component>("GuiTextColumn").Field("width", &GuiTextColumn::width);
}

void GuiTextColumn::OnLateFrame()
{
    float top = 0;
    for (const Ref<Transform>& child : GetTransform().Children())
    {
        const Ref<GuiText> text = child->GetComponent<GuiText>();
        if (!text || !text->IsActiveAndEnabled())
            continue;

        // Only what differs is set, since every setter has the panel's mesh filled anew.
        if (text->Width() != width)
            text->SetWidth(width);
        if (const int height = SaturateToInt(std::ceil(text->TextHeight())); text->Height() != height)
            text->SetHeight(height);
        // Puts the area's top-left corner at (0, top). With an area whose left is -50 and whose
        // top is 10, a `top` of -30 gives the position (50, -40).
        if (const Vector3 position(-text->Area().x, top - text->Area().Max().y, 0); child->LocalPosition() != position)
            child->SetLocalPosition(position);
        top -= text->Size().y;
    }
}
