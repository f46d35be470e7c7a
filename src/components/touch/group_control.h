#pragma once

#include "platform/base/event.h"
#include "platform/scene/scene_object.h"

/// Marks its object as one that a `GroupControl` can hold.
class GroupControlAdapter : public Component
{
public:
    static void Describe(Registry& types);

    using EventBeforeDestroy = Event<void(Ref<GroupControlAdapter> sender)>;
    EventBeforeDestroy BeforeDestroy;

protected:
    virtual void SuperStar() {}
    virtual void SuperDestroy() { BeforeDestroy(this); }

private:
    void OnFirstFrame() override { SuperStar(); }
    void OnDestroy() override { SuperDestroy(); }
};

/// Releases the pressed members of a group of draggable objects all at once. Destroyed members leave it by themselves.
class GroupControl final : public Component
{
public:
    static void Describe(Registry& types);

    /// Nothing for an object without a `GroupControlAdapter`.
    void AddGameObject2Array(const Ref<SceneObject>& go);
    void ClearArray() { m_array.clear(); }
    void RemoveMissing();
    void BeforeDestroy(const Ref<GroupControlAdapter>& sender);
    void SetPressFalse();

    std::vector<Ref<GroupControlAdapter>> m_array;

private:
    void OnFirstFrame() override;
};
