#include "platform/ui/atlas.h"

#include "platform/reflect/registry.h"
#include "platform/scene/scene_object.h"

void Atlas::Describe(Registry& types)
{
    types.Struct<AtlasSprite>("AtlasSprite", Scripts::Hidden)
        .Field("rect", &AtlasSprite::rect)
        .Field("border", &AtlasSprite::border);
    types.Class<Atlas, Component>("Atlas").Field("texture", &Atlas::texture).Field("sprites", &Atlas::sprites);
}

Ref<Atlas> Atlas::Of(const Ref<EngineObject>& object)
{
    const Ref<SceneObject> holder = object.As<SceneObject>();
    return holder ? holder->GetComponent<Atlas>() : object.As<Atlas>();
}
