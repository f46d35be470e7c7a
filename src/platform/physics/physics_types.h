#pragma once

class Registry;

/// Colliders, rigid bodies, collision records and ray casts, in 3D and 2D.
void DescribePhysicsTypes(Registry& types);
