/*
 * Tells whether a camera's ray through a point meets a collider of a given object. The `QZUtils`
 * forms that share a name reduce to the one with a camera and a `hitInfo`, which builds the ray
 * and leaves the choice of hit to `RayHits`. The `RayCastHit2D` forms go through `LiesUnder`
 * instead, which accepts the target at any place among the hits. In `IsScreenPointHitGameObject2D`
 * the 2D physics is asked, in the others the 3D one. Nothing is kept between calls.
 */
#include "core/screen/hit_tests.h"

#include "platform/reflect/registry.h"
#include "platform/ui/ui_camera.h"

#include <algorithm>

namespace
{
// Compares the collider's own object, so a collider on a child does not count for its parent. The
// answer points into `hits` and is valid only as long as that vector; callers that pass a
// temporary use it just as a yes or no within the same expression. It serves 3D and 2D hits alike.
template <class Hit>
const Hit* HitOn(const Ref<SceneObject>& go, const std::vector<Hit>& hits)
{
    const auto found = std::ranges::find_if(hits, [&](const Hit& hit) { return go == &hit.collider->Owner(); });
    return found != hits.end() ? &*found : nullptr;
}

bool RayHits(const Ray& ray, const Ref<SceneObject>& go, RaycastHit& hitInfo, bool rayCastAll)
{
    const std::vector<RaycastHit> hits = Physics::RaycastAll(ray);
    // Without `rayCastAll` the front of the list is taken as the nearest hit, so this relies on
    // the order of `RaycastAll`. Say the ray meets a wall and then a button, and `go` is the
    // button: with `rayCastAll` the hit is the button and the answer true; without, the hit is the
    // wall and the answer false.
    const RaycastHit* taken = rayCastAll ? HitOn(go, hits) : hits.empty() ? nullptr : &hits.front();
    // Filled in before the owner is compared, so the caller can see what blocked the ray even when
    // the answer is false.
    if (taken)
        hitInfo = *taken;
    return taken && go == &taken->collider->Owner();
}

// Only the position of the point matters, not what is there: whatever supplies it needs no
// collider. The target may lie in front of it or behind it, or be covered by other objects.
bool LiesUnder(const Ref<SceneObject>& target, Vector3 world, const Ref<Camera>& camera,
               float distance = Physics::Unlimited, int layerMask = Physics::DefaultLayers)
{
    const Ref<Camera> viewer = camera ? camera : UiCamera::GetCamera();
    if (!target || !viewer)
        return false;

    // The detour over the screen point gives the ray that the camera itself has through that spot,
    // so it also fits an orthographic camera, whose rays do not all start at its position.
    const Ray ray = viewer->ScreenPointToRay(viewer->WorldToScreenPoint(world));
    return HitOn(target, Physics::RaycastAll(ray, distance, layerMask));
}
} // namespace

namespace QZUtils
{
bool IsScreenPointHitGameObject(Vector3 screenPt, const Ref<SceneObject>& go, const Ref<Camera>& camera,
                                RaycastHit& hitInfo, bool rayCastAll)
{
    // Cleared before the camera is tested, so a missing camera or a miss does not leave the caller
    // with an older hit.
    hitInfo = {};
    return camera && RayHits(camera->ScreenPointToRay(screenPt), go, hitInfo, rayCastAll);
}

bool IsScreenPointHitGameObject(Vector3 screenPt, const Ref<SceneObject>& go, const Ref<Camera>& camera,
                                bool rayCastAll)
{
    RaycastHit dropped;
    return IsScreenPointHitGameObject(screenPt, go, camera, dropped, rayCastAll);
}

bool IsScreenPointHitGameObject(Vector3 screenPt, const Ref<SceneObject>& go, RaycastHit& hitInfo, bool rayCastAll)
{
    // There may be no main camera; the form called here tests for that and answers false.
    return IsScreenPointHitGameObject(screenPt, go, Camera::Main(), hitInfo, rayCastAll);
}

bool IsScreenPointHitGameObject(Vector3 screenPt, const Ref<SceneObject>& go, bool rayCastAll)
{
    return IsScreenPointHitGameObject(screenPt, go, Camera::Main(), rayCastAll);
}

bool IsWorldPointHitGameObject(Vector3 worldPoint, const Ref<SceneObject>& go, const Ref<Camera>& camera,
                               RaycastHit& hitInfo, bool rayCastAll)
{
    hitInfo = {};
    if (!camera)
        return false;

    const Vector3 eye = camera->GetTransform().Position();
    // The point gives a direction, not an end: from an eye at (0, 0, -10) through (0, 0, 0) the
    // direction is (0, 0, 1), and a collider at z = 5 can still be hit.
    return RayHits({eye, Normalized(worldPoint - eye)}, go, hitInfo, rayCastAll);
}

bool IsWorldPointHitGameObject(Vector3 worldPoint, const Ref<SceneObject>& go, const Ref<Camera>& camera,
                               bool rayCastAll)
{
    RaycastHit dropped;
    return IsWorldPointHitGameObject(worldPoint, go, camera, dropped, rayCastAll);
}

bool IsWorldPointHitGameObject(Vector3 worldPoint, const Ref<SceneObject>& go, RaycastHit& hitInfo, bool rayCastAll)
{
    return IsWorldPointHitGameObject(worldPoint, go, Camera::Main(), hitInfo, rayCastAll);
}

bool IsWorldPointHitGameObject(Vector3 worldPoint, const Ref<SceneObject>& go, bool rayCastAll)
{
    return IsWorldPointHitGameObject(worldPoint, go, Camera::Main(), rayCastAll);
}

bool ScreenPointRaycastClosestPoint(Vector3 screenPt, RaycastHit& hitInfo, int layerMask, float distance,
                                    const Ref<Camera>& camera)
{
    const Ray ray = (camera ? camera : Camera::Main())->ScreenPointToRay(screenPt);
    const std::optional<RaycastHit> nearest = Physics::Raycast(ray, distance, layerMask);
    // A miss overwrites `hitInfo` with an empty hit, so the return value and the hit agree.
    hitInfo = nearest.value_or(RaycastHit());
    return nearest.has_value();
}
} // namespace QZUtils

