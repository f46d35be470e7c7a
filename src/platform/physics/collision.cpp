/*
 * Registers the collision record, with its stored fields and two properties derived from them.
 */
#include "platform/physics/collision.h"

#include "platform/reflect/registry.h"
#include "platform/scene/scene_object.h"

void Collision::Describe(Registry& types)
{
    // The last two properties are looked up through `collider` at each read, so they describe the
    // other side's object, not the one that receives the message.
    types.Class<Collision>("Collision")
        .Field("collider", &Collision::collider)
        .Field("body", &Collision::body)
        .Field("point", &Collision::point)
        .Field("normal", &Collision::normal)
        .Field("relativeVelocity", &Collision::relativeVelocity)
        .Property("sceneObject", [](Collision& collision) -> SceneObject& { return collision.collider->Owner(); })
        .Property("transform", [](Collision& collision) -> Transform& { return collision.collider->GetTransform(); });
}
