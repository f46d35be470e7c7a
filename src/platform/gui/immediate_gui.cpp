/*
 * Runs ImGui underneath controls that are declared anew in each frame. The first `Area` or
 * `TakeDrag` begins an ImGui frame and feeds it the followed finger as its mouse; the overlay
 * stage ends that frame and hands its draw data to the painter. When neither was called, the
 * painter shows nothing and the finger is let go. Text goes around ImGui's fonts: lines are laid
 * out by the platform's own code, and `DrawLine` adds their glyphs as textured rectangles to the
 * current window.
 */
#include "platform/gui/immediate_gui.h"

#include "platform/base/scope_exit.h"
#include "platform/gui/text_marks.h"
#include "platform/scene/engine.h"
#include "platform/scene/screen.h"
#include "platform/ui/font.h"
#include "platform/ui/ui_camera.h"
#include "platform/window/input.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

namespace
{
// In pixels, and large enough for a finger.
constexpr float ScrollBarWidth = 30, LowestGridRow = 60, Spacing = 4, DragThreshold = 10;

ImVec2 ToGui(Vector2 point)
{
    return {point.x, point.y};
}

Vector2 FromGui(ImVec2 point)
{
    return {point.x, point.y};
}

ImU32 Packed(Color color)
{
    return ImGui::ColorConvertFloat4ToU32({Clamp01(color.r), Clamp01(color.g), Clamp01(color.b), Clamp01(color.a)});
}

/// What a scroll view that fills the rest of the area has for its contents.
Vector2 ViewSize()
{
    return glm::max(FromGui(ImGui::GetContentRegionAvail()) - Vector2(ScrollBarWidth, 0), 1.0f);
}

bool HoldsScrollBar(const ImGuiContext& context)
{
    // The window is tested first because the id is computed from it.
    return context.ActiveIdWindow &&
           context.ActiveId == ImGui::GetWindowScrollbarID(context.ActiveIdWindow, ImGuiAxis_Y);
}
} // namespace

ImmediateGui::ImmediateGui()
    : context(ImGui::CreateContext(), ImGui::DestroyContext),
      onOverlay(Engine::Current().On(Stage::Overlay).Subscribe([this] { EndFrame(); }))
{
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = io.LogFilename = nullptr;
    // Promises that the renderer adds each command's vertex offset, as `GuiPainter::Show` does. A
    // list can then outgrow what 16-bit indexes reach.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    io.MouseDragThreshold = DragThreshold;

    // The library insists on a font of its own, but is never given a text: ours draws each glyph on first use, at any
    // size. So its shapes need no texture.
    io.Fonts->Flags |= ImFontAtlasFlags_NoBakedLines;
    io.Fonts->Build();

    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowBorderSize = 0;
    style.FrameRounding = 6;
    style.ItemSpacing = {Spacing, Spacing};
    style.ScrollbarSize = style.GrabMinSize = ScrollBarWidth;
    style.Colors[ImGuiCol_Button] = style.Colors[ImGuiCol_ButtonHovered] = {0.16f, 0.16f, 0.16f, 0.9f};
    style.Colors[ImGuiCol_ButtonActive] = {0.35f, 0.35f, 0.35f, 0.9f};
}

ImmediateGui::~ImmediateGui() = default;

void ImmediateGui::BeginFrame()
{
    // Later calls in the same frame stop here, so controls can begin it without knowing who came
    // first.
    if (std::exchange(inFrame, true))
        return;
    // Set before `FollowFinger`, which needs the height to turn the touch's y around.
    ImGui::GetIO().DisplaySize = ToGui(Vector2(State<Screen>().width, State<Screen>().height));
    FollowFinger();
    ImGui::NewFrame();
}

void ImmediateGui::EndFrame()
{
    // Also runs in a frame without areas: the empty list then uncovers what the last frame
    // covered.
    UiCamera::SetCoveredAreas(std::exchange(areas, {}));
    if (std::exchange(inFrame, false))
    {
        ImGui::Render();
        painter.Show(*ImGui::GetDrawData());
    }
    else
    {
        finger.reset();
        painter.ShowNothing();
    }
}

