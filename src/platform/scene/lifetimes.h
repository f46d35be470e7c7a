#pragma once

#include "platform/scene/engine_object.h"

/// Knows every living `EngineObject`, and carries out deferred destruction.
class Lifetimes
{
public:
    ~Lifetimes();

    void Enlist(EngineObject& object);
    void Delist(EngineObject& object);
    std::vector<Ref<EngineObject>> Living() const;

    /// `time` is on the scaled clock.
    void Doom(Ref<EngineObject> object, double time);

    /// Keeps a destroyed object's memory until the frame ends, since its own code may still be running.
    void Bury(EngineObject& object) { buried.emplace_back(object); }

    void EndFrame();
    void DestroyEverything();

private:
    struct Doomed
    {
        Ref<EngineObject> object;
        double time;
    };

    EngineObject* first = nullptr;
    EngineObject* last = nullptr;
    std::vector<Doomed> doomed;
    std::vector<Ref<EngineObject>> buried;
};
