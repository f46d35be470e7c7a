/*
 * Draws a skeleton as a single mesh, which is rebuilt from the present pose each time it is
 * submitted or its bounds are asked for. `BuildMesh` walks the slots in order and joins neighbours
 * of one material into runs, and `Submit` makes a draw of each. Materials come from
 * `sharedMaterials`, which has a place for each atlas page, or from the page itself where that
 * place is empty.
 */
#include "platform/skeleton/skeleton_renderer.h"

#include "platform/base/errors.h"
#include "platform/reflect/registry.h"
#include "platform/scene/transform.h"

#include <algorithm>

namespace
{
Color AsVertexColor(Color color, const Material& material)
{
    const std::optional<Blend> blend = material.shader ? material.shader->Source().blend : std::nullopt;
    // A source factor of `One` adds the colour without scaling it by alpha, so alpha has to be
    // multiplied in here: white at half alpha becomes (0.5, 0.5, 0.5, 0.5). Otherwise a fading
    // slot would keep its full brightness.
    const bool premultiplied = blend && blend->source == BlendFactor::One;
    return premultiplied ? color * Color{color.a, color.a, color.a, 1} : color;
}
} // namespace

void SkeletonRenderer::Describe(Registry& types)
{
    types.Class<SkeletonRenderer, MeshRenderer>("SkeletonRenderer")
        .Property("data", &SkeletonRenderer::Data, &SkeletonRenderer::SetData)
        .Saved()
        .Property("skinName", &SkeletonRenderer::SkinName, &SkeletonRenderer::SetSkinName)
        .Saved()
        .Field("skeleton", &SkeletonRenderer::skeleton, Scripts::ReadOnly)
        .NotSaved()
        .Method("OverrideMaterial", &SkeletonRenderer::OverrideMaterial)
        .Internal("mesh", &SkeletonRenderer::mesh);
}

void SkeletonRenderer::SetData(const Ref<SkeletonData>& data)
{
    RequireAlive();

    // The materials that a file gives along with the first data are meant for it.
    if (skeleton)
        sharedMaterials.clear();
    skeleton = data ? New<Skeleton>(*data) : nullptr;
    if (!data)
        return;

    // Fills the empty places with the pages' own materials and keeps those already set. The new
    // skeleton must be in place by now, as `MaterialFor` takes the pages from it.
    sharedMaterials.resize(data->pages.size());
    for (std::size_t i = 0; i < sharedMaterials.size(); ++i)
        sharedMaterials[i] = MaterialFor(data->pages[i]);
}

Skeleton& SkeletonRenderer::GetSkeleton() const
{
    RequireAlive();
    if (!skeleton)
        throw InvalidOperationError(fmt::format("\"{}\" has no skeleton data", Name()));
    return *skeleton;
}

std::string SkeletonRenderer::SkinName() const
{
    return skeleton && skeleton->GetSkin() ? skeleton->GetSkin()->name : "";
}

void SkeletonRenderer::SetSkinName(const std::string& name)
{
    // A name needs data and throws without it, while an empty name is accepted at any time.
    if (!name.empty())
        GetSkeleton().SetSkin(GetSkeleton().Data().GetSkin(name));
    else if (skeleton)
        skeleton->SetSkin(nullptr);
}

void SkeletonRenderer::OverrideMaterial(const Material& original, const Ref<Material>& replacement)
{
    const std::vector<Ref<AtlasPage>>& pages = GetSkeleton().Data().pages;
    sharedMaterials.resize(pages.size());
    // Compares with the page's own material, not with the one now in its place, so a second
    // override of the same `original` takes over from the first.
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (pages[i]->material == &original)
            sharedMaterials[i] = replacement ? replacement : pages[i]->material;
}

void SkeletonRenderer::Submit(const Camera&, std::vector<DrawCall>& draws)
{
    for (const Run& run : BuildMesh())
        draws.push_back({.mesh = mesh,
                         .material = run.material,
                         .matrix = GetTransform().LocalToWorld(),
                         .sortingOrder = sortingOrder,
                         .indexes = run.indexes});
}

Bounds SkeletonRenderer::LocalBounds() const
{
    // Without runs the mesh may still hold an earlier pose, so its bounds count only when
    // something was built.
    return BuildMesh().empty() ? Bounds() : mesh->GetBounds();
}

Ref<Material> SkeletonRenderer::MaterialFor(const Ref<AtlasPage>& page) const
{
    const std::vector<Ref<AtlasPage>>& pages = skeleton->Data().pages;
    const auto found = std::find(pages.begin(), pages.end(), page);
    // An attachment can show a page that isn't among the data's; that one has no place here and is
    // drawn with its own material.
    const Ref<Material> own = found == pages.end() ? nullptr : SharedMaterial(static_cast<int>(found - pages.begin()));
    return own ? own : page->material;
}

std::vector<SkeletonRenderer::Run> SkeletonRenderer::BuildMesh() const
{
    std::vector<Run> runs;
    if (!Data() || !mesh)
        return runs;

    skeleton->Data().PlaceBones(skeleton->Poses(), bones);
    posed.vertices.clear();
    posed.indexes.clear();
    for (const Ref<Slot>& slot : skeleton->Slots())
    {
        const Ref<Material> material = slot->attachment ? MaterialFor(slot->attachment->region->page) : nullptr;
        if (!material)
            continue;
        // Only neighbours are joined, to keep the order from back to front: materials A, A, B, A
        // make three runs, not two.
        if (runs.empty() || runs.back().material != material)
            runs.push_back({material, {.first = static_cast<int>(posed.indexes.size())}});

        // Marks where this slot begins, so that the loop below doesn't scale and tint the vertices
        // of earlier slots again.
        const std::size_t firstVertex = posed.vertices.size();
        slot->attachment->AppendTo(posed, bones, bones[slot->data.bone]);
        // Measured from the start of the run, so it grows with each slot that joins.
        runs.back().indexes.count = static_cast<int>(posed.indexes.size()) - runs.back().indexes.first;

        const Color color = AsVertexColor(slot->color, *material);
        for (Vertex& vertex : std::span(posed.vertices).subspan(firstVertex))
            vertex = {vertex.position * UnitsPerPixel, vertex.uv, color};
    }
    mesh->Set(posed.vertices, posed.indexes);
    return runs;
}
