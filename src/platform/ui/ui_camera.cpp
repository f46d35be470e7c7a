/*
 * Finds the object under a screen point and gives access to the touch being handled. A pick asks
 * the covered areas first, then the UI cameras from the highest depth down, and last the main
 * camera for objects outside any panel. Within one UI camera, panel depth and widget order decide,
 * not distance. The touch state itself lives in the router, which these static functions only look
 * into.
 */
#include "platform/ui/ui_camera.h"

#include "platform/physics/physics.h"
#include "platform/reflect/registry.h"
#include "platform/ui/touch_router.h"
#include "platform/ui/widget.h"

#include <algorithm>
#include <climits>

namespace
{
// A type of its own, so that the shared state can be looked up by it.
struct CoveredAreas
{
    std::vector<Rect> areas;
};

/// The enabled cameras that have an enabled `UiCamera`, lowest depth first.
std::vector<Ref<Camera>> UiCameras()
{
    std::vector<Ref<Camera>> cameras = Camera::AllEnabled();
    std::erase_if(cameras, [](const Ref<Camera>& camera) {
        const Ref<UiCamera> ui = camera->GetComponent<UiCamera>();
        return !ui || !ui->Enabled();
    });
    return cameras;
}

struct Hit
{
    Ref<SceneObject> object;
    Vector3 point;
};

/// The 3D hits, nearest first, and then the 2D colliders that the ray passes through.
std::vector<Hit> HitsThrough(const Camera& camera, Vector2 screenPoint)
{
    std::vector<Hit> hits;
    // A camera that fills only part of the screen gets no touches outside that part.
    if (!camera.ViewportInPixels().Contains(screenPoint))
        return hits;

    const Ray ray = camera.ScreenPointToRay(screenPoint);
    // What the camera does not draw cannot be touched through it.
    const int mask = camera.cullingMask & Physics::DefaultLayers;
    for (const RaycastHit& hit : Physics::RaycastAll(ray, camera.farClipPlane - camera.nearClipPlane, mask))
        hits.push_back({hit.collider->Owner(), hit.point});

    // 2D colliders are tested where the ray meets the plane z = 0: from z = -10 with a direction
    // of 0.5 along z, that is 20 along the ray. A ray parallel to the plane gives no finite point
    // and skips the test.
    const Vector3 onPlane = camera.orthographic ? ray.origin : ray.PointAt(-ray.origin.z / ray.direction.z);
    if (IsFinite(onPlane))
        for (const RaycastHit2D& hit : Physics2D::RaycastAll(onPlane, {}, 0, mask))
            hits.push_back({hit.collider->Owner(), {hit.point, hit.collider->GetTransform().Position().z}});
    return hits;
}

/// The widget that a collider stands for: its object's own, else the topmost below it.
Ref<Widget> WidgetOf(SceneObject& object)
{
    if (const Ref<Widget> own = object.GetComponent<Widget>())
        return own;

    Ref<Widget> topmost;
    for (const Ref<Widget>& widget : object.GetComponentsInChildren<Widget>())
        if (!topmost || widget->Rank() > topmost->Rank())
            topmost = widget;
    return topmost;
}

Ref<SceneObject> PickTopmost(const Camera& camera, Vector2 screenPoint)
{
    Ref<SceneObject> best;
    std::pair<int, Widget::Order> bestRank;
    for (const Hit& hit : HitsThrough(camera, screenPoint))
    {
        const Ref<Widget> widget = WidgetOf(*hit.object);
        // A widget found below the object may belong to another panel, so only the object's own
        // widget may name the panel; otherwise the one above the object counts.
        const bool ownWidget = widget && &widget->Owner() == hit.object.Get();
        const Ref<Panel> panel = ownWidget ? widget->GetPanel() : Panel::Above(hit.object->GetTransform());
        if (panel && (panel->FinalAlpha() == 0 || !panel->Shows(hit.point)))
            continue;

        // Pairs compare by their first part first: any widget on a panel of depth 5 beats all
        // those on depth 3. Hits without a panel come last. On a tie the earlier hit stays, which
        // among 3D hits is the nearer one.
        const std::pair rank(panel ? panel->Depth() : INT_MIN, widget ? widget->Rank() : Widget::Order());
        if (!best || rank > bestRank)
        {
            best = hit.object;
            bestRank = rank;
        }
    }
    return best;
}
} // namespace

