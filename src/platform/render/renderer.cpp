/*
 * Keeps what renderers have in common: the list of enabled ones, their material slots, and the
 * step from a mesh to draw calls. `sharedMaterials` is what gets drawn, while `ownMaterials`
 * records which of those belong to this renderer: a slot is its own when both lists hold the same
 * material there. `OnEnable` and `OnDisable` keep the list through the iterator in `listed`.
 */
#include "platform/render/renderer.h"

#include "platform/reflect/registry.h"
#include "platform/scene/transform.h"

namespace
{
struct EnabledRenderers
{
    // A linked list, as the iterator each renderer keeps must stay valid while others come and go.
    std::list<Renderer*> list;
};

void SetSlot(std::vector<Ref<Material>>& slots, std::size_t slot, Ref<Material> material)
{
    // Grows but never shrinks: slot 2 in a list of one makes three slots, with slot 1 null.
    slots.resize(std::max(slots.size(), slot + 1));
    slots[slot] = std::move(material);
}
} // namespace

void Renderer::Describe(Registry& types)
{
    types.Class<Renderer, Component>("Renderer")
        .Property(
            "sharedMaterial", [](Renderer& self) { return self.SharedMaterial(); }, &Renderer::SetSharedMaterial)
        .Saved()
        .Field("sharedMaterials", &Renderer::sharedMaterials)
        .Property(
            "material", [](Renderer& self) { return self.OwnMaterial(); }, &Renderer::SetOwnMaterial)
        .Property("materials", &Renderer::OwnMaterials)
        .Field("sortingOrder", &Renderer::sortingOrder)
        .Property("bounds", &Renderer::WorldBounds)
        .Internal("ownMaterials", &Renderer::ownMaterials);
}

std::vector<Ref<Renderer>> Renderer::AllEnabled()
{
    const std::list<Renderer*>& list = State<EnabledRenderers>().list;
    return {list.begin(), list.end()};
}

Bounds Renderer::WorldBounds() const
{
    return LocalBounds().Transformed(GetTransform().LocalToWorld());
}

Ref<Material> Renderer::SharedMaterial(int slot) const
{
    const bool filled = slot >= 0 && slot < std::ssize(sharedMaterials) && sharedMaterials[slot];
    return filled ? sharedMaterials[slot] : nullptr;
}

void Renderer::SetSharedMaterial(const Ref<Material>& material)
{
    RequireAlive();
    SetSlot(sharedMaterials, 0, material);
}

Ref<Material> Renderer::OwnMaterial(int slot)
{
    Ref<Material> material = SharedMaterial(slot);
    // A negative slot has given null by now, so it is never used as an index. A slot that was
    // given another shared material since its copy no longer matches, and is copied again.
    if (!material || (slot < std::ssize(ownMaterials) && ownMaterials[slot] == material))
        return material;

    material = material->Copy();
    material->SetName(material->Name() + " (Instance)");
    SetSlot(ownMaterials, slot, material);
    return sharedMaterials[slot] = material;
}

std::vector<Ref<Material>> Renderer::OwnMaterials()
{
    for (int slot = 0; slot < std::ssize(sharedMaterials); ++slot)
        OwnMaterial(slot);
    return sharedMaterials;
}

void Renderer::SetOwnMaterial(const Ref<Material>& material)
{
    SetSharedMaterial(material);
    SetSlot(ownMaterials, 0, sharedMaterials.front());
}

void Renderer::OnEnable()
{
    std::list<Renderer*>& list = State<EnabledRenderers>().list;
    if (!listed)
        listed = list.insert(list.end(), this);
}

void Renderer::OnDisable()
{
    // Emptied before the erase, so a second call does nothing and enabling again puts it at the
    // end.
    if (const auto place = std::exchange(listed, std::nullopt))
        State<EnabledRenderers>().list.erase(*place);
}

void Renderer::SubmitMesh(const Ref<Mesh>& mesh, const Matrix& matrix, std::vector<DrawCall>& draws) const
{
    if (!mesh)
        return;
    // With three materials and two sub-meshes the draws take sub-meshes 0, 1 and 1; sub-meshes
    // beyond the number of materials are not drawn.
    for (int slot = 0; const Ref<Material>& material : sharedMaterials)
        draws.push_back({.mesh = mesh,
                         .material = material,
                         .matrix = matrix,
                         .sortingOrder = sortingOrder,
                         .indexes = mesh->SubMesh(std::min(slot++, mesh->SubMeshCount() - 1))});
}
