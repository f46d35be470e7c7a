/*
 * Draws one texture whole and through a sprite, and checks that both widgets go dark when it is
 * destroyed.
 */
#include "platform/gui/gui_images.h"

#include "support/ui_test.h"

namespace
{
using GuiImages = UiTest;

TEST_F(GuiImages, ShowTheirSpriteOrTextureUntilItIsDestroyed)
{
    const Ref<Texture2D> picture = New<Texture2D>(QuartersImage(16));
    AddWidget<GuiRawImage>(*root)->SetTexture(picture);
    const Ref<GuiImage> image = AddWidget<GuiImage>(*root);
    image->SetSprite(New<Sprite>(*picture, Rect{8, 0, 8, 8}));
    image->GetTransform().SetLocalPosition({200, 0, 0});

    EXPECT_THAT(ColorAt({-25, 25}), IsColor(Blue));
    EXPECT_THAT(ColorAt({175, 25}), IsColor(Green));

    // Only the texture is destroyed. The sprite still exists but has nothing left to draw.
    DestroyImmediate(picture);
    EXPECT_THAT(ColorAt({-25, 25}), IsColor(Color::Black));
    EXPECT_THAT(ColorAt({175, 25}), IsColor(Color::Black));
}
} // namespace