// Clearing the distance and the drag flag makes the heir pass the drag threshold by itself. It is
// sent no `OnPress(true)`, though the release will reach it.
void TouchRecord::HandOver(SceneObject& object)
{
    delta = totalDelta = {};
    touchBegan = dragStarted = false;
    pressStarted = true;
    current = last = pressed = dragged = object;
}

// Messages to a null receiver are skipped, so the former object gets no release either.
void TouchRecord::Drop()
{
    dragStarted = false;
    current = pressed = dragged = nullptr;
}

void UiCamera::Describe(Registry& types)
{
    using T = TouchRecord;
    types.Class<T>("TouchRecord")
        .Field("position", &T::position)
        .Field("delta", &T::delta)
        .Field("totalDelta", &T::totalDelta)
        .Field("current", &T::current)
        .Field("last", &T::last)
        .Field("pressed", &T::pressed)
        .Field("dragged", &T::dragged)
        .Field("touchBegan", &T::touchBegan)
        .Field("pressStarted", &T::pressStarted)
        .Field("dragStarted", &T::dragStarted)
        .Method("HandOver", &T::HandOver)
        .Method("Drop", &T::Drop);

    types.Class<UiCamera, Component>("UiCamera")
        .StaticProperty("camera", &GetCamera)
        .StaticProperty("currentTouch", &CurrentTouch)
        .StaticProperty("currentTouchId", &CurrentTouchId)
        .Static("Pick", &Pick);
}

Ref<Camera> UiCamera::GetCamera()
{
    // The lowest depth comes first here, whereas `Pick` begins at the highest.
    const std::vector<Ref<Camera>> cameras = UiCameras();
    return cameras.empty() ? nullptr : cameras.front();
}

Ref<TouchRecord> UiCamera::CurrentTouch()
{
    return State<TouchRouter>().currentTouch;
}

int UiCamera::CurrentTouchId()
{
    return State<TouchRouter>().currentId;
}

// `GetTouch` makes a record when the id has none, so a touch is current even without a finger. The
// router removes such a record in its next pass.
UiCamera::TouchScope::TouchScope(int id)
    : touch(State<TouchRouter>().currentTouch, GetTouch(id)), touchId(State<TouchRouter>().currentId, id)
{}

Ref<TouchRecord> UiCamera::GetTouch(int id, bool create)
{
    return State<TouchRouter>().RecordOf(id, create);
}

void UiCamera::SetCoveredAreas(std::vector<Rect> areas)
{
    // Replaces the whole list, so an empty one frees the screen again.
    State<CoveredAreas>().areas = std::move(areas);
}

Ref<SceneObject> UiCamera::Pick(Vector2 screenPoint)
{
    if (std::ranges::any_of(State<CoveredAreas>().areas, [&](const Rect& area) { return area.Contains(screenPoint); }))
        return nullptr;

    const std::vector<Ref<Camera>> cameras = UiCameras();
    for (auto camera = cameras.rbegin(); camera != cameras.rend(); ++camera)
        if (const Ref<SceneObject> object = PickTopmost(**camera, screenPoint))
            return object;

    // The scene is asked only while some UI camera is enabled. Its hits come nearest first, so the
    // first one outside a panel wins, whatever its rank.
    if (const Ref<Camera> main = Camera::Main(); main && !cameras.empty())
        for (const Hit& hit : HitsThrough(*main, screenPoint))
            if (!Panel::Above(hit.object->GetTransform())) // Widgets have had their turn.
                return hit.object;
    return nullptr;
}

void UiCamera::OnCreate()
{
    // Called for its effect alone: the router's constructor subscribes to the touch stage.
    State<TouchRouter>();
    if (GetComponent<Camera>())
        return;

    const Ref<Camera> camera = Owner().AddComponent<Camera>();
    // Depth 1 draws after a camera of depth 0, and clearing only the depth buffer keeps that
    // picture behind the UI. The negative near plane takes in widgets on both sides of the
    // camera's own position.
    camera->depth = 1;
    camera->clearFlags = CameraClearFlags::Depth;
    camera->cullingMask = Layers::MaskOf(Owner().Layer());
    camera->orthographic = true;
    camera->orthographicSize = HalfHeight;
    camera->nearClipPlane = -10;
    camera->farClipPlane = 10;
}
