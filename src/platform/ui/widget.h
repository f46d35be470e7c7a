#pragma once

#include "platform/physics/colliders.h"
#include "platform/ui/changed_widgets.h"
#include "platform/ui/panel.h"

/// A rectangle of the UI with a depth and a colour; its alpha passes on to the widgets below it in the tree.
/// This class itself draws nothing, which makes it a touch area or a box to measure by.
///
/// A new input of what a widget draws is described as a property whose setter calls `MarkChanged` (as `Reshape` does),
/// never as a plain field: a field is written by scripts, files and copies without a word, and the picture stays as it
/// was. What a widget shows of another object (an atlas, a texture, a material) is heard through `PictureChanges`.
class Widget : public Component, private TransformWatcher
{
public:
    static void Describe(Registry& types);

    /// A rectangle of the object's space that shows a rectangle of the texture.
    struct Quad
    {
        Rect area, uv;
        Color tint = Color::White;
    };

    /// In UI units; never negative.
    int Width() const { return width; }
    int Height() const { return height; }
    Vector2 Size() const { return Vector2(width, height); }
    void SetWidth(int value) { SetDimensions(value, height); }
    void SetHeight(int value) { SetDimensions(width, value); }
    void SetDimensions(int newWidth, int newHeight);

    /// The point of the rectangle that lies at the object's position: (0, 0) is its bottom-left corner.
    Vector2 Pivot() const { return pivot; }
    void SetPivot(Vector2 value);

    /// The rectangle in the object's space.
    Rect Area() const;

    /// Within a panel, a higher depth is drawn later and touched first.
    int Depth() const { return depth; }
    void SetDepth(int value);

    /// Orders the widgets of a panel: by depth, then by when they were enabled.
    using Order = std::pair<int, std::uint64_t>;
    Order Rank() const { return {depth, arrival}; }

    Color GetColor() const { return color; }
    void SetColor(Color value);
    float Alpha() const { return color.a; }
    void SetAlpha(float value) { SetColor({color.r, color.g, color.b, value}); }

    /// The panel that draws it: the nearest one above it, unless another was set since it last changed its parent.
    Ref<Panel> GetPanel() const;

    /// Null goes back to the nearest one.
    void SetPanel(const Ref<Panel>& panel);

    /// What it is drawn with; null for a widget that draws nothing.
    virtual Ref<Texture> MainTexture() const { return nullptr; }

    /// Gives it the natural size of what it shows, if anything, and its object a scale of one (mirroring stays).
    void MakePixelPerfect();

    /// Multiplies the colour on the screen without being part of it; a button darkens its target with it.
    Color Shade() const { return shade; }
    void SetShade(Color value);

    /// The object's 3D and 2D box colliders follow the size and the pivot.
    bool autoResizeCollider = false;

protected:
    /// What two widgets must share to be drawn together.
    struct Look
    {
        Ref<Texture> texture;
        Ref<Material> material; ///< Null for the default one.

        bool operator==(const Look&) const = default;
    };

    /// Makes the quads anew, and answers what to draw them with.
    virtual Look Fill(std::vector<Quad>& /*quads*/) { return {}; }
    virtual std::optional<Vector2> NaturalSize() { return std::nullopt; }

    /// Whether `Fill` is due for a reason that no setter has seen: one that changes the count of `PictureChanges` or
    /// the UI's units per pixel.
    virtual bool IsOutdated() const { return false; }

    /// Makes `Fill` due; a setter calls it after every change to what the widget shows.
    void MarkChanged();

    /// Such a setter.
    template <class T>
    void Reshape(T& member, T value)
    {
        member = std::move(value);
        MarkChanged();
    }

    /// Has the panel look at it again at its next draw, as when its colour or its place in the world changed.
    void MarkForPanel();

    /// An override calls it.
    void OnDestroy() override;

private:
    friend class ChangedWidgets;
    friend class Panel;
    friend class WidgetIndex;

    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;

    void OnTransformChanged() override { MarkForPanel(); }
    void OnAreaChanged();
    void MarkInnerForPanel();
    void FindPlace() const;
    float InheritedAlpha() const;

    /// Whether it looks different from when it was last asked; `IsOutdated` is asked only when `anyOutdated`.
    bool TakeChanges(bool anyOutdated);
    void AppendVertices(std::vector<Vertex>& vertices) const;

    // What a move reads comes first, after the watcher's base.
    bool listed = false; ///< In the index: enabled and not deactivated.

    // The list of changed widgets in which it waits, and its place there.
    ChangedWidgets* waitsIn = nullptr;
    std::uint32_t waitSlot = 0;

    // Its place in the tree, as of that version of the index.
    mutable std::uint32_t placeVersion = 0;
    mutable Ref<Panel> panel;
    mutable Ref<Widget> outer;

    int width = 100, height = 100, depth = 0;
    Vector2 pivot{0.5f};
    Color color = Color::White, shade = Color::White;
    Ref<Panel> chosenPanel;
    Transform* watched = nullptr; ///< Its own, while it is enabled: the panel reaches it without going by the object.

    std::size_t slot = 0; ///< In the index.
    std::uint64_t arrival = 0;

    // What the panel's mesh holds of it: its vertices from `meshFirst` on, in that batch, made at that depth.
    std::vector<Quad> quads;
    Look look;
    int meshDepth = 0;
    std::uint32_t meshBatch = 0, meshFirst = 0, meshVertices = 0;
    bool inSight = true; ///< Whether the mesh has triangles for those vertices.
    Color shownColor;
    std::uint32_t shownWorldVersion = 0;
    bool stale = true;
};

inline const Widget* ChangedWidgets::At(std::size_t position) const
{
    return position < widgets.size() ? widgets[position].Get() : nullptr;
}

/// Around the enabled widgets on and below `root` that are not deactivated, in the space of `space`; nothing when there
/// are none.
std::optional<Bounds> WidgetBounds(SceneObject& root, const Transform& space);

/// Sizes the object's 3D and 2D box colliders to its widget, or else to the widgets below it.
void UpdateWidgetCollider(SceneObject& object);

/// Makes the object touchable. Adds a flat 3D box collider unless it has a 3D or a 2D one, sizes it, and makes it
/// follow the widget. Null when the one it has is 2D.
Ref<BoxCollider> AddWidgetCollider(SceneObject& object);

/// A new child of `parent`, on its layer and at its origin, with a widget above all others below `parent`.
template <std::derived_from<Widget> T>
Ref<T> AddWidget(SceneObject& parent, std::string name = "Widget")
{
    int depth = 0;
    for (const Ref<Widget>& other : parent.GetComponentsInChildren<Widget>())
        depth = std::max(depth, WrappingAdd(other->Depth(), 1));

    const Ref<T> widget = SceneObject::Create(std::move(name), parent.GetTransform())->template AddComponent<T>();
    widget->SetDepth(depth);
    return widget;
}
