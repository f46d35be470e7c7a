#pragma once

#include "platform/lua/lua_value.h"
#include "platform/scene/component.h"

class LuaBehaviour;

/// Passes one kind of contact message on to the instance of a `LuaBehaviour`, for as long as that component lives.
class LuaBehaviourMessageBase : public Component
{
public:
    /// `contact` is the other collider for a trigger, and otherwise the `Collision`.
    using Handler = Callback<void(Ref<LuaTable> self, Ref<Object> contact)>;

    /// Also describes the six kinds.
    static void Describe(Registry& types);

    /// Adds and sets up a forwarder of each kind that the behaviour's instance has a function for.
    static void AddAllFor(LuaBehaviour& luaBehaviour);

    virtual void Setup(LuaBehaviour& luaBehaviour);

    Ref<LuaBehaviour> mLuaBehaviour;

protected:
    LuaBehaviourMessageBase() = default;
};
