#include "platform/render/render_texture.h"

#include "platform/reflect/registry.h"
#include "platform/render/gl/gpu.h"
#include "platform/render/gl/gpu_texture.h"

namespace
{
struct ActiveTarget
{
    Ref<RenderTexture> texture;
};
} // namespace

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

RenderTexture::~RenderTexture() = default;

Image RenderTexture::Read(PixelRect area)
{
    area.RequireInside(width, height);
    Bind();
    return State<Gpu>().Read(area);
}

void RenderTexture::Release()
{
    framebuffer.reset();
    gpu.reset();
}

GpuTexture& RenderTexture::OnGpu()
{
    RequireAlive();
    if (!framebuffer)
    {
        gpu = std::make_unique<GpuTexture>(width, height, TextureFormat::RGBA32);
        framebuffer = std::make_unique<Framebuffer>(*gpu, width, height, hasDepth);
    }
    return *gpu;
}

void RenderTexture::Bind()
{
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