namespace GameUtils
{
bool RayCastHit2D(const Ref<SceneObject>& traget, Vector3 toRayWroldPostion, const Ref<Camera>& camera)
{
    return LiesUnder(traget, toRayWroldPostion, camera);
}

bool RayCastHit2D(const Ref<SceneObject>& traget, const Ref<SceneObject>& toRay, const Ref<Camera>& camera)
{
    // `toRay` is tested first because its transform is read; `LiesUnder` tests the target and the
    // camera.
    return toRay && LiesUnder(traget, toRay->GetTransform().Position(), camera);
}

bool RayCastHit2D(const Ref<SceneObject>& traget, const Ref<SceneObject>& toRay, std::string_view mask, float distance,
                  const Ref<Camera>& camera)
{
    // The physics call takes a mask of layers, so the name is turned into a layer number and that
    // into a mask.
    const int layerMask = Layers::MaskOf(Layers::NameToLayer(mask));
    return toRay && LiesUnder(traget, toRay->GetTransform().Position(), camera, distance, layerMask);
}

bool IsScreenPointHitGameObject2D(Vector3 screenPt, const Ref<SceneObject>& go, const Ref<Camera>& camera,
                                  const std::optional<RaycastHit2D>&, bool rayCastAll)
{
    // Limits the search through all hits only; the single cast below passes no distance.
    constexpr float ReachOfAll = 1000;
    if (!camera)
        return false;

    const Ray ray = camera->ScreenPointToRay(screenPt);
    if (rayCastAll)
        return HitOn(go, Physics2D::RaycastAll(ray.origin, ray.direction, ReachOfAll));

    // Here `go` must own the first collider that is met, while the branch above also accepts it
    // behind others.
    const std::optional<RaycastHit2D> first = Physics2D::Raycast(ray.origin, ray.direction);
    return first && go == &first->collider->Owner();
}
} // namespace GameUtils

void DescribeHitTests(Registry& types)
{
    using namespace GameUtils;
    using namespace QZUtils;
    using Obj = const Ref<SceneObject>&;
    using Cam = const Ref<Camera>&;

    // To a script the hit is a further result, so these forms also serve for those that drop it.
    constexpr auto WithCamera = Overload<Vector3, Obj, Cam, RaycastHit&, bool>;
    constexpr auto WithMainCamera = Overload<Vector3, Obj, RaycastHit&, bool>;
    // `Defaults(false)` follows the forms with a camera only, so a script that relies on the main
    // camera has to pass `rayCastAll` itself. The header draws the same line for C++ callers.
    types.Statics("QZUtils")
        .Static("IsScreenPointHitGameObject", WithCamera(&IsScreenPointHitGameObject))
        .Defaults(false)
        .Static("IsScreenPointHitGameObject", WithMainCamera(&IsScreenPointHitGameObject))
        .Static("IsWorldPointHitGameObject", WithCamera(&IsWorldPointHitGameObject))
        .Defaults(false)
        .Static("IsWorldPointHitGameObject", WithMainCamera(&IsWorldPointHitGameObject))
        .Static("ScreenPointRaycastClosestPoint", &ScreenPointRaycastClosestPoint);

    types.Statics("GameUtils")
        .Static("RayCastHit2D", Overload<Obj, Obj, Cam>(&RayCastHit2D))
        .Static("RayCastHit2D", Overload<Obj, Vector3, Cam>(&RayCastHit2D))
        .Static("RayCastHit2D", Overload<Obj, Obj, std::string_view, float, Cam>(&RayCastHit2D))
        .Static("IsScreenPointHitGameObject2D", &IsScreenPointHitGameObject2D);
}
