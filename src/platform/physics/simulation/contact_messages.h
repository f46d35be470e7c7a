#pragma once

#include "platform/physics/physics_collider.h"
#include "platform/physics/rigid_bodies.h"

#include <set>
#include <string>

/// Two colliders that touch or overlap.
struct Contact
{
    struct Side
    {
        Ref<PhysicsCollider> collider;
        Ref<PhysicsBody> body;
        Vector3 velocity;
    };

    Side first, second;
    bool isTrigger = false;
    Vector3 point;
    Vector3 normal; ///< From the second toward the first.
};

/// Turns the contacts of one step after another into enter, stay and exit messages.
class ContactMessages
{
public:
    /// `suffix` ends the name of every message.
    explicit ContactMessages(std::string suffix) : suffix(std::move(suffix)) {}

    /// Exits go first. Of several contacts between the same two colliders, the first counts.
    void Send(std::vector<Contact> found);

private:
    using Key = std::tuple<const PhysicsCollider*, const PhysicsCollider*, bool>;

    static Key KeyOf(const Contact& contact);
    void Tell(const Contact& contact, std::string_view phase) const;

    std::string suffix;
    std::vector<Contact> contacts;
    std::set<Key> keys; ///< Of `contacts`.
};
