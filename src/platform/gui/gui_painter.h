#pragma once

#include "platform/base/event.h"
#include "platform/render/draw_call.h"

struct ImDrawData;

/// Keeps the last frame of the immediate-mode GUI as one mesh, and draws it over the cameras whenever the screen is
/// drawn.
class GuiPainter
{
public:
    GuiPainter();

    /// The id by which the frame that is being built can name the texture; that is kept for as long as it is shown.
    void* IdOf(const Ref<Texture>& texture);

    void Show(const ImDrawData& frame);
    void ShowNothing() { draws.clear(); }
    bool ShowsAnything() const { return !draws.empty(); }

private:
    void Draw() const;

    std::vector<Ref<Texture>> named;
    std::vector<DrawCall> draws;
    Vector2 screenSize;

    Ref<Mesh> mesh;
    std::vector<Vertex> vertices;
    std::vector<int> triangles;
    Subscription onOverlay;
};
