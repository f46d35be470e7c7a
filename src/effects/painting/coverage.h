#pragma once

#include "platform/render/image.h"

#include <functional>
#include <vector>

/// Which tiles of a coarse grid over a texture have been touched.
class TileCoverage
{
public:
    /// Without a tile.
    TileCoverage() = default;

    /// Throws `ArgumentError` for a count that is negative or finer than a texture can be.
    TileCoverage(int columns, int rows);

    /// A coordinate outside the texture touches the nearest tile.
    void Touch(Vector2 uv);
    void Clear();

    int FillCount() const { return mCurFillCount; }

    /// The share that is touched; not a number without a tile.
    float Fraction() const;

private:
    int mFillNumU = 0, mFillNumV = 0;
    std::vector<bool> mFillSign;
    int mCurFillCount = 0;
};

/// Which pixels of a picture are still to be painted: at first those that are not as good as transparent.
class PixelCoverage
{
public:
    explicit PixelCoverage(const Image& picture);

    Vector2 Size() const { return Vector2(width, height); }

    /// Marks the pixels between two corners as done, those under the corners too. It costs only as much as they are
    /// many.
    void Paint(Vector2 min, Vector2 max);

    /// Marks as done each pixel still to be painted for which `done` answers true. It is given the pixel's centre in
    /// texture coordinates.
    void PaintWhere(const std::function<bool(Vector2)>& done);

    /// The share of all pixels that is still to be painted, now and at first.
    float Remaining() const { return ShareOf(remaining); }
    float RemainingAtStart() const { return ShareOf(remainingAtStart); }

private:
    float ShareOf(int count) const { return static_cast<float>(count) / static_cast<float>(toPaint.size()); }

    int width, height;
    std::vector<std::uint8_t> toPaint; ///< 1 or 0, row by row.
    int remaining = 0, remainingAtStart = 0;
};
