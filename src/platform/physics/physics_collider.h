#pragma once

#include "platform/scene/component.h"

#include <list>
#include <span>

class PhysicsSpace;

/// What 3D and 2D colliders share. A collider counts while it is enabled and its object is active; one without extent,
/// or with a value that is not a number, meets nothing. It belongs to the nearest enabled body on or above its object.
///
/// Contacts are messages to the objects of both colliders and of their bodies. "OnTriggerEnter", "OnTriggerStay" and
/// "OnTriggerExit" carry the other collider and need a trigger and a body that is not static. "OnCollisionEnter",
/// "OnCollisionStay" and "OnCollisionExit" carry a `Collision` and need a dynamic body. In 2D the names end in "2D".
/// No exit is sent for a collider that has been destroyed.
class PhysicsCollider : public Component
{
public:
    static void Describe(Registry& types);

    /// A trigger reports what overlaps it and blocks nothing.
    bool isTrigger = false;

protected:
    void OnEnable() override;
    void OnDisable() override;

    static std::size_t HashOf(std::span<const std::byte> bytes);

private:
    friend class PhysicsSpace;

    virtual PhysicsSpace& Space() const = 0;

    /// Changes with its shape in its own space.
    virtual std::size_t ShapeHash() const = 0;

    std::list<PhysicsCollider*>::iterator listed;
};
