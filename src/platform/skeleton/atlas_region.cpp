/*
 * Turns pixel rectangles on a page into texture coordinates, and maps points of the upright
 * picture through them even where it is stored turned.
 */
#include "platform/skeleton/atlas_region.h"

#include "platform/reflect/registry.h"

void AtlasPage::Describe(Registry& types)
{
    types.Class<AtlasPage>("AtlasPage")
        .Field("name", &AtlasPage::name, Scripts::ReadOnly)
        .Field("size", &AtlasPage::size, Scripts::ReadOnly)
        .Field("material", &AtlasPage::material);
}

AtlasPage::AtlasPage(const Texture& texture, Ref<Material> material)
    : name(texture.Name()), size(texture.Size()), material(std::move(material))
{}

Vector2 UvPatch::At(Vector2 point) const
{
    // When turned, the bottom left (0, 0) becomes (1, 1), the patch's bottom right, and the top
    // left (0, 1) becomes (0, 1), its bottom left.
    const Vector2 fromTopLeft = rotated ? 1.0f - Vector2(point.y, point.x) : Vector2(point.x, 1 - point.y);
    return topLeft + (bottomRight - topLeft) * fromTopLeft;
}

void AtlasRegion::Describe(Registry& types)
{
    types.Class<AtlasRegion>("AtlasRegion")
        .Field("name", &AtlasRegion::name, Scripts::ReadOnly)
        .Field("page", &AtlasRegion::page, Scripts::ReadOnly)
        .Field("size", &AtlasRegion::size, Scripts::ReadOnly)
        .Property("rotated", [](AtlasRegion& self) { return self.uv.rotated; });
}

// A turned `rect` 30 wide and 50 high gives an upright size of 50 by 30, while `uv` keeps the
// rectangle as it lies on the page.
AtlasRegion::AtlasRegion(std::string name, AtlasPage& page, Rect rect, bool rotated)
    : name(std::move(name)), page(page), size(rotated ? Vector2(rect.height, rect.width) : rect.Size()),
      uv{Vector2(rect.x, rect.Max().y) / page.size, Vector2(rect.Max().x, rect.y) / page.size, rotated}
{}

// `uv` keeps its defaults, which span the whole texture.
AtlasRegion::AtlasRegion(const Texture& texture, Ref<Material> material)
    : name(texture.Name()), page(New<AtlasPage>(texture, std::move(material))), size(texture.Size())
{}
