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

    std::vector<Vertex> vertices; ///< Four to a quad; none when nothing waits.
    Rect firstArea;
    std::vector<int> triangles;
    Ref<Mesh> mesh;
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
    if (waiting && !waiting->vertices.empty())
        State<WaitingTargets>().Forget(this);
}

void RenderTexture::OnDestroy()
{
    Release();
    waiting.reset();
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

void RenderTexture::Release()
{
    if (waiting && !waiting->vertices.empty())
    {
        waiting->vertices.clear();
        State<WaitingTargets>().Forget(this);
    }
    framebuffer.reset();
    gpu.reset();
}

void RenderTexture::DrawLater(Rect area, Texture& texture, Material& material)
{
    RequireAlive();
    texture.RequireAlive();
    material.RequireAlive();
    if (!waiting)
        waiting = std::make_unique<WaitingQuads>();
    if (!waiting->Match(texture, material))
    {
        OnGpu();
        waiting->Take(texture, material);
    }

    // The corners and the texture coordinates of `Graphics::DrawTexture`, whose quad is flipped to stand upright.
    if (waiting->vertices.empty())
    {
        waiting->firstArea = area;
        State<WaitingTargets>().targets.push_back(this);
    }
    for (const Vector2& corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)})
        waiting->vertices.push_back(
            {{area.x + area.width * corner.x, area.y + area.height - area.height * corner.y, 0}, corner});
}

void RenderTexture::DrawWaiting()
{
    WaitingQuads& quads = *waiting;
    const std::size_t indexes = quads.vertices.size() / 4 * Mesh::QuadTriangles.size();
    const Rect lone = quads.firstArea;
    if (indexes > Mesh::QuadTriangles.size())
    {
        for (int quad = static_cast<int>(quads.triangles.size() / 6 * 4); quads.triangles.size() < indexes; quad += 4)
            for (const int corner : Mesh::QuadTriangles)
                quads.triangles.push_back(quad + corner);
        Kept(quads.mesh, [] { return New<Mesh>(); })->Set(quads.vertices, std::span(quads.triangles).first(indexes));
    }
    quads.vertices.clear();
    State<WaitingTargets>().Forget(this);
    if (!quads.texture || !quads.material) // Destroyed since, and so gone from the GPU.
        return;

    // A quad on its own is drawn as `Graphics::DrawTexture` draws it, without sending its corners to the GPU.
    const DrawCall draw = indexes > Mesh::QuadTriangles.size()
                              ? DrawCall{.mesh = quads.mesh, .material = quads.material, .texture = quads.texture}
                              : Graphics::TextureDraw(lone, *quads.texture, *quads.material);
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
    if (waiting && !waiting->vertices.empty())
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
