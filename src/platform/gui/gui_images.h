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

    const Ref<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(Ref<Sprite> value) { Reshape(sprite, std::move(value)); }

private:
    Picture CurrentPicture() const override;

    Ref<Sprite> sprite;
};

/// Shows a whole texture; nothing while it has none.
class GuiRawImage final : public PictureWidget
{
public:
    static void Describe(Registry& types);

    Ref<Texture> MainTexture() const override { return texture; }

    const Ref<Texture>& GetTexture() const { return texture; }
    void SetTexture(Ref<Texture> value) { Reshape(texture, std::move(value)); }

private:
    Picture CurrentPicture() const override;

    Ref<Texture> texture;
};
