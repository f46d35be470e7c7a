/*
 * Compares the contacts of one step with those remembered from the step before and reports the
 * difference to the objects involved. Send swaps in the new set first, then sends exits from the
 * old list, then enters and stays from the new one. Each message goes through Tell, which composes
 * its name, and TellSide, which delivers it to one side.
 */
#include "platform/physics/simulation/contact_messages.h"

#include "platform/physics/collision.h"
#include "platform/scene/scene_object.h"

#include <algorithm>
#include <fmt/core.h>

namespace
{
void TellSide(std::string_view message, const Contact& contact, bool toFirst)
{
    const Contact::Side& own = toFirst ? contact.first : contact.second;
    const Contact::Side& other = toFirst ? contact.second : contact.first;

    Variant argument = other.collider;
    if (!contact.isTrigger)
    {
        const Ref<Collision> collision = New<Collision>();
        collision->collider = other.collider;
        collision->body = other.body;
        collision->point = contact.point;
        // The stored normal points toward the first side, so it is flipped for the second and each
        // receiver sees one that points toward itself.
        collision->normal = toFirst ? contact.normal : -contact.normal;
        collision->relativeVelocity = other.velocity - own.velocity;
        argument = collision;
    }

    // Any handler may destroy any of the four.
    if (own.collider && other.collider)
        own.collider->Owner().SendMessage(message, argument);
    // A body on the collider's own object is skipped, or that object would get the message twice.
    // The references are tested again because the first message may have destroyed them.
    if (own.collider && other.collider && own.body && &own.body->Owner() != &own.collider->Owner())
        own.body->Owner().SendMessage(message, argument);
}
} // namespace

void ContactMessages::Send(std::vector<Contact> found)
{
    const std::vector<Contact> before = std::exchange(contacts, {});
    const std::set<Key> keysBefore = std::exchange(keys, {});
    for (Contact& contact : found)
        if (keys.insert(KeyOf(contact)).second)
            contacts.push_back(std::move(contact));

    for (const Contact& contact : before)
        if (!keys.contains(KeyOf(contact)))
            Tell(contact, "Exit");
    for (const Contact& contact : contacts)
        Tell(contact, keysBefore.contains(KeyOf(contact)) ? "Stay" : "Enter");
}

ContactMessages::Key ContactMessages::KeyOf(const Contact& contact)
{
    // Sorting the pointers gives one key whichever side a solver names first. With the trigger
    // flag in the key, a pair that turns from solid to trigger gets a collision exit and a trigger
    // enter.
    const auto [low, high] = std::minmax({contact.first.collider.Get(), contact.second.collider.Get()}, std::less());
    return {low, high, contact.isTrigger};
}

void ContactMessages::Tell(const Contact& contact, std::string_view phase) const
{
    // A trigger contact in phase "Enter" with suffix "2D" gives "OnTriggerEnter2D".
    const std::string message = fmt::format("On{}{}{}", contact.isTrigger ? "Trigger" : "Collision", phase, suffix);
    TellSide(message, contact, true);
    TellSide(message, contact, false);
}
