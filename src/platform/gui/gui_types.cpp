#include "platform/gui/gui_types.h"

#include "platform/gui/gui_images.h"

void DescribeGuiTypes(Registry& types)
{
    GuiImage::Describe(types);
    GuiRawImage::Describe(types);
}
