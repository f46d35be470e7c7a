#pragma once

#include "platform/render/draw_call.h"

/// Draws into the target that is bound: `State<Gpu>()`, which makes the GL context. Each call sets all the state that
/// it depends on, and leaves it to the driver to notice what has not changed.
class Gpu
{
public:
    /// What the draws of one camera share.
    struct Pass
    {
        PixelRect viewport;
        Matrix worldToClip;
        bool usesDepth = false;
    };

    Gpu();

    void BindWindow();

    /// Clears the depth, and the colour when one is given.
    void Clear(PixelRect area, std::optional<Color> color);
    void Draw(const DrawCall& draw, const Pass& pass);
    Image Read(PixelRect area);

    std::int64_t DrawCount() const { return drawCount; }

    /// Whether a point of that size, in pixels, shows a texture in the very pixels of a square of two triangles. The
    /// rasteriser rounds a point's width to its grid of subpixels, where it rounds each corner of a triangle instead.
    bool PointIsSquare(float size) const;

private:
    std::int64_t drawCount = 0;
    float largestPoint = 1, subpixels = 1;
};
