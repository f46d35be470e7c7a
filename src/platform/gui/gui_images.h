#pragma once

#include "platform/render/sprite.h"
#include "platform/ui/picture_widgets.h"

// The elements of the retained kit are widgets: they lie below a `UiRoot`, and have a widget's size, depth and colour.

/// Shows a `Sprite`; nothing while it has none.
class GuiImage final : public PictureWidget
{
public:
    static void Describe(Registry& types);

    Ref<Texture> MainTexture() const override { return sprite ? sprite->GetTexture() : nullptr; }

    Ref<Sprite> sprite;

private:
    Picture CurrentPicture() const override;
};

/// Shows a whole texture; nothing while it has none.
class GuiRawImage final : public PictureWidget
{
public:
    static void Describe(Registry& types);

    Ref<Texture> MainTexture() const override { return texture; }

    Ref<Texture> texture;

private:
    Picture CurrentPicture() const override;
};
