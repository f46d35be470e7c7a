#include "platform/ui/panel.h"

#include "platform/base/prefetch.h"
#include "platform/reflect/registry.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widget.h"
#include "platform/ui/widget_index.h"

#include <algorithm>
#include <limits>

void Panel::Describe(Registry& types)
{
    types.Class<Panel, Renderer>("Panel")
        .Property("depth", &Panel::Depth, &Panel::SetDepth)
        .Saved()
        .Property("alpha", &Panel::Alpha, &Panel::SetAlpha)
        .Saved()
        .Field("clipping", &Panel::clipping)
        .Field("baseClipRegion", &Panel::baseClipRegion)
        .Field("clipOffset", &Panel::clipOffset)
        .Property("width", &Panel::Width)
        .Property("height", &Panel::Height)
        .Internal("widgets", &Panel::widgets)
        .Internal("mesh", &Panel::mesh);
}

Ref<Panel> Panel::Above(Ref<Transform> transform)
{
    for (; transform; transform = transform->Parent())
        if (const Ref<Panel> panel = transform->GetComponent<Panel>(); panel && panel->Enabled())
            return panel;
    return nullptr;
}

Ref<Panel> Panel::Outer() const
{
    return Above(GetTransform().Parent());
}

float Panel::FinalAlpha() const
{
    const Ref<Panel> outer = Outer();
    return outer ? alpha * outer->FinalAlpha() : alpha;
}

Rect Panel::View() const
{
    const Vector2 size = clipping ? Vector2(baseClipRegion.z, baseClipRegion.w) : UiRoot::ScreenSize();
    const Vector2 corner = (clipping ? Vector2(baseClipRegion) : Vector2()) + clipOffset - size / 2.0f;
    return {corner.x, corner.y, size.x, size.y};
}

std::array<Vector3, 4> Panel::WorldCorners() const
{
    const Vector2 min = View().Min(), max = View().Max();
    std::array<Vector3, 4> corners{Vector3(min, 0), {min.x, max.y, 0}, Vector3(max, 0), {max.x, min.y, 0}};
    for (Vector3& corner : corners)
        corner = GetTransform().TransformPoint(corner);
    return corners;
}

std::optional<Bounds> Panel::WorldClip() const
{
    const Ref<Panel> outer = Outer();
    const std::optional<Bounds> around = outer ? outer->WorldClip() : std::nullopt;
    if (!clipping)
        return around;

    const Bounds own = Bounds{{View().Center(), 0}, {View().Size(), 0}}.Transformed(GetTransform().LocalToWorld());
    if (!around)
        return own;

    const Vector2 min = glm::max(own.Min(), around->Min());
    const Vector2 max = glm::max(min, Vector2(glm::min(own.Max(), around->Max())));
    return Bounds::Between({min, own.Min().z}, {max, own.Max().z});
}

bool Panel::Shows(Vector3 worldPoint) const
{
    const std::optional<Bounds> clip = WorldClip();
    return !clip || clip->Contains({Vector2(worldPoint), clip->center.z});
}

void Panel::ScrollTo(Vector3 localPosition)
{
    Transform& transform = GetTransform();
    const Vector2 moved = Inverse(transform.LocalRotation()) * (localPosition - transform.LocalPosition());
    transform.SetLocalPosition(localPosition);
    if (const Vector2 offset = clipOffset - moved / Vector2(transform.LocalScale()); IsFinite(offset))
        clipOffset = offset;
}

Vector3 Panel::PositionAfter(Vector2 distance) const
{
    const Transform& transform = GetTransform();
    return transform.LocalPosition() + transform.LocalRotation() * (Vector3(distance, 0) * transform.LocalScale());
}

void Panel::OnEnable()
{
    Renderer::OnEnable();
    State<WidgetIndex>().Invalidate();
}

void Panel::OnDisable()
{
    Renderer::OnDisable();
    SetWidgets({});
    batches.clear(); // And the textures they were drawn with; enabled again, the panel fills its mesh anew.
    changed.Clear();
    State<WidgetIndex>().Invalidate();
}

