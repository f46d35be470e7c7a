#pragma once

#include "platform/base/maps.h"
#include "platform/render/sprite.h"

/// A named rectangle of a picture, and the sprite that was last cut by it.
struct SpriteInfo final : Object
{
    static void Describe(Registry& types);

    /// The last sprite while that is of `from` and neither dirty nor forced; null without a texture.
    Ref<Sprite> CreateSprite(const Ref<Texture2D>& from, bool forceReload);

    std::string name;
    Rect rect; ///< In pixels. It is clipped to the texture, and without a width or a height has the texture's size.
    Vector4 border; ///< Left, bottom, right, top.
    Vector2 pivot{0.5f};
    std::string textureGUID;

    // Not saved. The first two are for whoever fills the record in; nothing here reads them.
    std::string originalName;
    SpriteAlignment alignment = SpriteAlignment::Center;
    Ref<Sprite> sprite;
    Ref<Texture2D> texture; ///< That `sprite` was cut from.
    bool isDirty = false;
};

/// Describes a picture that a pack holds as the bytes of its file, and the sprites in it.
class DynamicAssetData final : public Asset
{
public:
    static void Describe(Registry& types);

    int Count() const { return static_cast<int>(sprites.size()); }
    bool Contains(std::string_view name) const { return bool(Find(name)); }

    /// Both are null when there is none.
    Ref<SpriteInfo> Find(std::string_view name) const;
    Ref<SpriteInfo> RectAt(int index) const;

    /// Those whose names contain every word of `match`, in whatever case.
    std::vector<Ref<SpriteInfo>> GetListOfSprites(std::string_view match) const;

    /// Cut once for each name and texture.
    Ref<Sprite> GetSprite(std::string_view spriteName, const Ref<Texture2D>& texture);
    Ref<Sprite> GetSprite(const Ref<SpriteInfo>& spriteInfo, const Ref<Texture2D>& texture);

    /// Changes the sprite of that name if there is one.
    void Add(const std::string& name, Rect rect, const std::string& guid);
    void Remove(const Ref<SpriteInfo>& sprite);
    void Remove(std::vector<Ref<SpriteInfo>> list);

    std::string path; ///< Of the ".bytes" asset.
    std::vector<Ref<SpriteInfo>> sprites;

private:
    OrderedMap<Ref<Sprite>> mSpriteDict;
};
