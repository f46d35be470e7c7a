/*
 * Keeps a collider listed in its space exactly between being enabled and disabled; the virtual
 * `Space()` decides whether that is the 3D or the 2D one.
 */
#include "platform/physics/physics_collider.h"

#include "platform/physics/simulation/physics_space.h"
#include "platform/reflect/registry.h"

void PhysicsCollider::Describe(Registry& types)
{
    types.Class<PhysicsCollider, Component>("PhysicsCollider").Field("isTrigger", &PhysicsCollider::isTrigger);
}

void PhysicsCollider::OnEnable()
{
    Space().Add(*this);
}

void PhysicsCollider::OnDisable()
{
    Space().Remove(*this);
}

std::size_t PhysicsCollider::HashOf(std::span<const std::byte> bytes)
{
    // Works on raw bytes, so callers must pass values without padding between them.
    return std::hash<std::string_view>()({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}
