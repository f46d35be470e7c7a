/*
 * Keeps a widget's rectangle, colour and place in the tree, and turns them into vertices for its
 * panel. Setters store a value and queue the widget through `WidgetIndex`; `TakeChanges` later
 * refills the quads if they are stale and settles the colour on the screen. `AppendVertices` reads
 * those stored results, so it must come after. A change of depth, panel or parent raises the
 * index's version, by which `FindPlace` knows that its cached panel and outer widget are out of
 * date.
 */
#include "platform/ui/widget.h"

#include "platform/base/errors.h"
#include "platform/physics/colliders_2d.h"
#include "platform/reflect/registry.h"
#include "platform/ui/widget_index.h"

#include <algorithm>

void Widget::Describe(Registry& types)
{
    types.Class<Widget, Component>("Widget")
        .Property("width", &Widget::Width, &Widget::SetWidth)
        .Saved()
        .Property("height", &Widget::Height, &Widget::SetHeight)
        .Saved()
        .Property("pivot", &Widget::Pivot, &Widget::SetPivot)
        .Saved()
        .Property("depth", &Widget::Depth, &Widget::SetDepth)
        .Saved()
        .Property("color", &Widget::GetColor, &Widget::SetColor)
        .Saved()
        .Field("autoResizeCollider", &Widget::autoResizeCollider)
        .Property("alpha", &Widget::Alpha, &Widget::SetAlpha)
        .Property("panel", &Widget::GetPanel, &Widget::SetPanel)
        .Property("mainTexture", &Widget::MainTexture)
        .Method("SetDimensions", &Widget::SetDimensions)
        .Method("MakePixelPerfect", &Widget::MakePixelPerfect)
        .Static("AddCollider", &AddWidgetCollider)
        .Internal("chosenPanel", &Widget::chosenPanel)
        .Internal("foundPanel", &Widget::panel)
        .Internal("outer", &Widget::outer);
}

void Widget::SetDimensions(int newWidth, int newHeight)
{
    width = std::max(newWidth, 0);
    height = std::max(newHeight, 0);
    OnAreaChanged();
}

void Widget::SetPivot(Vector2 value)
{
    if (!IsFinite(value))
        throw ArgumentError("a finite pivot expected");
    pivot = value;
    OnAreaChanged();
}

void Widget::SetColor(Color value)
{
    // Compared before the colour is overwritten. A change of red, green or blue alone doesn't
    // reach the inner widgets, so they are marked for alpha only.
    const bool alphaChanges = value.a != color.a;
    color = value;
    MarkForPanel();
    if (alphaChanges)
        MarkInnerForPanel();
}

void Widget::SetShade(Color value)
{
    // `InheritedAlpha` reads the colour and not the shade, so the inner widgets needn't be marked.
    shade = value;
    MarkForPanel();
}

void Widget::MarkChanged()
{
    stale = true;
    MarkForPanel();
}

void Widget::MarkForPanel()
{
    if (listed)
        State<WidgetIndex>().Queue(*this);
}

void Widget::MarkInnerForPanel()
{
    // Their alpha passes through this one.
    if (IsCreated() && !IsDying())
        for (const Ref<Widget>& inner : Owner().GetComponentsInChildren<Widget>())
            inner->MarkForPanel();
}

void Widget::OnAreaChanged()
{
    MarkChanged();
    if (autoResizeCollider && IsCreated() && !IsDying())
        UpdateWidgetCollider(Owner());
}

Rect Widget::Area() const
{
    // A size of 100 by 40 with the pivot (0.5, 0.5) puts the corner at (-50, -20).
    const Vector2 corner = -pivot * Size();
    return {corner.x, corner.y, Size().x, Size().y};
}

void Widget::SetDepth(int value)
{
    if (std::exchange(depth, value) == value)
        return;

    MarkChanged(); // Its rank may be the same as before while the widgets that it is batched with are not.
    State<WidgetIndex>().Invalidate();
}

Ref<Panel> Widget::GetPanel() const
{
    FindPlace();
    return panel;
}

void Widget::SetPanel(const Ref<Panel>& newPanel)
{
    RequireAlive();
    chosenPanel = newPanel;
    State<WidgetIndex>().Invalidate();
}

void Widget::FindPlace() const
{
    // The index starts at version 1 and a widget at 0, so a new widget's first call does the
    // search.
    const std::uint32_t version = State<WidgetIndex>().Version();
    if (placeVersion == version && IsActiveAndEnabled()) // The index hears nothing of the others.
        return;

    const Transform& transform = GetTransform();
    placeVersion = version;
    panel = chosenPanel ? chosenPanel : Panel::Above(Owner().GetTransform());
    // Starting at the parent keeps the widget from finding itself, which would make
    // `InheritedAlpha` recurse without end.
    outer = transform.Parent() ? transform.Parent()->Owner().GetComponentInParent<Widget>() : nullptr;
}

float Widget::InheritedAlpha() const
{
    FindPlace();
    // Leaves out the widget's own alpha. Under an outer widget of 0.5, itself within one of 0.8,
    // the answer is 0.4. A disabled outer widget counts as 1, but those above it still have their
    // say.
    return outer ? Clamp01(outer->Enabled() ? outer->Alpha() : 1) * outer->InheritedAlpha() : 1;
}

