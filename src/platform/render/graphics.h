#pragma once

#include "platform/render/draw_call.h"

#include <array>

/// Draws at once, over the whole of the active render texture (see `ScopedRenderTarget`) and without regard to depth.
/// The screen is drawn afresh for every frame, so what is to show there is drawn from `Display::OnOverlay`.
namespace Graphics
{
/// x runs from 0 at the left to `width`, and y from 0 at the top to `height`.
Matrix PixelProjection(float width, float height);

/// Both run from 0 at the bottom-left corner to 1.
Matrix UnitProjection();

/// Colour and depth.
void Clear(Color color);

void Draw(const DrawCall& draw, const Matrix& projection);

/// The corners go round the quad.
void DrawQuad(const std::array<Vertex, 4>& corners, Material& material, const Matrix& projection);

/// Draws `texture` upright as the material's main texture. `area` is in pixels from the target's top-left corner.
void DrawTexture(Rect area, Texture& texture, Material& material);

/// What `DrawTexture` gives the GPU, for a projection of the target's pixels.
DrawCall TextureDraw(Rect area, Texture& texture, Material& material);

/// How many draw calls the GPU has been given, by cameras too, since the engine started.
std::int64_t DrawCount();

void Describe(Registry& types);
} // namespace Graphics
