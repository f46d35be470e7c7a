/*
 * Cuts a scene object in two along a stroke. `Cut` takes the visible shape once as a mesh, makes
 * or picks the two objects that will carry the sides, and only then has `KeepLeftSide` trim each
 * of them, the second with the line reversed. Sprites end up drawn by mesh renderers, since a
 * piece is an arbitrary mesh. 2D colliders are clipped by their own outlines, while 3D colliders
 * take the visible piece as their shape.
 */
#include "platform/cutting/cutting.h"

#include "platform/cutting/cut_line.h"
#include "platform/physics/colliders.h"
#include "platform/physics/colliders_2d.h"
#include "platform/physics/rigid_bodies.h"
#include "platform/reflect/references.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/world.h"

namespace
{
/// The sprite as it is shown: flipped and tinted.
Ref<Mesh> MeshOf(const SpriteRenderer& renderer)
{
    // A copy, because the sprite's own mesh must stay as it is for others that show it.
    std::vector<Vertex> vertices = renderer.sprite->GetMesh()->Vertices();
    for (Vertex& vertex : vertices)
    {
        vertex.position *= Vector3(renderer.flipX ? -1 : 1, renderer.flipY ? -1 : 1, 1);
        vertex.color = renderer.color;
    }
    const Ref<Mesh> mesh = New<Mesh>();
    mesh->Set(vertices, renderer.sprite->GetMesh()->Triangles());
    return mesh;
}

/// Null for an object that shows nothing.
Ref<Mesh> ShapeOf(const SceneObject& object)
{
    // A sprite renderer settles the matter: without a sprite or texture the object counts as
    // showing nothing, even if it has a mesh filter too.
    if (const Ref<SpriteRenderer> renderer = object.GetComponent<SpriteRenderer>())
        return renderer->sprite && renderer->sprite->GetTexture() ? MeshOf(*renderer) : nullptr;

    const Ref<MeshFilter> filter = object.GetComponent<MeshFilter>();
    return filter && object.GetComponent<MeshRenderer>() ? filter->sharedMesh : nullptr;
}

// The sprite must be set. Flip and tint are not carried over, as `MeshOf` has already worked them
// into the vertices.
void ReplaceByMeshRenderer(SpriteRenderer& spriteRenderer)
{
    const Ref<MeshRenderer> renderer = spriteRenderer.Owner().GetOrAddComponent<MeshRenderer>();
    if (const Ref<Material> shared = spriteRenderer.SharedMaterial())
    {
        // The texture is set on a copy, or everything else drawn with the shared material would
        // change too.
        const Ref<Material> material = shared->Copy();
        material->SetMainTexture(spriteRenderer.sprite->GetTexture());
        renderer->SetSharedMaterial(material);
    }
    renderer->sortingOrder = spriteRenderer.sortingOrder;
    renderer->SetEnabled(spriteRenderer.Enabled());
    // Comes last, since the lines above still read from the renderer.
    DestroyImmediate(spriteRenderer);
}

/// The collider itself when it is a `T` already.
template <class T>
Ref<T> ReplaceBy(PhysicsCollider& collider)
{
    // Only the trigger flag and the enabled state pass to a replacement, and `collider` is gone
    // afterwards. Callers must have read its shape before and go on with the returned one.
    if (T* same = dynamic_cast<T*>(&collider))
        return same;

    const Ref<T> replacement = collider.Owner().AddComponent<T>();
    replacement->isTrigger = collider.isTrigger;
    replacement->SetEnabled(collider.Enabled());
    DestroyImmediate(collider);
    return replacement;
}

void Trim(Collider2D& collider, const CutLine& line)
{
    std::vector<Vertex> outline;
    // The identity matrix leaves out the object's place in the world, which `line` applies itself.
    for (const Vector2& corner : collider.Outline(Matrix(1)))
        outline.push_back({.position = Vector3(corner, 0)});

    Polygon kept;
    for (const Vertex& corner : line.LeftOf(outline))
        kept.emplace_back(corner.position);
    // The collider lies wholly on the other side, which its own object keeps.
    if (kept.empty())
        return DestroyImmediate(collider);

    const Ref<PolygonCollider2D> polygon = ReplaceBy<PolygonCollider2D>(collider);
    // A polygon collider that was reused still has its old offset, which would shift the new
    // points.
    polygon->offset = {};
    polygon->points = std::move(kept);
}

void KeepLeftSide(SceneObject& object, const Mesh& whole, const CutLine& line, bool cutColliders)
{
    // Cut from `whole` and not from what the object shows now, so both sides start from the same
    // mesh.
    const Ref<Mesh> piece = line.LeftOf(whole);
    if (const Ref<SpriteRenderer> spriteRenderer = object.GetComponent<SpriteRenderer>())
        ReplaceByMeshRenderer(*spriteRenderer);
    object.GetOrAddComponent<MeshFilter>()->sharedMesh = piece;

    if (!cutColliders)
        return;
    for (const Ref<Collider2D>& collider : object.GetComponents<Collider2D>())
        Trim(*collider, line);
    // Whatever its kind was, each 3D collider becomes a mesh collider with the shape of the
    // visible piece.
    for (const Ref<Collider>& collider : object.GetComponents<Collider>())
        ReplaceBy<MeshCollider>(*collider)->sharedMesh = piece;
}

template <class... Kinds>
bool IsOneOf(const Component& component)
{
    // The casts accept derived classes as well, so `PhysicsCollider` covers the 2D and 3D
    // colliders alike.
    return (dynamic_cast<const Kinds*>(&component) || ...);
}

/// A sibling in the same place that looks and collides the same, without children or behaviour.
Ref<SceneObject> BareTwinOf(const SceneObject& object)
{
    const Transform& from = object.GetTransform();
    const Ref<SceneObject> twin = from.Parent() ? SceneObject::Create(object.Name(), *from.Parent())
                                                : SceneObject::Create(object.Name(), object.GetScene());
    twin->SetLayer(object.Layer());
    twin->SetActive(object.ActiveSelf());
    twin->GetTransform().SetLocalPosition(from.LocalPosition());
    twin->GetTransform().SetLocalRotation(from.LocalRotation());
    twin->GetTransform().SetLocalScale(from.LocalScale());

    // A `MeshFilter` is not among the copied kinds, because `KeepLeftSide` adds one with the
    // piece. The callback hands back each referred object itself, so the twin shares these with
    // the original.
    for (const Ref<Component>& component : object.Components())
        if (IsOneOf<SpriteRenderer, MeshRenderer, PhysicsCollider, PhysicsBody>(*component))
            CopySavedMembers(*component, *twin->AddComponent(TypeOf(*component)),
                             [](Object& referred) { return Ref<Object>(referred); });
    return twin;
}
} // namespace