const Touch* ImmediateGui::FindFinger() const
{
    // A followed finger is found by its id. Otherwise only a touch that begins while something is
    // shown will do, so a finger that was already down when the GUI appeared does not become the
    // pointer.
    for (const Touch& touch : State<Input>().Touches())
        if (finger ? touch.id == finger : touch.phase == TouchPhase::Began && painter.ShowsAnything())
            return &touch;
    return nullptr;
}

void ImmediateGui::FollowFinger()
{
    const Touch* touch = FindFinger();
    const bool present = touch && touch->phase != TouchPhase::Canceled;
    // A finger that lifts is still present but no longer followed: the button goes up at its last
    // position, which completes a tap. A cancelled or vanished touch moves the mouse far away
    // instead, so its release taps nothing.
    finger = present && !touch->IsOver() ? std::optional(touch->id) : std::nullopt;
    drag = finger ? touch->delta : Vector2();

    ImGuiIO& io = ImGui::GetIO();
    io.MouseDown[0] = finger.has_value();
    // Touches count y from the bottom, ImGui from the top: on a screen 1000 high, 300 becomes 700.
    io.MousePos =
        present ? ImVec2(touch->position.x, io.DisplaySize.y - touch->position.y) : ImVec2(-FLT_MAX, -FLT_MAX);
}

std::optional<Vector2> ImmediateGui::TakeDrag(Rect place)
{
    BeginFrame();
    // ImGui reports dragging only beyond `DragThreshold`, so a slightly unsteady finger can still
    // tap.
    if (drag == Vector2() || !ImGui::IsMouseDragging(0) || HoldsScrollBar(*context) ||
        !place.Contains(FromGui(ImGui::GetMousePos())))
        return std::nullopt;

    // Takes the press away from the button under the finger, so that lifting it is no tap.
    // Emptying `drag` then leaves nothing for a second caller in this frame.
    ImGui::ClearActiveID();
    return std::exchange(drag, {});
}

void ImmediateGui::Area(const char* name, Rect place, const GuiStyle& style, const std::function<void()>& contents)
{
    BeginFrame();
    const float screenHeight = static_cast<float>(State<Screen>().height);
    // Turned to count from the bottom: on a screen 1000 high, a place at y 100 with height 200
    // starts at 700.
    areas.push_back({place.x, screenHeight - place.y - place.height, place.width, place.height});
    ImGui::SetNextWindowPos(ToGui(place.Min()));
    // At least one pixel, since ImGui takes a size of 0 as a request to fit the contents.
    ImGui::SetNextWindowSize(ToGui(glm::max(place.Size(), 1.0f)));
    ImGui::PushStyleColor(ImGuiCol_WindowBg, Packed(style.background));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ToGui(Vector2(static_cast<float>(style.padding))));
    ImGui::Begin(name, nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoNav);
    // `Begin` has read both settings by now; popping them here keeps them off whatever the
    // contents declare.
    ImGui::PopStyleVar();
    ImGui::PopStyleColor();
    // ImGui needs an `End` for every `Begin`, even when the contents throw.
    const ScopeExit end(ImGui::End);

    captionStyle = style.text;
    buttonCount = 0;
    contents();
}

bool ImmediateGui::Button(std::string_view caption, Vector2 size)
{
    // ImGui gets an empty label, so the button's number within the area is what identifies it from
    // frame to frame. Equal captions therefore do not clash.
    ImGui::PushID(buttonCount++);
    const bool tapped = ImGui::Button("", ToGui(size));
    ImGui::PopID();
    ImGui::SameLine();

    const std::vector<TextLine> lines = BreakLines(MarkedLetters(caption, captionStyle), size.x, captionStyle.size);
    const Vector2 center = FromGui(ImGui::GetItemRectMin()) + size / 2.0f;
    // Centres the lines as a block: two lines of 20 around y 100 start at 80 and 100.
    for (float top = center.y - HeightOf(lines) / 2; const TextLine& line : lines)
    {
        DrawLine(line, {center.x - line.width / 2, top});
        top += line.Height();
    }
    return tapped;
}

