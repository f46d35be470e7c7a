#pragma once

#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"

/// Whether a camera's ray through a point meets a collider of `go` itself. With `rayCastAll` it may lie behind others;
/// without, `hitInfo` is the nearest hit, whoever's it is. A missing camera gives false, and the forms that take none
/// use the main one.
namespace QZUtils
{
bool IsScreenPointHitGameObject(Vector3 screenPt, const Ref<SceneObject>& go, const Ref<Camera>& camera,
                                RaycastHit& hitInfo, bool rayCastAll);
bool IsScreenPointHitGameObject(Vector3 screenPt, const Ref<SceneObject>& go, const Ref<Camera>& camera,
                                bool rayCastAll = false);
bool IsScreenPointHitGameObject(Vector3 screenPt, const Ref<SceneObject>& go, RaycastHit& hitInfo, bool rayCastAll);
bool IsScreenPointHitGameObject(Vector3 screenPt, const Ref<SceneObject>& go, bool rayCastAll);

/// These cast from the camera's position, also for an orthographic one.
bool IsWorldPointHitGameObject(Vector3 worldPoint, const Ref<SceneObject>& go, const Ref<Camera>& camera,
                               RaycastHit& hitInfo, bool rayCastAll);
bool IsWorldPointHitGameObject(Vector3 worldPoint, const Ref<SceneObject>& go, const Ref<Camera>& camera,
                               bool rayCastAll = false);
bool IsWorldPointHitGameObject(Vector3 worldPoint, const Ref<SceneObject>& go, RaycastHit& hitInfo, bool rayCastAll);
bool IsWorldPointHitGameObject(Vector3 worldPoint, const Ref<SceneObject>& go, bool rayCastAll);

/// The nearest hit of any object. Without a camera, through the main one.
bool ScreenPointRaycastClosestPoint(Vector3 screenPt, RaycastHit& hitInfo, int layerMask, float distance,
                                    const Ref<Camera>& camera = {});
} // namespace QZUtils

namespace GameUtils
{
/// Whether a 3D collider of `traget` itself lies under a world position, as the camera or else the UI camera sees it.
bool RayCastHit2D(const Ref<SceneObject>& traget, Vector3 toRayWroldPostion, const Ref<Camera>& camera = {});
bool RayCastHit2D(const Ref<SceneObject>& traget, const Ref<SceneObject>& toRay, const Ref<Camera>& camera = {});

/// `mask` is the name of one layer.
bool RayCastHit2D(const Ref<SceneObject>& traget, const Ref<SceneObject>& toRay, std::string_view mask, float distance,
                  const Ref<Camera>& camera = {});

/// Among the 2D colliders. `hitInfo` is not used.
bool IsScreenPointHitGameObject2D(Vector3 screenPt, const Ref<SceneObject>& go, const Ref<Camera>& camera,
                                  const std::optional<RaycastHit2D>& hitInfo, bool rayCastAll);
} // namespace GameUtils

void DescribeHitTests(Registry& types);
