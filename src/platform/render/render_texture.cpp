#include "platform/render/render_texture.h"

#include "platform/reflect/registry.h"
#include "platform/render/gl/gpu.h"
#include "platform/render/gl/gpu_texture.h"
#include "platform/render/graphics.h"
#include "platform/render/kept.h"

namespace
{
struct ActiveTarget
{
    Ref<RenderTexture> texture;
};

/// The render textures that have quads waiting.
struct WaitingTargets
{
    std::vector<RenderTexture*> targets;

    void Forget(const RenderTexture* target) { std::erase(targets, target); }
};
} // namespace

struct RenderTexture::WaitingQuads
{
    /// Whether a quad of these would look the same if it joined the others.
    bool Match(const Texture& newTexture, const Material& newMaterial) const
    {
        return texture == &newTexture && source == &newMaterial && sourceVersion == newMaterial.Version() &&
               shader == newMaterial.shader;
    }

    void Take(Texture& newTexture, Material& newMaterial)
    {
        texture = newTexture;
        source = newMaterial;
        sourceVersion = newMaterial.Version();
        shader = newMaterial.shader;
        Kept(material, [] { return New<Material>(); })->shader = shader;
        material->CopyPropertiesFrom(newMaterial);
    }

    Ref<Texture> texture;

    // The material as it was when the first of the quads came.
    Ref<Material> source;
    std::uint32_t sourceVersion = 0;
    Ref<Shader> shader;
    Ref<Material> material; ///< A copy of it then.

    std::vector<Rect> areas; ///< None when nothing waits.

    /// Whether drawing them reads `other`.
    bool Sample(const Texture& other) const
    {
        return !areas.empty() && (texture == &other || (material && material->Samples(other)));
    }

    /// Made anew for each draw.
    std::vector<Vertex> vertices;
    std::vector<int> indexes;
    Ref<Mesh> mesh;

    /// The side of the squares that all of them are, when each can be drawn as a point about its centre, or 0. A point
    /// whose centre lies outside the target may not be drawn at all, and one on its edge may land a rounding outside;
    /// so every centre must lie half a pixel inside.
    float PointSide(Vector2 target) const
    {
        const float side = areas.front().width;
        const auto fits = [&](const Rect& area) {
            const Vector2 centre = area.Center();
            return area.width == side && area.height == side && centre.x >= 0.5f && centre.y >= 0.5f &&
                   centre.x <= target.x - 0.5f && centre.y <= target.y - 0.5f;
        };
        return State<Gpu>().PointIsSquare(side) && std::ranges::all_of(areas, fits) && shader && shader->OnGpu(true)
                   ? side
                   : 0;
    }

    /// Two triangles for each, with the corners and the texture coordinates of `Graphics::DrawTexture`, whose quad is
    /// flipped to stand upright.
    DrawCall AsQuads()
    {
        for (int quad = 0; const Rect& area : areas)
        {
            for (const Vector2& corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)})
                vertices.push_back(
                    {{area.x + area.width * corner.x, area.y + area.height - area.height * corner.y, 0}, corner});
            for (const int corner : Mesh::QuadTriangles)
                indexes.push_back(quad + corner);
            quad += 4;
        }
        return Upload({});
    }

    /// A software renderer sets up and shades a point for much less than its two triangles.
    DrawCall AsPoints(float side)
    {
        for (const Rect& area : areas)
        {
            indexes.push_back(static_cast<int>(vertices.size()));
            vertices.push_back({{area.Center(), 0}, {}});
        }
        const IndexRange points{0, static_cast<int>(indexes.size())};
        indexes.resize((indexes.size() + 2) / 3 * 3); // A mesh holds whole triangles.
        DrawCall draw = Upload(points);
        draw.pointSize = side;
        return draw;
    }

    DrawCall Upload(std::optional<IndexRange> range)
    {
        Kept(mesh, [] { return New<Mesh>(); })->Set(vertices, indexes);
        vertices.clear();
        indexes.clear();
        return {.mesh = mesh, .material = material, .texture = texture, .indexes = range};
    }
};

void RenderTexture::Describe(Registry& types)
{
    types.Class<RenderTexture, Texture>("RenderTexture")
        .Constructor<int, int, int>()
        .Defaults(0)
        .StaticProperty("active", &RenderTexture::Active, &RenderTexture::SetActive)
        .Method("Release", &RenderTexture::Release);
}

Ref<RenderTexture> RenderTexture::Active()
{
    const Ref<RenderTexture>& active = State<ActiveTarget>().texture;
    return active ? active : nullptr;
}