float ImmediateGui::ScrollView(float height, float scroll, const std::function<void()>& contents)
{
    ImGui::SetNextWindowContentSize({0, std::max(height, 1.0f)});
    // ImGui ignores a negative scroll, so that becomes 0. Too large a value is cut to the height,
    // and ImGui then stops at the last position it can reach.
    ImGui::SetNextWindowScroll({0, scroll > 0 ? std::min(scroll, height) : 0});
    ImGui::BeginChild("view", {}, false, ImGuiWindowFlags_AlwaysVerticalScrollbar | ImGuiWindowFlags_NoMove);
    const ScopeExit end(ImGui::EndChild);
    contents();
    return ImGui::GetScrollY();
}

std::optional<std::size_t> ImmediateGui::SelectionGrid(std::span<const std::string> captions, std::size_t columns,
                                                       float leastHeight, float scroll)
{
    // Rows are rounded up: 7 captions in 3 columns need (7 + 2) / 3 = 3. No captions still make
    // one row, which keeps the division below valid; `columns` must be at least 1.
    const Vector2 cells(columns, std::max<std::size_t>((captions.size() + columns - 1) / columns, 1));
    // Rows share `leastHeight` until they would get too low for a finger: 300 gives 3 rows 100
    // each, but 10 rows get 60 each and scroll.
    const Vector2 pitch(ViewSize().x / cells.x, std::max(leastHeight / cells.y, LowestGridRow));

    std::optional<std::size_t> tapped;
    ScrollView(pitch.y * cells.y, scroll, [&] {
        for (std::size_t i = 0; i < captions.size(); ++i)
        {
            ImGui::SetCursorPos(ToGui(pitch * Vector2(i % columns, i / columns)));
            if (Button(captions[i], glm::max(pitch - Spacing, 1.0f)))
                tapped = i;
        }
    });
    return tapped;
}

float ImmediateGui::TextView(TextBuffer& text, const GuiStyle& style, float scroll,
                             std::optional<std::size_t> firstParagraph)
{
    // Both are taken before the child window opens, because inside it they would refer to the
    // child.
    const Vector2 view = ViewSize(), corner = FromGui(ImGui::GetCursorScreenPos());
    const auto padding = static_cast<float>(style.padding);
    float height = text.LayOut(view.x - 2 * padding, style.text) + 2 * padding;
    if (firstParagraph && *firstParagraph < text.ParagraphCount())
    {
        scroll = text.TopOf(*firstParagraph);
        height = std::max(height, scroll + view.y); // Room below it, so that the view can go that far down.
    }
    // Drawn into the outer window, so it lies beneath the text and does not scroll with it.
    ImGui::GetWindowDrawList()->AddRectFilled(ToGui(corner), ToGui(corner + view), Packed(style.background));

    return ScrollView(height, scroll, [&] {
        // How much of the text lies above the view; negative when it starts further down. With a
        // view of 400, a height of 100, a padding of 10 and no scroll it is -310: the first line
        // stands at 310, and 80 of text end 10 above the lower edge.
        const float hidden = ImGui::GetScrollY() - std::max(view.y - height, 0.0f) - padding;
        text.VisitLines(hidden, hidden + view.y, [&](const TextLine& line, float top) {
            DrawLine(line, corner + Vector2(padding, top - hidden));
        });
    });
}

void ImmediateGui::DrawLine(const TextLine& line, Vector2 topLeft)
{
    Font& font = State<Font>();
    const auto place = [&] {
        glyphs.clear();
        return PlaceLine(line, {topLeft.x, -topLeft.y}, 1, glyphs);
    };
    // When the line cannot be placed, a new page is begun and the whole line placed again. `place`
    // clears the glyphs first, so none from the failed attempt remain.
    if (!place())
    {
        font.TurnPage();
        place();
    }

    ImDrawList& list = *ImGui::GetWindowDrawList();
    // Asked for only now, since turning the page may have changed it.
    list.PushTextureID(painter.IdOf(font.Page()));
    for (const auto& [area, uv, tint] : glyphs)
    {
        // Two triangles: six indexes over four vertices. The space must be reserved before the
        // rectangle is written.
        list.PrimReserve(6, 4);
        list.PrimRectUV({area.x, -area.y}, {area.Max().x, -area.Max().y}, ToGui(uv.Min()), ToGui(uv.Max()),
                        Packed(tint));
    }
    list.PopTextureID();
}
