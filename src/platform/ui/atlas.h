#pragma once

#include "platform/base/maps.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"

struct AtlasSprite
{
    Rect rect;      ///< In pixels from the texture's bottom-left corner.
    Vector4 border; ///< Left, bottom, right and top: what a sliced widget does not stretch.
};

/// Named parts of one texture. An atlas is kept as the component of a template, which is used without instantiating it:
///
///     {"components": [{"type": "Atlas", "texture": "Assets/Ui.png", "sprites": {"coin": {"rect": [0, 0, 64, 64]}}}]}
class Atlas final : public Component
{
public:
    static void Describe(Registry& types);

    /// `object` itself, or the atlas that it carries; null when it is or has none.
    static Ref<Atlas> Of(const Ref<EngineObject>& object);

    /// Null when there is none of that name.
    const AtlasSprite* Find(std::string_view sprite) const { return sprites.Find(sprite); }

    // Widgets keep what they show of it, so every change goes through a setter, or through the description, which
    // tells `NoteChange`.
    const Ref<Texture>& GetTexture() const { return texture; }
    void SetTexture(const Ref<Texture>& value);
    void SetSprites(OrderedMap<AtlasSprite> value);
    void SetSprite(const std::string& name, AtlasSprite sprite);

private:
    void NoteChange();
    void OnDestroy() override;

    Ref<Texture> texture;
    OrderedMap<AtlasSprite> sprites;
};
