#pragma once

#include "platform/gui/gui_painter.h"
#include "platform/gui/text_buffer.h"

#include <optional>

struct ImGuiContext;
struct Touch;

struct GuiStyle
{
    Color background = Color::Clear;
    TextStyle text{18};
    int padding = 0; ///< Pixels on every side.
};

/// Controls that are declared anew in every `OnGui`, and lie over everything else: `State<ImmediateGui>()`. Places are
/// pixels from the screen's top-left corner. The first finger that comes down is the pointer, until it lifts. A touch
/// where an area was drawn in the last frame reaches no scene object.
/// Every text may have the marks of text_marks.h.
class ImmediateGui
{
public:
    ImmediateGui();
    ~ImmediateGui();

    /// A panel; `contents` declares its controls, whose captions are centred and wrapped in the style's text.
    /// The name tells it from the other areas.
    void Area(const char* name, Rect place, const GuiStyle& style, const std::function<void()>& contents);

    /// To the right of the last one. Answers whether it has just been tapped.
    bool Button(std::string_view caption, Vector2 size);

    /// Fills the area with rows of buttons, together at least `leastHeight` high and scrolled down by `scroll`.
    /// Answers which has just been tapped.
    std::optional<std::size_t> SelectionGrid(std::span<const std::string> captions, std::size_t columns,
                                             float leastHeight, float scroll);

    /// Fills the area with a read-only text that stands on its lower edge and is scrolled down by `scroll`. Answers
    /// that distance as the scroll bar and the ends of the text leave it. With `firstParagraph`, that paragraph stands
    /// at the top instead, however short the text below it.
    float TextView(TextBuffer& text, const GuiStyle& style, float scroll,
                   std::optional<std::size_t> firstParagraph = {});

    /// How far the pointer has been dragged in this frame, with y pointing up, if it is inside `place` and does not
    /// hold a scroll bar. The drag is then used up: nobody else gets it, and it ends in no tap.
    std::optional<Vector2> TakeDrag(Rect place);

private:
    void BeginFrame();
    void EndFrame();
    void FollowFinger();
    const Touch* FindFinger() const;

    /// Scrolls over contents of that height, and answers where it has come to.
    float ScrollView(float height, float scroll, const std::function<void()>& contents);
    void DrawLine(const TextLine& line, Vector2 topLeft);

    std::unique_ptr<ImGuiContext, void (*)(ImGuiContext*)> context;
    GuiPainter painter;
    bool inFrame = false;

    std::optional<int> finger;
    Vector2 drag;

    std::vector<Rect> areas; ///< Declared in this frame, in pixels from the bottom-left corner.
    TextStyle captionStyle;  ///< Of the area that is being declared.
    int buttonCount = 0;     ///< In that area so far.
    std::vector<Widget::Quad> glyphs;
    Subscription onOverlay;
};
