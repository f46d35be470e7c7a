/*
 * Turns ImGui's draw data into one mesh and a draw call per command, and repeats those calls
 * whenever the display's overlay event fires. While a frame is being built, `IdOf` holds the
 * textures it names; `Show` hands them over to the draw calls.
 */
#include "platform/gui/gui_painter.h"

#include "platform/base/state.h"
#include "platform/render/display.h"
#include "platform/render/graphics.h"
#include "platform/render/kept.h"

#include <imgui.h>

GuiPainter::GuiPainter() : onOverlay(State<Display>().OnOverlay.Subscribe([this] { Draw(); })) {}

void* GuiPainter::IdOf(const Ref<Texture>& texture)
{
    if (named.empty() || named.back() != texture)
        named.push_back(texture);
    // The id is the bare pointer, which `Show` casts back; the reference in `named` keeps it valid
    // until then.
    return texture.Get();
}

void GuiPainter::Show(const ImDrawData& frame)
{
    screenSize = {frame.DisplaySize.x, frame.DisplaySize.y};
    draws.clear();
    vertices.clear();
    triangles.clear();
    Kept(mesh, New<Mesh>);

    for (const ImDrawList* list : std::span(frame.CmdLists, frame.CmdListsCount))
    {
        for (const ImDrawCmd& command : list->CmdBuffer)
        {
            const ImVec4 clip = command.ClipRect;
            // Must come before the indexes are added, since the range starts at the present end of
            // `triangles`.
            draws.push_back(
                {.mesh = mesh,
                 .material = Material::Default(),
                 .texture = command.TextureId ? Ref<Texture>(static_cast<Texture*>(command.TextureId))
                                              : Ref<Texture>(Texture2D::White()),
                 .indexes = IndexRange{static_cast<int>(triangles.size()), static_cast<int>(command.ElemCount)},
                 .clip = Bounds::Between({clip.x, clip.y, 0}, {clip.z, clip.w, 0})});
            // An index counts from the command's offset in its own list. This list's vertices are
            // added only after its commands, so `vertices.size()` still counts the earlier lists:
            // after 100 vertices, offset 0 and index 3 give 103.
            for (const ImDrawIdx index : std::span(list->IdxBuffer.Data + command.IdxOffset, command.ElemCount))
                triangles.push_back(static_cast<int>(vertices.size() + command.VtxOffset + index));
        }
        for (const ImDrawVert& vertex : list->VtxBuffer)
        {
            const ImVec4 color = ImGui::ColorConvertU32ToFloat4(vertex.col);
            vertices.push_back(
                {{vertex.pos.x, vertex.pos.y, 0}, {vertex.uv.x, vertex.uv.y}, {color.x, color.y, color.z, color.w}});
        }
    }
    mesh->Set(vertices, triangles);
    named.clear();
}

void GuiPainter::Draw() const
{
    for (const DrawCall& draw : draws)
        Graphics::Draw(draw, Graphics::PixelProjection(screenSize.x, screenSize.y));
}
