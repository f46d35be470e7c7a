#pragma once

#include "effects/painting/paint_board.h"

/// A board that is itself the picture of its object's renderer, with limits to where paint goes and optional wrapping
/// at its edges. Its shaders are found by name, and its blank picture is a built-in resource.
class TQDrawingboard : public PaintBoard
{
public:
    static void Describe(Registry& types);

    TQDrawingboard() : PaintBoard({1, 1, 1, 0}) {}

    /// Screen positions are those of the main camera.
    void DrawPoint(Vector3 screenPos, Color color, Vector2 scale);
    void DrawPoint(const Ray& ray, Color color, Vector2 scale);

    /// In `Linegap` equal steps, leaving out the start and going one step past the end.
    void DrawLine(Vector3 screenStartPos, Vector3 screenEndPos, Color color, Vector2 scale);

    bool IsFinishDraw(float passingRate) const { return passingRate <= tiles.Fraction(); }

    // Stamps are pulled into a circle or else a rectangle around the centre, in texture coordinates.
    bool IsCircleLimit = false;
    float CircleLimitRadius = 1;
    Vector2 LimitRange{0.9f};

    int Linegap = 8;
    int FillTileNum = 10;    ///< Tiles each way; read at creation.
    bool IsSeamless = false; ///< A stamp that crosses an edge also shows at the opposite one.

protected:
    using PaintBoard::RenderToTexture;

    /// A stamp every `Linegap` pixels, from the start on.
    void RenderToTexture(const Ref<RenderTexture>& dest, const Ref<Texture>& src, Vector2 posInPixelStart,
                         Vector2 posInPixelEnd, Color color, Vector2 scale);

private:
    void OnCreate() override;
    Ref<Material> MaterialFor(std::string_view shaderName) const override;

    Vector2 WithinLimits(Vector2 uv) const;
};
