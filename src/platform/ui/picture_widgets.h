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

    PictureType Type() const { return type; }
    void SetType(PictureType value) { Reshape(type, value); }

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

    /// Asked again after every `PictureChanges`, so a change to an atlas, a texture or a material needs no notice.
    virtual Picture CurrentPicture() const = 0;

private:
    Look Fill(std::vector<Quad>& quads) final;
    std::optional<Vector2> NaturalSize() final;
    bool IsOutdated() const final { return CurrentPicture() != shown; }
    void OnDestroy() final;

    PictureType type = PictureType::Simple;
    Picture shown;
};

/// Shows a sprite of an atlas.
class SpriteWidget final : public PictureWidget
{
public:
    static void Describe(Registry& types);

    Ref<Texture> MainTexture() const override { return atlas ? atlas->GetTexture() : nullptr; }

    /// Null when there is no atlas, or it has no sprite of that name.
    const AtlasSprite* GetAtlasSprite() const { return atlas ? atlas->Find(spriteName) : nullptr; }

    const Ref<Atlas>& GetAtlas() const { return atlas; }
    void SetAtlas(Ref<Atlas> value) { Reshape(atlas, std::move(value)); }
    const std::string& SpriteName() const { return spriteName; }
    void SetSpriteName(std::string value) { Reshape(spriteName, std::move(value)); }

private:
    Picture CurrentPicture() const override;

    Ref<Atlas> atlas;
    std::string spriteName;
};

/// Shows a texture of its own.
class TextureWidget final : public PictureWidget
{
public:
    static void Describe(Registry& types);

    /// Its own, or else that of its material.
    Ref<Texture> MainTexture() const override;
    void SetMainTexture(Ref<Texture> value) { Reshape(mainTexture, std::move(value)); }

    /// Null for plain blending.
    const Ref<Material>& GetMaterial() const { return material; }
    void SetMaterial(Ref<Material> value) { Reshape(material, std::move(value)); }

    Rect UvRect() const { return uvRect; }
    void SetUvRect(Rect value) { Reshape(uvRect, value); }

    /// As that of an `AtlasSprite`.
    Vector4 Border() const { return border; }
    void SetBorder(Vector4 value) { Reshape(border, value); }

private:
    Picture CurrentPicture() const override;
    const Ref<Texture>& OwnTexture() const { return mainTexture; }

    Ref<Texture> mainTexture;
    Ref<Material> material;
    Rect uvRect{0, 0, 1, 1};
    Vector4 border;
};
