#pragma once

#include "platform/base/object.h"

#include <string>
#include <vector>

class Registry;

/// Something with a name that can be destroyed: a scene object, a component, an asset.
/// Whatever is still alive when the engine shuts down is destroyed then, before any `State` ends.
class EngineObject : public Object
{
public:
    static void Describe(Registry& types);

    EngineObject();
    ~EngineObject() override;

    virtual const std::string& Name() const { return name; }
    virtual void SetName(std::string value) { name = std::move(value); }

    /// True from the moment its destruction begins, which is before its handles test false.
    bool IsDying() const { return dying; }

    /// What `Instantiate` makes of an asset. By default a new object with the same saved members.
    virtual Ref<EngineObject> Duplicate();

protected:
    /// The last call before the handles test false; the place to give back what the GPU or a library holds. It does
    /// not run for an asset whose last handle simply goes away, so such things also need an owner with a destructor.
    virtual void OnDestroy() {}

    /// Carries out `DestroyImmediate`: `BeginDestruction`, `OnDestroy`, `FinishDestruction`.
    virtual void Dismantle();
    void BeginDestruction() { dying = true; }
    void FinishDestruction();

private:
    friend class Lifetimes;
    friend void DestroyImmediate(const Ref<EngineObject>& object);

    std::string name;
    EngineObject* previousAlive = nullptr;
    EngineObject* nextAlive = nullptr;
    bool dying = false;
};

/// Destroys the object at the end of the frame in which `delay` seconds have passed. Nothing for a missing object.
void Destroy(const Ref<EngineObject>& object, float delay = 0);

/// Destroys the object now. Plain references to it stay valid until the frame ends.
void DestroyImmediate(const Ref<EngineObject>& object);

/// Every object that is not destroyed, in or outside a scene, oldest first.
std::vector<Ref<EngineObject>> LiveObjects();
