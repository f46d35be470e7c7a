/*
 * Looks up the named rectangles of a picture and cuts sprites from its texture by them. Sprites
 * are remembered in two places: each `SpriteInfo` keeps the last one it cut, and
 * `DynamicAssetData` keeps one per name in `mSpriteDict`. `GetSprite` asks the dictionary first
 * and turns to `SpriteInfo::CreateSprite` when the entry is empty or belongs to another texture.
 */
#include "packs/textures/dynamic_asset_data.h"

#include "platform/reflect/registry.h"

#include <algorithm>

namespace
{
// Compares which texture object it is, not the pixels: the same picture decoded anew counts as
// another texture. A null sprite gives false.
bool IsCutFrom(const Ref<Sprite>& sprite, const Ref<Texture2D>& texture)
{
    return sprite && sprite->GetTexture() == texture;
}
} // namespace

void SpriteInfo::Describe(Registry& types)
{
    types.Class<SpriteInfo>("SpriteInfo")
        .Constructor<>()
        .Field("name", &SpriteInfo::name)
        .Field("rect", &SpriteInfo::rect)
        .Field("border", &SpriteInfo::border)
        .Field("pivot", &SpriteInfo::pivot)
        .Field("textureGUID", &SpriteInfo::textureGUID)
        .Field("originalName", &SpriteInfo::originalName)
        .NotSaved()
        .Field("alignment", &SpriteInfo::alignment)
        .NotSaved()
        .Field("sprite", &SpriteInfo::sprite)
        .NotSaved()
        .Field("texture", &SpriteInfo::texture)
        .NotSaved()
        .Field("isDirty", &SpriteInfo::isDirty)
        .NotSaved()
        .Method("CreateSprite", &SpriteInfo::CreateSprite);
}

Ref<Sprite> SpriteInfo::CreateSprite(const Ref<Texture2D>& from, bool forceReload)
{
    // A null texture leaves the last sprite and the dirty mark untouched.
    if (!from)
        return nullptr;
    if (IsCutFrom(sprite, from) && !isDirty && !forceReload)
        return sprite;

    isDirty = false;
    // A zero in either side replaces both. With a 100 by 100 texture, a rectangle at (10, 10) of 0
    // by 50 asks for 100 by 100 and is clipped to 90 by 90.
    const Vector2 wanted = rect.width == 0 || rect.height == 0 ? from->Size() : rect.Size();
    const Vector2 min = glm::clamp(rect.Min(), Vector2(0), from->Size());
    // The far corner is clamped between `min` and the texture's size, so the result is not
    // negative. In a 100 by 100 texture, a 40 by 20 rectangle at (80, 90) ends at (120, 110), is
    // cut back to (100, 100) and yields 20 by 10.
    const Vector2 size = glm::clamp(rect.Min() + wanted, min, from->Size()) - min;
    sprite = New<Sprite>(*from, Rect{min.x, min.y, size.x, size.y}, pivot, 100.0f, border);
    sprite->SetName(name);
    texture = from;
    return sprite;
}

void DynamicAssetData::Describe(Registry& types)
{
    using Self = DynamicAssetData;
    types.Class<Self, Asset>("DynamicAssetData")
        .Constructor<>()
        .Field("path", &Self::path)
        .Field("sprites", &Self::sprites)
        .Internal("mSpriteDict", &Self::mSpriteDict)
        .Property("Count", &Self::Count)
        .Method("Contains", &Self::Contains)
        .Method("RectAt", &Self::RectAt)
        .Method("GetListOfSprites", &Self::GetListOfSprites)
        .Method("GetSprite", Overload<std::string_view, const Ref<Texture2D>&>(&Self::GetSprite))
        .Method("GetSprite", Overload<const Ref<SpriteInfo>&, const Ref<Texture2D>&>(&Self::GetSprite))
        .Method("Add", &Self::Add)
        .Method("Remove", Overload<const Ref<SpriteInfo>&>(&Self::Remove))
        .Method("Remove", Overload<std::vector<Ref<SpriteInfo>>>(&Self::Remove));
}

Ref<SpriteInfo> DynamicAssetData::Find(std::string_view name) const
{
    // The first entry of that name wins, and null entries are passed over.
    const auto found = std::ranges::find_if(sprites, [&](const auto& info) { return info && info->name == name; });
    return found == sprites.end() ? nullptr : *found;
}

Ref<SpriteInfo> DynamicAssetData::RectAt(int index) const
{
    return index >= 0 && index < Count() ? sprites[index] : nullptr;
}

std::vector<Ref<SpriteInfo>> DynamicAssetData::GetListOfSprites(std::string_view match) const
{
    // Without a search text the list is returned as it is, null and unnamed entries included; a
    // search leaves those out.
    if (match.empty())
        return sprites;

    const std::vector<std::string> words = Split(ToLower(match), " ");
    std::vector<Ref<SpriteInfo>> found;
    for (const Ref<SpriteInfo>& info : sprites)
    {
        const std::string name = info ? ToLower(info->name) : "";
        // The words may occur in any order and inside longer words: "leaf red" finds
        // "Red_Leaf_01".
        if (!name.empty() && std::ranges::all_of(words, [&](const auto& word) { return ::Contains(name, word); }))
            found.push_back(info);
    }
    return found;
}

Ref<Sprite> DynamicAssetData::GetSprite(std::string_view spriteName, const Ref<Texture2D>& texture)
{
    return GetSprite(Find(spriteName), texture);
}

Ref<Sprite> DynamicAssetData::GetSprite(const Ref<SpriteInfo>& spriteInfo, const Ref<Texture2D>& texture)
{
    if (!spriteInfo)
        return nullptr;

    // The lookup adds an empty entry for a new name. Without a texture a cached sprite is returned
    // whatever it was cut from; if there is none, the entry stays null and the next call tries
    // again.
    Ref<Sprite>& cached = mSpriteDict[spriteInfo->name];
    if (!cached || (texture && !IsCutFrom(cached, texture)))
        cached = spriteInfo->CreateSprite(texture, false);
    return cached;
}

void DynamicAssetData::Add(const std::string& name, Rect rect, const std::string& guid)
{
    // An existing entry is changed in place, so it keeps its position, border and pivot.
    const Ref<SpriteInfo> info = Contains(name) ? Find(name) : sprites.emplace_back(New<SpriteInfo>());
    info->name = name;
    info->rect = rect;
    info->textureGUID = guid;
}

void DynamicAssetData::Remove(const Ref<SpriteInfo>& sprite)
{
    // Removes the first entry that is this very object; one that is not in the list is ignored.
    if (const auto found = std::find(sprites.begin(), sprites.end(), sprite); found != sprites.end())
        sprites.erase(found);
}

// The list is taken by value, so `sprites` itself can be passed: erasing from it does not disturb
// the loop over the copy.
void DynamicAssetData::Remove(std::vector<Ref<SpriteInfo>> list)
{
    for (const Ref<SpriteInfo>& sprite : list)
        Remove(sprite);
}
