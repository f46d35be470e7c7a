/*
 * Holds a texture's pixels on the GPU, takes them in, gives them back and lets draws land in them.
 * The storage is reserved once at a fixed size, and uploads overwrite parts of it. Reading back
 * and drawing into it both go through a framebuffer, whose binding the whole context shares, so
 * the earlier binding is put back on the way out, also when an exception is thrown.
 */
#include "platform/render/gl/gpu_texture.h"

#include "platform/base/errors.h"

#include <GLES3/gl3.h>

namespace
{
struct GlFormat
{
    GLenum storage, channels;
};

GlFormat ToGl(TextureFormat format)
{
    // Indexed by the value of `TextureFormat`, so the rows must keep that enum's order.
    constexpr GlFormat Formats[] = {{GL_R8, GL_RED}, {GL_RGB8, GL_RGB}, {GL_RGBA8, GL_RGBA}};
    return Formats[static_cast<int>(format)];
}
} // namespace

GpuTexture::GpuTexture(int width, int height, TextureFormat format)
{
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    // Nothing else reads the GPU's errors, and those of earlier calls are not this one's. A lost context may go on
    // saying so.
    for (int earlier = 0; earlier < 8 && glGetError() != GL_NO_ERROR; ++earlier)
    {
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, ToGl(format).storage, width, height);
    // A failure is only noted, not thrown; `Read` refuses later when this is false.
    stored = width <= largest && height <= largest && glGetError() == GL_NO_ERROR;
    if (format == TextureFormat::Alpha8)
    {
        // The single stored channel is sampled as the alpha of white: a byte of 51 reads as (1, 1,
        // 1, 0.2).
        for (GLenum channel : {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B})
            glTexParameteri(GL_TEXTURE_2D, channel, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    }
}

void GpuTexture::Upload(const Image& image, int firstRow, int rows)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, image.Width(), rows, ToGl(image.Format()).channels, GL_UNSIGNED_BYTE,
                    &image.Bytes()[firstRow * image.RowBytes()]);
}

void GpuTexture::UploadPart(const Image& part, int x, int y)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, part.Width(), part.Height(), ToGl(part.Format()).channels, GL_UNSIGNED_BYTE,
                    part.Bytes().data());
}

void GpuTexture::Bind(FilterMode filter, TextureWrapMode wrap)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    // Filter and wrap belong to the texture object, so they are sent only when they change.
    // `sampling` starts empty, so the first call sends them.
    if (sampling == std::pair(filter, wrap))
        return;

    sampling = {filter, wrap};
    for (GLenum direction : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER})
        glTexParameteri(GL_TEXTURE_2D, direction, filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR);
    for (GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
        glTexParameteri(GL_TEXTURE_2D, axis, wrap == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
}

Image GpuTexture::Read(int width, int height, TextureFormat format) const
{
    Image read(width, height, TextureFormat::RGBA32);
    {
        // Declared before the framebuffer so that it is destroyed after it: deleting a bound
        // framebuffer resets the binding to 0, and only then can the earlier one be bound again.
        const KeptFramebufferBinding previous;
        const GlObject framebuffer(GlObject::Kind::Framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        if (!stored || glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            throw IoError(fmt::format("The GPU cannot give back the pixels of a picture of {} x {}", width, height));
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, read.Bytes().data());
    }
    if (format != TextureFormat::Alpha8)
        return format == TextureFormat::RGBA32 ? read : read.ConvertedTo(format);

    // The GPU keeps alpha in the red channel.
    Image alpha(width, height, TextureFormat::Alpha8);
    // The swizzle applies to sampling, not to reading through a framebuffer, so alpha arrives as
    // red: pixel 5 comes from byte 20.
    for (std::size_t pixel = 0; pixel < alpha.Bytes().size(); ++pixel)
        alpha.Bytes()[pixel] = read.Bytes()[pixel * 4];
    return alpha;
}

Framebuffer::Framebuffer(const GpuTexture& color, int width, int height, bool withDepth)
{
    const KeptFramebufferBinding previous;

    Bind();
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color.texture, 0);
    if (withDepth)
    {
        glBindRenderbuffer(GL_RENDERBUFFER, depth.emplace(GlObject::Kind::Renderbuffer));
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, *depth);
    }
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    // `glClear` obeys the scissor and the depth mask, and an earlier draw may have left either one
    // set so that part of the texture, or its depth, would stay uncleared.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Thrown from the constructor, so the members delete their GL objects, and `previous` has
    // restored the binding by then.
    if (!complete)
        throw InvalidOperationError(fmt::format("The GPU cannot make a render texture of {} x {}", width, height));
}

void Framebuffer::Bind() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

namespace
{
int BoundFramebuffer()
{
    GLint name = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &name);
    return name;
}
} // namespace

KeptFramebufferBinding::KeptFramebufferBinding() : name(BoundFramebuffer()) {}

KeptFramebufferBinding::~KeptFramebufferBinding()
{
    if (BoundFramebuffer() != name)
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(name));
}
