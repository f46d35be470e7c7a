#pragma once

#include "platform/render/gl/gl_object.h"
#include "platform/render/texture.h"

/// A texture's storage. Every call leaves it bound to the active texture unit.
class GpuTexture
{
public:
    GpuTexture(int width, int height, TextureFormat format);

    /// `image` has the texture's size and format.
    void Upload(const Image& image, int firstRow, int rows);

    /// `part` has the texture's format and lies inside it, its bottom-left corner at (`x`, `y`).
    void UploadPart(const Image& part, int x, int y);
    void Bind(FilterMode filter, TextureWrapMode wrap);

    /// What it holds, given its size and format. Throws `IoError` when the GPU cannot give it back.
    Image Read(int width, int height, TextureFormat format) const;

    /// Whether the GPU made room for it: a picture larger than the GPU takes, or one it had no memory for, must keep
    /// its pixels elsewhere.
    bool Stored() const { return stored; }

private:
    friend class Framebuffer;

    GlObject texture{GlObject::Kind::Texture};
    bool stored = false;
    std::optional<std::pair<FilterMode, TextureWrapMode>> sampling;
};

/// Lets a texture be drawn into. Making one clears the texture, and leaves the GPU's target as it was.
class Framebuffer
{
public:
    Framebuffer(const GpuTexture& color, int width, int height, bool withDepth);

    void Bind() const;

    GlObject framebuffer{GlObject::Kind::Framebuffer};
    std::optional<GlObject> depth;
};

/// Binds again, when it goes, the framebuffer that was bound when it came, unless that is bound still.
class KeptFramebufferBinding
{
public:
    KeptFramebufferBinding();
    ~KeptFramebufferBinding();
    KeptFramebufferBinding(const KeptFramebufferBinding&) = delete;

private:
    int name = 0;
};
