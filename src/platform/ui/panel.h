#pragma once

#include "platform/render/renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/changed_widgets.h"

#include <array>

class Widget;

/// Draws the widgets below it, in as few draws as their depths and textures allow, and may clip them to a rectangle.
/// Every widget of a panel lies above those of a panel with a lower depth. Alpha and clipping pass on to inner panels.
/// Seen by a camera that looks straight along z without perspective, it leaves out of the draw the widgets that lie
/// wholly outside what the camera sees or outside its clip region; it leaves out nothing while cameras with different
/// views take turns, nor where a shader moves the vertices.
class Panel final : public Renderer
{
public:
    static void Describe(Registry& types);

    /// The enabled panel on `transform` or its nearest ancestor that has one; null when there is none.
    static Ref<Panel> Above(Ref<Transform> transform);

    int Depth() const { return sortingOrder; }
    void SetDepth(int value) { sortingOrder = value; }

    float Alpha() const { return alpha; }
    void SetAlpha(float value) { alpha = Clamp01(value); }

    /// With that of the panels around it.
    float FinalAlpha() const;

    /// What it shows, in its own space: the clip region, or the whole screen when it does not clip.
    Rect View() const;
    float Width() const { return View().width; }
    float Height() const { return View().height; }

    /// Of the view: bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> WorldCorners() const;

    /// Whether neither this panel nor one around it clips the point away.
    bool Shows(Vector3 worldPoint) const;

    /// Moves the object to a local position while the clip region stays where it is on the screen.
    void ScrollTo(Vector3 localPosition);

    /// The same by a distance in the panel's own space.
    void ScrollBy(Vector2 distance) { ScrollTo(PositionAfter(distance)); }
    Vector3 PositionAfter(Vector2 distance) const;

    void Submit(const Camera& camera, std::vector<DrawCall>& draws) override;

    /// How often its mesh has been filled anew from all its widgets. A widget that changes only its vertices has just
    /// those rewritten, unless that takes it into or out of sight.
    int RebuildCount() const { return rebuilds; }

    /// How many of its widgets its last draw left out, as wholly out of sight.
    int LeftOutCount() const { return leftOut; }

    bool clipping = false;
    Vector4 baseClipRegion{0, 0, 300, 200}; ///< The x and y of its centre, its width and its height.
    Vector2 clipOffset;                     ///< Added to that centre; scrolling changes it.

private:
    friend class WidgetIndex;

    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;

    Ref<Panel> Outer() const;
    std::optional<Bounds> WorldClip() const;
    void SetWidgets(std::vector<Ref<Widget>> sorted);
    void Rebuild();

    /// Rewrites the widget's vertices where they are; false when they no longer fit there.
    bool Refresh(const Widget& widget);

    /// A rectangle of the world's x and y; nothing beyond it shows.
    struct Sight
    {
        Vector2 min, max;

        bool Contains(const Sight& other) const
        {
            return glm::all(glm::lessThanEqual(min, other.min)) && glm::all(glm::lessThanEqual(other.max, max));
        }
        bool operator==(const Sight&) const = default;
    };

    /// What to leave out of the draw by: none while cameras with different views take turns.
    std::optional<Sight> SightOf(const Camera& camera);

    /// What `camera` can show of the panel, its view grown by `margin` of its size on each side; none when that is not
    /// such a rectangle, or the shader of a batch moves its vertices.
    std::optional<Sight> OwnSightOf(const Camera& camera, float margin = 0) const;

    /// How many widgets ahead of the one it looks at a draw fetches the next from memory.
    static constexpr std::size_t Ahead = 8;

    /// How much more than it sees, on each side and of its size, a view has the mesh filled for.
    static constexpr float SightMargin = 0.25f;

    /// Whether a shader with its own vertex stage may draw the vertices elsewhere.
    static bool MovesVertices(const Ref<Material>& material);

    /// The smallest rectangle around the vertices; that of none has its minimum above its maximum.
    static Sight ExtentOf(std::span<const Vertex> vertices);

    /// Whether the widget's vertices, within `extent`, reach into what was seen at the last draw.
    bool InSight(const Widget& widget, const Sight& extent) const;

    /// A run of the mesh with one look.
    struct Batch
    {
        Ref<Texture> texture;
        Ref<Material> material;
        IndexRange indexes;
    };

    float alpha = 1;
    std::vector<Ref<Widget>> widgets; ///< Lowest first.
    Ref<Mesh> mesh;
    std::vector<Batch> batches;
    std::vector<Vertex> vertices;
    std::vector<int> triangles;
    std::vector<Vertex> refreshed; ///< Those of one widget, between its `AppendVertices` and their place.
    ChangedWidgets changed;        ///< To look at in the next draw.
    std::pair<std::uint32_t, float> shownBackdrop{0, 0}; ///< The count of `PictureChanges` and the units per pixel.
    std::optional<Sight> sight;       ///< That of the mesh's triangles, which leave out the widgets wholly outside it.
    const Camera* viewer = nullptr;   ///< That of the last draw, only to be told from another.
    std::optional<Sight> viewerSight; ///< What it saw.
    Sight reach;                      ///< Around all the vertices of the last fill.
    bool stale = true;
    int rebuilds = 0, leftOut = 0;
};