CutResult Cut(SceneObject& object, Vector2 start, Vector2 end, CutMode mode, bool cutColliders)
{
    const Ref<Mesh> whole = ShapeOf(object);
    const CutLine line(start, end, object.GetTransform().LocalToWorld());
    // With nothing to cut, the object comes back untouched as the first side, and a null second
    // side tells the caller so.
    if (!whole || !line.Crosses(*whole))
        return {object, nullptr};

    // Both sides are settled before either is trimmed, so a copy made here still has the full
    // colliders. `IntoTwo` makes two bare twins, `OffIntoCopy` a full copy for the second side;
    // otherwise the object itself keeps the left and a bare twin gets the right.
    const CutResult result{
        .firstSide = mode == CutMode::IntoTwo ? BareTwinOf(object) : object,
        .secondSide = mode == CutMode::OffIntoCopy ? Instantiate(Ref(object), object.GetTransform().Parent())
                                                   : BareTwinOf(object),
    };
    KeepLeftSide(*result.firstSide, *whole, line, cutColliders);
    KeepLeftSide(*result.secondSide, *whole, line.Reversed(), cutColliders);

    if (mode == CutMode::IntoTwo)
    {
        // Must follow the making of the twins, which copy the active flag. It takes the original
        // out of play whenever `Destroy` takes effect.
        object.SetActive(false);
        Destroy(object);
    }
    return result;
}

bool IsCuttable(const SceneObject& object)
{
    // Looser than `Cut`, which also needs a textured sprite or a mesh, and a stroke that crosses
    // it.
    return object.GetComponent<SpriteRenderer>() || object.GetComponent<MeshRenderer>();
}
