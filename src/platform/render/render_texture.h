#pragma once

#include "platform/render/texture.h"

class Framebuffer;
class Material;

/// An RGBA texture that can be drawn into. It starts transparent, and takes GPU memory only from its first use.
class RenderTexture final : public Texture
{
public:
    static void Describe(Registry& types);

    /// Where immediate drawing goes and `Texture2D::ReadPixels` reads; null stands for the screen.
    static Ref<RenderTexture> Active();
    static void SetActive(const Ref<RenderTexture>& target);

    /// It has a depth buffer when `depthBits` is positive.
    RenderTexture(int width, int height, int depthBits = 0);
    ~RenderTexture() override;

    /// Throws `RangeError` for an area that reaches outside.
    Image Read(PixelRect area);
    Image Read() { return Read({0, 0, width, height}); }

    /// Gives its GPU memory back, and drops the quads that wait for it. When it is used again, it is transparent.
    void Release();

    /// Adds a quad to those that wait to be drawn into it together, as one draw: `area`, in pixels from its top-left
    /// corner, shows `texture` upright through `material`, as `Graphics::DrawTexture` would draw it. They are drawn
    /// before anything else draws into it, samples or reads it, and before a quad of another texture or material, or of
    /// a material that has changed since, joins them. Later changes of the material do not reach them, nor does the
    /// end, the release, a change of the pixels or of the sampling of any texture: every render texture draws what
    /// waits before that, and those that read one draw what waits before anything draws into it.
    void DrawLater(Rect area, Texture& texture, Material& material);

    /// Has every render texture draw the quads that wait for it.
    static void DrawAllWaiting();

    GpuTexture& OnGpu() override;

    /// Makes it the GPU's target.
    void Bind();

private:
    struct WaitingQuads;

    void OnDestroy() override;
    void DrawWaiting();
    void DropWaiting();

    /// Has the other render textures draw the quads that wait for them and read `source`, before it changes.
    static void DrawWaitingThatSample(const RenderTexture& source);

    bool hasDepth;
    std::unique_ptr<Framebuffer> framebuffer;
    std::unique_ptr<WaitingQuads> waiting;
};

/// Makes a render texture the active one for as long as it lives.
class ScopedRenderTarget
{
public:
    explicit ScopedRenderTarget(const Ref<RenderTexture>& target);
    ~ScopedRenderTarget();
    ScopedRenderTarget(const ScopedRenderTarget&) = delete;

private:
    Ref<RenderTexture> previous;
};
