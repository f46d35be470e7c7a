/*
 * Turns a rectangle of a texture into one quad, or into up to nine when it is sliced. The derived
 * widgets answer `CurrentPicture` with a look, a rectangle in pixels and a border; `Fill` keeps
 * that answer in `shown` and makes the quads from it. `IsOutdated` compares a new answer with
 * `shown`, so `shown` must stay what the quads were last made from.
 */
#include "platform/ui/picture_widgets.h"

#include "platform/reflect/registry.h"

namespace
{
/// The four lines that cut a length into its two borders and its middle. Borders that do not fit shrink together.
std::array<float, 4> Cuts(float start, float length, float before, float after)
{
    // Borders of 20 and 40 in a length of 30 give 0.5, so from 0 the cuts are 0, 10, 10 and 30:
    // the middle is empty and the borders keep their ratio. Zero length with zero borders does not
    // divide.
    const float shrink = before + after > length ? length / (before + after) : 1;
    return {start, start + before * shrink, start + length - after * shrink, start + length};
}
} // namespace

void PictureWidget::Describe(Registry& types)
{
    types.Enum<PictureType>("PictureType", {{"Simple", PictureType::Simple}, {"Sliced", PictureType::Sliced}});
    types.Class<PictureWidget, Widget>("PictureWidget")
        .Property("pictureType", &PictureWidget::Type, &PictureWidget::SetType)
        .Saved();
}

Widget::Look PictureWidget::Fill(std::vector<Quad>& quads)
{
    // Stored even without a texture, so that `IsOutdated` notices when one appears.
    shown = CurrentPicture();
    if (!shown.look.texture)
        return {};

    const Rect area = Area(), rect = shown.rect;
    const auto add = [&](Rect place, Rect pixels) {
        const Vector2 corner = pixels.Min() / shown.textureSize, size = pixels.Size() / shown.textureSize;
        // Drops empty pieces, such as the middle between shrunken borders or the strip of a zero
        // border.
        if (place.width > 0 && place.height > 0)
            quads.push_back({place, {corner.x, corner.y, size.x, size.y}});
    };

    if (shown.type != PictureType::Sliced)
    {
        add(area, rect);
        return shown.look;
    }

    const Vector4 border = shown.border;
    // The same border counts as UI units in the area and as pixels in the texture. With borders of
    // 10, an area 100 wide is cut at 0, 10, 90 and 100 and a picture 30 wide at 0, 10, 20 and 30,
    // so the middle 10 pixels stretch over 80 units.
    const auto x = Cuts(area.x, area.width, border.x, border.z), u = Cuts(rect.x, rect.width, border.x, border.z);
    const auto y = Cuts(area.y, area.height, border.y, border.w), v = Cuts(rect.y, rect.height, border.y, border.w);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            add({x[column], y[row], x[column + 1] - x[column], y[row + 1] - y[row]},
                {u[column], v[row], u[column + 1] - u[column], v[row + 1] - v[row]});
    return shown.look;
}

std::optional<Vector2> PictureWidget::NaturalSize()
{
    // Asked anew, since `shown` is only as recent as the last `Fill`.
    const Picture picture = CurrentPicture();
    return picture.look.texture ? std::optional(glm::abs(picture.rect.Size())) : std::nullopt;
}

void PictureWidget::OnDestroy()
{
    Widget::OnDestroy();
    // Lets go of the texture and material that the last look still refers to.
    shown = {};
}

void SpriteWidget::Describe(Registry& types)
{
    types.Class<SpriteWidget, PictureWidget>("SpriteWidget")
        .Property("atlas", &SpriteWidget::GetAtlas, &SpriteWidget::SetAtlas)
        .Saved()
        .Property("spriteName", &SpriteWidget::SpriteName, &SpriteWidget::SetSpriteName)
        .Saved()
        .Internal("heldAtlas", &SpriteWidget::atlas);
}

PictureWidget::Picture SpriteWidget::CurrentPicture() const
{
    // A sprite that was found implies an atlas, so `atlas` needs no check of its own below.
    const AtlasSprite* sprite = GetAtlasSprite();
    if (!sprite || !atlas->GetTexture())
        return {};
    return {{atlas->GetTexture()}, atlas->GetTexture()->Size(), sprite->rect, sprite->border, Type()};
}

void TextureWidget::Describe(Registry& types)
{
    types.Class<TextureWidget, PictureWidget>("TextureWidget")
        .Property("mainTexture", &TextureWidget::OwnTexture, &TextureWidget::SetMainTexture)
        .Saved()
        .Property("material", &TextureWidget::GetMaterial, &TextureWidget::SetMaterial)
        .Saved()
        .Property("uvRect", &TextureWidget::UvRect, &TextureWidget::SetUvRect)
        .Saved()
        .Property("border", &TextureWidget::Border, &TextureWidget::SetBorder)
        .Saved()
        .Internal("heldTexture", &TextureWidget::mainTexture)
        .Internal("heldMaterial", &TextureWidget::material);
}

Ref<Texture> TextureWidget::MainTexture() const
{
    // With neither a texture nor a material, this yields the null `mainTexture`.
    return mainTexture || !material ? mainTexture : material->MainTexture();
}

PictureWidget::Picture TextureWidget::CurrentPicture() const
{
    const Ref<Texture> texture = MainTexture();
    if (!texture)
        return {};

    // `Fill` and the border work in pixels, so the fractions are scaled up: a `uvRect` of {0.5, 0,
    // 0.5, 1} on a 256 by 128 texture becomes {128, 0, 128, 128}.
    const Vector2 corner = uvRect.Min() * texture->Size(), size = uvRect.Size() * texture->Size();
    return {{texture, material}, texture->Size(), {corner.x, corner.y, size.x, size.y}, border, Type()};
}
