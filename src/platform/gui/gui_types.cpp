/*
 * Describes the kit's images, text and text column to the registry in one call.
 */
#include "platform/gui/gui_types.h"

#include "platform/gui/gui_images.h"
#include "platform/gui/gui_text.h"

void DescribeGuiTypes(Registry& types)
{
    GuiImage::Describe(types);
    GuiRawImage::Describe(types);
    GuiText::Describe(types);
    GuiTextColumn::Describe(types);
}
