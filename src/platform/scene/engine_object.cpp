/*
 * Carries out the creation, copying and end of engine objects together with `Lifetimes`.
 * Construction enlists an object; `Destroy` only queues it there, and the queue leads to
 * `DestroyImmediate`, which calls `Dismantle`. An object leaves the list at most once, either in
 * `FinishDestruction` or in its destructor.
 */
#include "platform/scene/engine_object.h"

#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "platform/reflect/references.h"
#include "platform/reflect/registry.h"
#include "platform/scene/clock.h"
#include "platform/scene/lifetimes.h"
#include "platform/scene/transform.h"

namespace
{
void RefuseTransform(const Ref<EngineObject>& object)
{
    if (object.As<Transform>())
        throw InvalidOperationError("A transform cannot be destroyed; destroy its object");
}
} // namespace

void EngineObject::Describe(Registry& types)
{
    types.Class<EngineObject>("EngineObject").Property("name", &EngineObject::Name, &EngineObject::SetName);
    types.Globals().Static("Destroy", &Destroy).Defaults(0).Static("DestroyImmediate", &DestroyImmediate);
}

EngineObject::EngineObject()
{
    State<Lifetimes>().Enlist(*this);
}

EngineObject::~EngineObject()
{
    // A destroyed object was delisted before; doing it again would patch its former neighbours
    // through stale links.
    if (!IsDestroyed())
        State<Lifetimes>().Delist(*this);
}

Ref<EngineObject> EngineObject::Duplicate()
{
    const TypeInfo& type = TypeOf(*this);
    if (!type.create)
        throw InvalidOperationError("A " + type.name + " cannot be copied");

    const Ref<EngineObject> copy = type.create().As<EngineObject>();
    CopySavedMembers(*this, *copy, [](Object& referred) { return Ref<Object>(referred); });
    return copy;
}

void EngineObject::Dismantle()
{
    BeginDestruction();
    Guarded([&] { OnDestroy(); });
    FinishDestruction();
}

void EngineObject::FinishDestruction()
{
    Lifetimes& lifetimes = State<Lifetimes>();
    // Burying comes first: the handle it keeps holds the memory while the remaining steps drop
    // others.
    lifetimes.Bury(*this);
    lifetimes.Delist(*this);
    MarkDestroyed();
    DropReferences(*this);
}

void Destroy(const Ref<EngineObject>& object, float delay)
{
    if (!object)
        return;
    RefuseTransform(object);
    State<Lifetimes>().Doom(object, Time::Now() + delay);
}

void DestroyImmediate(const Ref<EngineObject>& object)
{
    // The copy keeps the object when its `OnDestroy` clears the caller's handle, and the dying
    // test ends a repeated call from there.
    if (const Ref<EngineObject> held = object; held && !held->IsDying())
    {
        RefuseTransform(held);
        held->Dismantle();
    }
}

std::vector<Ref<EngineObject>> LiveObjects()
{
    return State<Lifetimes>().Living();
}
