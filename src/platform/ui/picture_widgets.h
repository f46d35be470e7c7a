#pragma once

#include "platform/ui/atlas.h"
#include "platform/ui/widget.h"

enum class PictureType
{
    Simple,
    Sliced, ///< Its borders keep their thickness; only the middle stretches.
};

/// A widget that shows a rectangle of a texture.
class PictureWidget : public Widget
{
public:
    static void Describe(Registry& types);

    PictureType type = PictureType::Simple;

protected:
    struct Picture
    {
        Look look;
        Vector2 textureSize;
        Rect rect; ///< In the texture's pixels.
        Vector4 border;
        PictureType type = PictureType::Simple;

        bool operator==(const Picture&) const = default;
    };

    PictureWidget() = default;

    /// Asked whenever the widget is drawn, so a change to an atlas, a texture or a material needs no notice.
    virtual Picture CurrentPicture() const = 0;

private:
    Look Fill(std::vector<Quad>& quads) final;
    std::optional<Vector2> NaturalSize() final;
    bool IsOutdated() const final { return CurrentPicture() != shown; }
    void OnDestroy() final;

    Picture shown;
};

/// Shows a sprite of an atlas.
class SpriteWidget final : public PictureWidget
{
public:
    static void Describe(Registry& types);

    Ref<Texture> MainTexture() const override { return atlas ? atlas->texture : nullptr; }

    /// Null when there is no atlas, or it has no sprite of that name.
    const AtlasSprite* GetAtlasSprite() const { return atlas ? atlas->Find(spriteName) : nullptr; }

    Ref<Atlas> atlas;
    std::string spriteName;

private:
    Picture CurrentPicture() const override;
};

/// Shows a texture of its own.
class TextureWidget final : public PictureWidget
{
public:
    static void Describe(Registry& types);

    /// Its own, or else that of its material.
    Ref<Texture> MainTexture() const override;
    void SetMainTexture(const Ref<Texture>& value) { mainTexture = value; }

    Ref<Material> material; ///< Null for plain blending.
    Rect uvRect{0, 0, 1, 1};
    Vector4 border; ///< As that of an `AtlasSprite`.

private:
    Picture CurrentPicture() const override;

    Ref<Texture> mainTexture;
};
