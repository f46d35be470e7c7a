/*
 * Holds a texture with its named sprites and reports each change to the shared `PictureChanges`.
 * The setters, the description and the destruction all end in `NoteChange`, so a new way to change
 * an atlas must call it too.
 */
#include "platform/ui/atlas.h"

#include "platform/reflect/registry.h"
#include "platform/scene/scene_object.h"

void Atlas::Describe(Registry& types)
{
    types.Struct<AtlasSprite>("AtlasSprite", Scripts::Hidden)
        .Field("rect", &AtlasSprite::rect)
        .Field("border", &AtlasSprite::border);
    types.Class<Atlas, Component>("Atlas")
        .Property("texture", &Atlas::GetTexture, &Atlas::SetTexture)
        .Saved()
        .Field("sprites", &Atlas::sprites)
        .OnChange(&Atlas::NoteChange)
        .Internal("heldTexture", &Atlas::texture);
}

void Atlas::SetTexture(const Ref<Texture>& value)
{
    texture = value;
    NoteChange();
}

void Atlas::SetSprites(OrderedMap<AtlasSprite> value)
{
    sprites = std::move(value);
    NoteChange();
}

void Atlas::SetSprite(const std::string& name, AtlasSprite sprite)
{
    // Replaces the sprite of that name or adds a new one.
    sprites[name] = sprite;
    NoteChange();
}

Ref<Atlas> Atlas::Of(const Ref<EngineObject>& object)
{
    const Ref<SceneObject> holder = object.As<SceneObject>();
    // For a scene object only its component counts; anything else must be an atlas itself, or the
    // answer is null.
    return holder ? holder->GetComponent<Atlas>() : object.As<Atlas>();
}

void Atlas::NoteChange()
{
    State<PictureChanges>().Note();
}

void Atlas::OnDestroy()
{
    NoteChange();
}
