/*
 * Keeps count on the CPU of how much is painted, either by coarse tiles touched or by single
 * pixels still to be painted. Both keep a running total beside their flags and change it only when
 * a flag flips, so painting a spot twice counts once and asking for a share needs no scan.
 */
#include "effects/painting/coverage.h"

#include "platform/base/errors.h"

#include <fmt/core.h>

#include <algorithm>
#include <limits>

namespace
{
constexpr float FaintestAlpha = 0.1f;

// With 5 tiles, 0.45 / 0.2 = 2.25 gives tile 2, and 1.0 ends in tile 4 through the clamp. The
// count must not be zero, which `Touch` sees to.
int TileAt(float coordinate, int count)
{
    const float tileSize = 1.0f / static_cast<float>(count);
    return std::clamp(SaturateToInt(coordinate / tileSize), 0, count - 1);
}
} // namespace

TileCoverage::TileCoverage(int columns, int rows) : mFillNumU(columns), mFillNumV(rows)
{
    if (std::min(columns, rows) < 0 || std::max(columns, rows) > Image::LongestSide)
        throw ArgumentError(fmt::format("A board cannot have {} x {} tiles", columns, rows));
    mFillSign.resize(columns * rows);
}

void TileCoverage::Touch(Vector2 uv)
{
    if (mFillSign.empty())
        return;

    const int index = TileAt(uv.x, mFillNumU) + mFillNumU * TileAt(uv.y, mFillNumV);
    // Has to read the flag before the next line sets it, or nothing would be counted.
    mCurFillCount += !mFillSign[index];
    mFillSign[index] = true;
}

void TileCoverage::Clear()
{
    mFillSign.assign(mFillSign.size(), false);
    mCurFillCount = 0;
}

float TileCoverage::Fraction() const
{
    if (mFillSign.empty())
        return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(mCurFillCount) / static_cast<float>(mFillSign.size());
}

PixelCoverage::PixelCoverage(const Image& picture) : width(picture.Width()), height(picture.Height())
{
    toPaint.reserve(width * height);
    // `emplace_back` returns the new 1 or 0, which goes straight into the count. An alpha of
    // exactly `FaintestAlpha` gives 0.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            remaining += toPaint.emplace_back(picture.At(x, y).a > FaintestAlpha);
    remainingAtStart = remaining;
}

void PixelCoverage::Paint(Vector2 min, Vector2 max)
{
    // A corner that is infinite or not a number drops the whole rectangle instead of being clamped
    // to an edge.
    if (!IsFinite(min) || !IsFinite(max))
        return;

    const int left = std::max(SaturateToInt(min.x), 0), right = std::min(SaturateToInt(max.x), width - 1);
    const int bottom = std::max(SaturateToInt(min.y), 0), top = std::min(SaturateToInt(max.y), height - 1);
    // Beyond the left or right edge the span's length could turn negative. Above or below the
    // picture, the loop simply does not run.
    if (left > right)
        return;

    for (int y = bottom; y <= top; ++y)
    {
        const std::span row = std::span(toPaint).subspan(y * width + left, right - left + 1);
        remaining -= static_cast<int>(std::ranges::count(row, 1));
        std::ranges::fill(row, 0);
    }
}

void PixelCoverage::PaintWhere(const std::function<bool(Vector2)>& done)
{
    // `done` is not called for pixels that are done already. In a picture 4 pixels wide, the first
    // column is asked about at 0.125.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (std::uint8_t& cell = toPaint[y * width + x]; cell && done((Vector2(x, y) + 0.5f) / Size()))
            {
                cell = 0;
                --remaining;
            }
}