void RenderTexture::SetActive(const Ref<RenderTexture>& target)
{
    if (target.Get())
        target->RequireAlive();
    State<ActiveTarget>().texture = target;
}

RenderTexture::RenderTexture(int width, int height, int depthBits) : Texture(width, height), hasDepth(depthBits > 0) {}

RenderTexture::~RenderTexture()
{
    if (waiting && !waiting->areas.empty())
        State<WaitingTargets>().Forget(this);
}

void RenderTexture::OnDestroy()
{
    // Quads that wait elsewhere to be drawn with it are drawn first, with all that waits to be drawn into it.
    DrawWaitingThatSample(*this);
    DropWaiting();
    waiting.reset();
    Texture::OnDestroy(); // Those who show it hear of its end.
    framebuffer.reset();
}

void RenderTexture::DrawAllWaiting()
{
    std::vector<RenderTexture*>& targets = State<WaitingTargets>().targets;
    if (targets.empty())
        return;
    const KeptFramebufferBinding target;
    while (!targets.empty())
        targets.back()->OnGpu();
}

Image RenderTexture::Read(PixelRect area)
{
    area.RequireInside(width, height);
    Bind();
    return State<Gpu>().Read(area);
}

void RenderTexture::DrawWaitingThatSample(const RenderTexture& source)
{
    std::vector<RenderTexture*>& targets = State<WaitingTargets>().targets;
    if (targets.size() < 2 && (targets.empty() || targets.front() == &source))
        return; // As while one board alone is painted.

    const std::vector<RenderTexture*> sampling = [&] {
        std::vector<RenderTexture*> found;
        for (RenderTexture* target : targets)
            if (target != &source && target->waiting->Sample(source))
                found.push_back(target);
        return found;
    }();
    if (sampling.empty())
        return;
    const KeptFramebufferBinding binding;
    for (RenderTexture* target : sampling)
        target->OnGpu(); // Unless drawing another has drawn it.
}

void RenderTexture::DropWaiting()
{
    if (waiting && !waiting->areas.empty())
    {
        waiting->areas.clear();
        State<WaitingTargets>().Forget(this);
    }
}

void RenderTexture::Release()
{
    DrawWaitingThatSample(*this); // They show what it holds until now, with what waits to be drawn into it.
    DropWaiting();
    framebuffer.reset();
    gpu.reset();
}

void RenderTexture::DrawLater(Rect area, Texture& texture, Material& material)
{
    RequireAlive();
    texture.RequireAlive();
    material.RequireAlive();
    DrawWaitingThatSample(*this); // They show it as it was before this quad.
    if (!waiting)
        waiting = std::make_unique<WaitingQuads>();
    if (!waiting->Match(texture, material))
    {
        OnGpu();
        waiting->Take(texture, material);
    }

    if (waiting->areas.empty())
        State<WaitingTargets>().targets.push_back(this);
    waiting->areas.push_back(area);
}

void RenderTexture::DrawWaiting()
{
    WaitingQuads& quads = *waiting;
    State<WaitingTargets>().Forget(this);
    if (!quads.texture || !quads.material) // Destroyed since, and so gone from the GPU.
    {
        quads.areas.clear();
        return;
    }

    // A quad on its own is drawn as `Graphics::DrawTexture` draws it, without sending its corners to the GPU.
    DrawCall draw;
    if (quads.areas.size() == 1)
        draw = Graphics::TextureDraw(quads.areas.front(), *quads.texture, *quads.material);
    else if (const float side = quads.PointSide(Size()); side > 0)
        draw = quads.AsPoints(side);
    else
        draw = quads.AsQuads();
    quads.areas.clear();
    framebuffer->Bind();
    State<Gpu>().Draw(draw, {{0, 0, width, height}, Graphics::PixelProjection(Width(), Height())});
}

GpuTexture& RenderTexture::OnGpu()
{
    RequireAlive();
    if (!framebuffer)
    {
        gpu = std::make_unique<GpuTexture>(width, height, TextureFormat::RGBA32);
        framebuffer = std::make_unique<Framebuffer>(*gpu, width, height, hasDepth);
    }
    if (waiting && !waiting->areas.empty())
        DrawWaiting();
    return *gpu;
}

void RenderTexture::Bind()
{
    DrawAllWaiting(); // Quads that wait elsewhere may show it as it is.
    OnGpu();
    framebuffer->Bind();
}

ScopedRenderTarget::ScopedRenderTarget(const Ref<RenderTexture>& target) : previous(RenderTexture::Active())
{
    RenderTexture::SetActive(target);
}

ScopedRenderTarget::~ScopedRenderTarget()
{
    State<ActiveTarget>().texture = std::move(previous);
}