void Panel::OnParentChanged()
{
    State<WidgetIndex>().Invalidate();
}

void Panel::SetWidgets(std::vector<Ref<Widget>> sorted)
{
    stale |= sorted != widgets;
    widgets = std::move(sorted);
}

void Panel::Submit(const Camera& camera, std::vector<DrawCall>& draws)
{
    State<WidgetIndex>().Regroup();
    const float finalAlpha = FinalAlpha();
    if (finalAlpha == 0)
        return;

    // A widget that has not changed is not looked at, unless something that no setter sees may have changed it.
    const std::pair backdrop(State<PictureChanges>().Count(), UiRoot::PixelSizeAdjustment());
    const bool lookAtAll = std::exchange(shownBackdrop, backdrop) != backdrop;
    // A mesh serves the views within what it was filled for, and one that leaves nothing out any view that sees all of
    // it. It is filled for somewhat more than is seen, so that a view that moves a little at a time has it filled anew
    // only now and then.
    const std::optional<Sight> seen = SightOf(camera);
    const bool served =
        seen ? (sight && sight->Contains(*seen)) || (leftOut == 0 && seen->Contains(reach)) : leftOut == 0;
    if (!seen)
        sight = std::nullopt;
    bool rebuild = std::exchange(stale, false) || !mesh || !served;
    const auto look = [&](Widget& widget, bool anyOutdated) {
        if (widget.TakeChanges(anyOutdated) && !rebuild)
            rebuild = !Refresh(widget);
    };

    changed.TakeEach([&](Widget& widget, std::size_t position) {
        // Many moving widgets lie all over the heap: each is fetched some steps ahead of its turn, and its transform
        // and quads once it has come.
        if (const Widget* far = changed.At(position + 2 * Ahead))
            Prefetch(far);
        if (const Widget* next = changed.At(position + Ahead))
        {
            Prefetch(next->watched);
            // A sprite's quad or two; a long label's would crowd out the others.
            Prefetch(next->quads.data(), std::min(next->quads.size(), std::size_t{2}) * sizeof(Widget::Quad));
        }
        look(widget, false);
    });
    if (rebuild || lookAtAll)
        for (const Ref<Widget>& widget : widgets)
            look(*widget, true);
    if (rebuild)
    {
        if (seen)
            sight = OwnSightOf(camera, SightMargin);
        Rebuild();
    }

    const std::optional<Bounds> clip = WorldClip();
    for (const Batch& batch : batches)
    {
        if (batch.indexes.count == 0)
            continue;
        draws.push_back({.mesh = mesh,
                         .material = batch.material ? batch.material : Material::Default(),
                         .sortingOrder = sortingOrder,
                         .texture = batch.texture,
                         .tint = {1, 1, 1, finalAlpha},
                         .indexes = batch.indexes,
                         .clip = clip});
    }
}

void Panel::Rebuild()
{
    ++rebuilds;
    leftOut = 0;
    reach = ExtentOf({});
    batches.clear();
    vertices.clear();
    triangles.clear();

    const auto append = [&](Widget& widget) {
        const int first = static_cast<int>(vertices.size());
        widget.AppendVertices(vertices);
        widget.meshDepth = widget.Depth();
        widget.meshFirst = static_cast<std::uint32_t>(first);
        widget.meshVertices = static_cast<std::uint32_t>(vertices.size()) - widget.meshFirst;
        const Sight extent = ExtentOf(std::span(vertices).subspan(widget.meshFirst));
        widget.inSight = InSight(widget, extent);
        reach = {glm::min(reach.min, extent.min), glm::max(reach.max, extent.max)};
        if (first == std::ssize(vertices))
            return;

        const Widget::Look& look = widget.look;
        if (batches.empty() || batches.back().texture != look.texture || batches.back().material != look.material)
            batches.push_back({look.texture, look.material, {static_cast<int>(triangles.size()), 0}});
        widget.meshBatch = static_cast<std::uint32_t>(batches.size() - 1);
        if (!widget.inSight)
        {
            ++leftOut;
            return;
        }
        for (int quad = first; quad < std::ssize(vertices); quad += 4)
            for (const int corner : Mesh::QuadTriangles)
                triangles.push_back(quad + corner);
        batches.back().indexes.count = static_cast<int>(triangles.size()) - batches.back().indexes.first;
    };

    // Widgets of one depth are gathered by their look, in the order in which the looks first appear.
    std::vector<Widget*> run;
    for (auto next = widgets.begin(); next != widgets.end();)
    {
        for (const int depth = (*next)->Depth(); next != widgets.end() && (*next)->Depth() == depth; ++next)
            run.push_back(next->Get());

        while (!run.empty())
        {
            const Widget& leader = *run.front();
            const auto matches = [&](const Widget* widget) { return widget->look == leader.look; };
            for (Widget* widget : run)
                if (matches(widget))
                    append(*widget);
            std::erase_if(run, matches);
        }
    }

    if (!mesh)
        mesh = New<Mesh>();
    mesh->Set(vertices, triangles);
}

