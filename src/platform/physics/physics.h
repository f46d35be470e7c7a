#pragma once

#include "platform/physics/colliders.h"
#include "platform/physics/colliders_2d.h"
#include "platform/scene/layers.h"

#include <limits>

/// Ray casts among the enabled 3D colliders, triggers too, as their transforms stand at that moment.
namespace Physics
{
inline constexpr float Unlimited = std::numeric_limits<float>::infinity();
inline constexpr int DefaultLayers = ~Layers::MaskOf(Layers::IgnoreRaycast);

/// The nearest hit. The ray's direction may have any length.
std::optional<RaycastHit> Raycast(const Ray& ray, float distance = Unlimited, int layerMask = DefaultLayers);

/// One hit for each collider, nearest first; equally near ones in the order they were enabled.
std::vector<RaycastHit> RaycastAll(const Ray& ray, float distance = Unlimited, int layerMask = DefaultLayers);

void Describe(Registry& types);
} // namespace Physics

/// The same among the 2D colliders. Those that contain the origin are hit at distance 0, also by a ray without a
/// direction. Of equally near hits, the object with the lower z comes first.
namespace Physics2D
{
std::optional<RaycastHit2D> Raycast(Vector2 origin, Vector2 direction, float distance = Physics::Unlimited,
                                    int layerMask = Physics::DefaultLayers);
std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = Physics::Unlimited,
                                     int layerMask = Physics::DefaultLayers);

void Describe(Registry& types);
} // namespace Physics2D
