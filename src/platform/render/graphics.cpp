/*
 * Draws and clears at once in the display's active target, without a camera. Each such call binds
 * that target first, then hands its rectangle to the Gpu, with a projection when it draws. Two
 * meshes are shared between calls: a unit square that the matrix stretches to fit, and a quad that
 * `DrawQuad` refills each time.
 */
#include "platform/render/graphics.h"

#include "platform/reflect/registry.h"
#include "platform/render/display.h"
#include "platform/render/gl/gpu.h"
#include "platform/render/kept.h"

namespace
{
struct ImmediateMeshes
{
    Ref<Mesh> unitSquare, quad;
};

/// Maps the unit square onto `area`, and flattens z.
Matrix Stretch(Rect area)
{
    // Each inner list is a column, the last one the translation.
    return {{area.width, 0, 0, 0}, {0, area.height, 0, 0}, {0, 0, 0, 0}, {area.x, area.y, 0, 1}};
}
} // namespace

void Graphics::Describe(Registry& types)
{
    types.Statics("Graphics")
        .Static("Clear", &Clear)
        .Static("DrawTexture", &DrawTexture)
        .StaticProperty("drawCount", &DrawCount);
}

Matrix Graphics::PixelProjection(float width, float height)
{
    // Pixels count from the top left, y downwards: with a width of 200 and a height of 100, (50,
    // 0) lands on (-0.5, 1) and (200, 100) on (1, -1).
    return Stretch({-1, 1, 2 / width, -2 / height});
}

Matrix Graphics::UnitProjection()
{
    return Stretch({-1, -1, 2, 2});
}

void Graphics::Clear(Color color)
{
    const PixelRect target = State<Display>().BindActiveTarget();
    State<Gpu>().Clear(target, color);
}

void Graphics::Draw(const DrawCall& draw, const Matrix& projection)
{
    const PixelRect target = State<Display>().BindActiveTarget();
    // The pass leaves `usesDepth` false, so the draw neither tests nor writes depth, whatever its
    // shader asks for.
    State<Gpu>().Draw(draw, {target, projection});
}

void Graphics::DrawQuad(const std::array<Vertex, 4>& corners, Material& material, const Matrix& projection)
{
    material.RequireAlive();
    const Ref<Mesh>& quad = Kept(State<ImmediateMeshes>().quad, New<Mesh>);
    quad->Set(corners, Mesh::QuadTriangles);
    Draw({quad, material}, projection);
}

DrawCall Graphics::TextureDraw(Rect area, Texture& texture, Material& material)
{
    texture.RequireAlive();
    material.RequireAlive();
    // The negative height turns the square over for a y that points down: with y 10 and height 30,
    // its bottom edge goes to 40 and its top to 10.
    return {.mesh = Kept(State<ImmediateMeshes>().unitSquare,
                         [] {
                             return Mesh::CreateQuad({0, 0, 1, 1});
                         }),
            .material = material,
            .matrix = Stretch({area.x, area.y + area.height, area.width, -area.height}),
            .texture = texture};
}

void Graphics::DrawTexture(Rect area, Texture& texture, Material& material)
{
    const DrawCall draw = TextureDraw(area, texture, material);
    const PixelRect target = State<Display>().BindActiveTarget();
    const Vector2 size(target.width, target.height);
    State<Gpu>().Draw(draw, {target, PixelProjection(size.x, size.y)});
}

std::int64_t Graphics::DrawCount()
{
    // Looks the Gpu up instead of calling `State<Gpu>()`, which would make a GL context just to
    // report zero.
    const Gpu* gpu = StateStore::Current().Find<Gpu>();
    return gpu ? gpu->DrawCount() : 0;
}