bool Panel::Refresh(const Widget& widget)
{
    const bool sameBatch = widget.meshVertices == 0 || (batches[widget.meshBatch].texture == widget.look.texture &&
                                                        batches[widget.meshBatch].material == widget.look.material);
    if (!sameBatch || widget.Depth() != widget.meshDepth)
        return false; // It belongs to another batch now.

    refreshed.clear();
    widget.AppendVertices(refreshed);
    if (refreshed.size() != widget.meshVertices || InSight(widget, ExtentOf(refreshed)) != widget.inSight)
        return false;
    mesh->SetVertices(widget.meshFirst, refreshed);
    return true;
}

std::optional<Panel::Sight> Panel::SightOf(const Camera& camera)
{
    // Cameras that see it differently and take turns would have the mesh filled anew at each draw.
    const std::optional<Sight> seen = OwnSightOf(camera);
    const bool anotherView = viewer && viewer != &camera && seen != viewerSight;
    viewer = &camera;
    viewerSight = seen;
    return anotherView ? std::nullopt : seen;
}

std::optional<Panel::Sight> Panel::OwnSightOf(const Camera& camera, float margin) const
{
    // Through a perspective or a turned camera, the clip region's box may cover more of the screen than its rectangle.
    if (!camera.orthographic || camera.GetTransform().Rotation() != Quaternion(1, 0, 0, 0))
        return std::nullopt;
    if (std::ranges::any_of(batches, [](const Batch& batch) { return MovesVertices(batch.material); }))
        return std::nullopt; // Its shader may move any widget of that batch into sight, or others out of its way.

    // A negative size mirrors the view.
    const Vector2 corner = camera.ViewportToWorldPoint({0, 0, 0}), opposite = camera.ViewportToWorldPoint({1, 1, 0});
    const Vector2 beyond = glm::abs(opposite - corner) * margin;
    Sight seen{glm::min(corner, opposite) - beyond, glm::max(corner, opposite) + beyond};
    if (const std::optional<Bounds> clip = WorldClip())
    {
        seen.min = glm::max(seen.min, Vector2(clip->Min()));
        seen.max = glm::min(seen.max, Vector2(clip->Max()));
    }
    return seen;
}

bool Panel::MovesVertices(const Ref<Material>& material)
{
    return material && material->shader && !material->shader->Source().vertex.empty();
}

Panel::Sight Panel::ExtentOf(std::span<const Vertex> vertices)
{
    Sight extent{Vector2(std::numeric_limits<float>::infinity()), Vector2(-std::numeric_limits<float>::infinity())};
    for (const Vertex& vertex : vertices)
        extent = {glm::min(extent.min, Vector2(vertex.position)), glm::max(extent.max, Vector2(vertex.position))};
    return extent;
}

bool Panel::InSight(const Widget& widget, const Sight& extent) const
{
    if (!sight || extent.min.x > extent.max.x || MovesVertices(widget.look.material))
        return true;
    return extent.max.x >= sight->min.x && extent.max.y >= sight->min.y && extent.min.x <= sight->max.x &&
           extent.min.y <= sight->max.y;
}
