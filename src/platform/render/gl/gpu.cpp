#include "platform/render/gl/gpu.h"

#include "platform/base/errors.h"
#include "platform/base/state.h"
#include "platform/render/gl/gpu_mesh.h"
#include "platform/render/gl/program.h"
#include "platform/window/window.h"

#include <GLES3/gl3.h>

#include <cmath>

namespace
{
void SetEnabled(GLenum capability, bool enabled)
{
    enabled ? glEnable(capability) : glDisable(capability);
}

void SetScissor(const std::optional<PixelRect>& area)
{
    SetEnabled(GL_SCISSOR_TEST, area.has_value());
    if (area)
        glScissor(area->x, area->y, area->width, area->height);
}

void SetBlend(const std::optional<Blend>& blend)
{
    const auto toGl = [](BlendFactor factor) {
        constexpr GLenum Factors[] = {GL_ZERO,      GL_ONE,
                                      GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR,
                                      GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
                                      GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR,
                                      GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA};
        return Factors[static_cast<int>(factor)];
    };

    SetEnabled(GL_BLEND, blend.has_value());
    if (blend)
        glBlendFuncSeparate(toGl(blend->source), toGl(blend->destination), toGl(blend->sourceAlpha),
                            toGl(blend->destinationAlpha));
}

void SetDepth(bool test, bool write)
{
    // GL writes depth only while it also tests.
    SetEnabled(GL_DEPTH_TEST, test || write);
    glDepthFunc(test ? GL_LEQUAL : GL_ALWAYS);
    glDepthMask(write);
}

/// The pixels that a box of the world covers, by the rule that fills triangles: those whose centre lies on or after its
/// first edge and before its last, so that geometry that begins where the box ends shows no line of it. Nothing when a
/// part of it is behind the eye.
std::optional<PixelRect> CoveredPixels(const Bounds& box, const Gpu::Pass& pass, float subpixels)
{
    Vector2 min(1), max(0);
    for (int corner = 0; corner < 8; ++corner)
    {
        const Vector3 point = box.Min() + box.size * Vector3(corner & 1, corner >> 1 & 1, corner >> 2);
        const Vector4 clip = pass.worldToClip * Vector4(point, 1);
        if (clip.w <= 0)
            return std::nullopt;

        const Vector2 share(Clamp01((clip.x / clip.w + 1) / 2), Clamp01((clip.y / clip.w + 1) / 2));
        min = glm::min(min, share);
        max = glm::max(max, share);
    }

    // The rasteriser first rounds each corner to its grid of subpixels: an edge that lies on a pixel's centre up to
    // rounding errors has to be taken as lying on it, or the clip keeps a pixel that the triangles leave to a
    // neighbour.
    const PixelRect& viewport = pass.viewport;
    const Vector2 size(viewport.width, viewport.height);
    const auto pixel = [&](Vector2 share) {
        return glm::ivec2(glm::ceil(glm::round(share * size * subpixels) / subpixels - 0.5f));
    };
    const glm::ivec2 from = pixel(min), to = pixel(max);
    return PixelRect{viewport.x + from.x, viewport.y + from.y, to.x - from.x, to.y - from.y};
}

IndexRange IndexesOf(const DrawCall& draw)
{
    const int size = static_cast<int>(draw.mesh->Triangles().size());
    const IndexRange range = draw.indexes.value_or(IndexRange{0, size});
    if (range.first < 0 || range.count < 0 || range.count > size - range.first)
        throw RangeError(fmt::format("{} indexes from {} are not in a mesh of {}", range.count, range.first, size));
    return range;
}
} // namespace

Gpu::Gpu()
{
    State<Window>();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDisable(GL_DITHER);
    float pointSizes[2] = {1, 1};
    glGetFloatv(GL_ALIASED_POINT_SIZE_RANGE, pointSizes);
    largestPoint = pointSizes[1];
    GLint subpixelBits = 0;
    glGetIntegerv(GL_SUBPIXEL_BITS, &subpixelBits);
    subpixels = std::ldexp(1.0f, subpixelBits);
}

void Gpu::BindWindow()
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Gpu::Clear(PixelRect area, std::optional<Color> color)
{
    SetScissor(area);
    glDepthMask(GL_TRUE);
    if (color)
        glClearColor(color->r, color->g, color->b, color->a);
    glClear(GL_DEPTH_BUFFER_BIT | (color ? GL_COLOR_BUFFER_BIT : 0));
}

void Gpu::Draw(const DrawCall& draw, const Pass& pass)
{
    if (!draw.mesh || !draw.material || !draw.material->shader)
        return;

    const IndexRange indexes = IndexesOf(draw);
    Shader& shader = *draw.material->shader;
    const Program* program = shader.OnGpu(draw.pointSize > 0);
    if (!program || indexes.count == 0)
        return;

    program->Use(draw, pass.worldToClip, pass.viewport);
    glViewport(pass.viewport.x, pass.viewport.y, pass.viewport.width, pass.viewport.height);
    SetScissor(draw.clip ? CoveredPixels(*draw.clip, pass, subpixels) : std::nullopt);
    SetBlend(shader.Source().blend);
    SetDepth(pass.usesDepth && shader.Source().depthTest, pass.usesDepth && shader.Source().depthWrite);
    draw.mesh->OnGpu().Draw(indexes, draw.pointSize > 0);
    ++drawCount;
}

bool Gpu::PointIsSquare(float size) const
{
    return size > 0 && size <= largestPoint && std::floor(size * subpixels) == size * subpixels;
}

Image Gpu::Read(PixelRect area)
{
    Image image(area.width, area.height);
    glReadPixels(area.x, area.y, area.width, area.height, GL_RGBA, GL_UNSIGNED_BYTE, image.Bytes().data());
    return image;
}
