/*
 * Registers two picture widgets and tells their base class what to draw: a texture, its size, the
 * part to show and, for a sprite, its border and type. Without a texture, both answer an empty
 * picture.
 */
#include "platform/gui/gui_images.h"

#include "platform/reflect/registry.h"

void GuiImage::Describe(Registry& types)
{
    types.Class<GuiImage, PictureWidget>("GuiImage")
        .Property("sprite", &GuiImage::GetSprite, &GuiImage::SetSprite)
        .Saved()
        .Internal("heldSprite", &GuiImage::sprite);
}

PictureWidget::Picture GuiImage::CurrentPicture() const
{
    // Null without a sprite, so the test below also guards every use of `sprite`.
    const Ref<Texture> texture = MainTexture();
    return texture ? Picture{{texture}, texture->Size(), sprite->GetRect(), sprite->Border(), Type()} : Picture();
}

void GuiRawImage::Describe(Registry& types)
{
    types.Class<GuiRawImage, PictureWidget>("GuiRawImage")
        .Property("texture", &GuiRawImage::GetTexture, &GuiRawImage::SetTexture)
        .Saved()
        .Internal("heldTexture", &GuiRawImage::texture);
}

PictureWidget::Picture GuiRawImage::CurrentPicture() const
{
    return texture ? Picture{{texture}, texture->Size(), {0, 0, texture->Size().x, texture->Size().y}} : Picture();
}
