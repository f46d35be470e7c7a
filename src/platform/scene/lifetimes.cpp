/*
 * Links living objects through their own pointers, oldest first, and holds two queues: objects
 * doomed to die at a given time, and dead ones whose memory must last the frame. `EndFrame` passes
 * what is due in the first to `DestroyImmediate`, which leads to burial in the second, and then
 * frees the second. `DestroyEverything` works through the living in rounds and finishes with
 * `EndFrame`.
 */
#include "platform/scene/lifetimes.h"

#include "platform/scene/clock.h"
#include "platform/scene/transform.h"

#include <algorithm>

namespace
{
/// Destroying an object may create or doom others. Scripts could keep that up for ever.
constexpr int MaxRounds = 32;
} // namespace

Lifetimes::~Lifetimes()
{
    // Objects freed here may still delist themselves, so the queues go while the list is intact.
    doomed.clear();
    buried.clear();
    for (EngineObject* object = first; object; object = object->nextAlive)
        object->MarkDestroyed(); // So that it no longer looks for this list.
}

void Lifetimes::Enlist(EngineObject& object)
{
    object.previousAlive = last;
    (last ? last->nextAlive : first) = &object;
    last = &object;
}

void Lifetimes::Delist(EngineObject& object)
{
    (object.previousAlive ? object.previousAlive->nextAlive : first) = object.nextAlive;
    (object.nextAlive ? object.nextAlive->previousAlive : last) = object.previousAlive;
}

std::vector<Ref<EngineObject>> Lifetimes::Living() const
{
    std::vector<Ref<EngineObject>> objects;
    for (EngineObject* object = first; object; object = object->nextAlive)
        if (object->ReferenceCount() > 0) // Else it is being constructed or freed.
            objects.emplace_back(object);
    return objects;
}

void Lifetimes::Doom(Ref<EngineObject> object, double time)
{
    doomed.push_back({std::move(object), time});
}

void Lifetimes::EndFrame()
{
    const auto isDue = [](const Doomed& entry) { return !entry.object || Time::HasReached(entry.time); };
    for (int round = 0; round < MaxRounds && std::ranges::any_of(doomed, isDue); ++round)
    {
        // The queue is moved out first, since destroying an object may doom others; those are
        // looked at in the next round.
        for (Doomed& entry : std::exchange(doomed, {}))
        {
            if (isDue(entry))
                DestroyImmediate(entry.object);
            else
                doomed.push_back(std::move(entry));
        }
    }
    std::exchange(buried, {});
}

void Lifetimes::DestroyEverything()
{
    for (int round = 0; round < MaxRounds && first; ++round)
    {
        const std::vector<Ref<EngineObject>> objects = Living();
        // Newest first; what an `OnDestroy` creates is met in the next round.
        for (auto object = objects.rbegin(); object != objects.rend(); ++object)
            if (!object->As<Transform>()) // It goes with its object.
                DestroyImmediate(*object);
    }
    EndFrame();
}