void Widget::MakePixelPerfect()
{
    Transform& transform = GetTransform();
    const Vector3 scale = transform.LocalScale();
    // A scale of (-2, 3, 5) becomes (-1, 1, 1); zero counts as not mirrored.
    transform.SetLocalScale({scale.x < 0 ? -1 : 1, scale.y < 0 ? -1 : 1, 1});
    if (const std::optional<Vector2> size = NaturalSize())
        SetDimensions(SaturateToInt(std::round(size->x)), SaturateToInt(std::round(size->y)));
}

void Widget::OnEnable()
{
    // `Add` comes first because it sets `listed`, without which the marking in `OnAreaChanged`
    // would queue nothing.
    State<WidgetIndex>().Add(*this);
    watched = &GetTransform();
    watched->Watch(*this);
    OnAreaChanged();
    MarkInnerForPanel();
}

void Widget::OnDisable()
{
    std::exchange(watched, nullptr)->StopWatching(*this);
    State<WidgetIndex>().Remove(*this);
    // Once disabled, this widget counts as 1 in their alpha.
    MarkInnerForPanel();
}

void Widget::OnParentChanged()
{
    SetPanel(nullptr);
    MarkForPanel(); // The alpha that it inherits may differ.
}

void Widget::OnDestroy()
{
    look = {};
}

bool Widget::TakeChanges(bool anyOutdated)
{
    const bool refill = std::exchange(stale, false) || (anyOutdated && IsOutdated());
    if (refill)
    {
        quads.clear();
        look = Fill(quads);
    }

    Color shown = color * shade;
    shown.a = Clamp01(shown.a) * InheritedAlpha();
    const std::uint32_t worldVersion = watched->WorldVersion();
    // Both exchanges run on lines of their own: within the `||` below, a refill would skip them,
    // and the next call would report a change that had already been answered for.
    const bool recoloured = std::exchange(shownColor, shown) != shown;
    const bool moved = std::exchange(shownWorldVersion, worldVersion) != worldVersion;
    // Without quads a new colour or place shows nothing, but a refill counts even then, since it
    // may have just removed the quads.
    return refill || (!quads.empty() && (recoloured || moved));
}

void Widget::AppendVertices(std::vector<Vertex>& vertices) const
{
    if (shownColor.a == 0)
        return;

    // A quad's corners step from its first along the two axes of the object's space, which the matrix only turns and
    // scales.
    const Matrix& toWorld = watched->LocalToWorld();
    for (const Quad& quad : quads)
    {
        const Vector3 first = TransformPoint(toWorld, {quad.area.Min(), 0});
        const Vector3 across = Vector3(toWorld[0]) * quad.area.width, up = Vector3(toWorld[1]) * quad.area.height;
        // Bottom-left, top-left, top-right, bottom-right; the texture coordinates below follow the
        // same order.
        const std::array<Vector3, 4> corners{first, first + up, first + up + across, first + across};
        if (!std::ranges::all_of(corners, [](Vector3 corner) { return IsFinite(corner); }))
            continue; // One widget that is scaled out of all bounds must not take the whole panel with it.

        const Vector2 uv = quad.uv.Min(), uvSize = quad.uv.Size();
        const Color tint = shownColor * quad.tint;
        vertices.push_back({corners[0], uv, tint});
        vertices.push_back({corners[1], {uv.x, uv.y + uvSize.y}, tint});
        vertices.push_back({corners[2], uv + uvSize, tint});
        vertices.push_back({corners[3], {uv.x + uvSize.x, uv.y}, tint});
    }
}

std::optional<Bounds> WidgetBounds(SceneObject& root, const Transform& space)
{
    const Matrix fromWorld = space.WorldToLocal();
    std::optional<Bounds> all;
    for (const Ref<Widget>& widget : root.GetComponentsInChildren<Widget>())
    {
        if (!widget->Enabled())
            continue;

        const Bounds area{{widget->Area().Center(), 0}, {widget->Size(), 0}};
        const Bounds own = area.Transformed(fromWorld * widget->GetTransform().LocalToWorld());
        // The first box is taken as it is: growing one that began at the origin would make widgets
        // from 100 to 200 give 0 to 200.
        if (all)
            all->Encapsulate(own);
        else
            all = own;
    }
    return all;
}

void UpdateWidgetCollider(SceneObject& object)
{
    const Ref<Widget> widget = object.GetComponent<Widget>();
    const Bounds area = widget ? Bounds{{widget->Area().Center(), 0}, {widget->Size(), 0}}
                               : WidgetBounds(object, object.GetTransform()).value_or(Bounds());

    if (const Ref<BoxCollider> box = object.GetComponent<BoxCollider>())
    {
        box->center = {Vector2(area.center), 0};
        box->size = {Vector2(area.size), 0};
    }
    if (const Ref<BoxCollider2D> box = object.GetComponent<BoxCollider2D>())
    {
        box->offset = area.center;
        box->size = area.size;
    }
}

Ref<BoxCollider> AddWidgetCollider(SceneObject& object)
{
    // Only a collider added here is made a trigger; one already there keeps its setting.
    if (!object.GetComponent<BoxCollider>() && !object.GetComponent<BoxCollider2D>())
        object.AddComponent<BoxCollider>()->isTrigger = true;
    if (const Ref<Widget> widget = object.GetComponent<Widget>())
        widget->autoResizeCollider = true;
    // The flag acts only at the next change of the widget's area, so the colliders are sized once
    // now.
    UpdateWidgetCollider(object);
    return object.GetComponent<BoxCollider>();
}
