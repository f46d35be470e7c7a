#pragma once

#include "platform/lua/lua_value.h"

/// A Lua function in the place of a callback. Two are the same handler when they wrap the same function.
struct ScriptCallback final : Callable
{
    ScriptCallback(Ref<LuaFunction> function, const void* identity, const Signature& signature)
        : function(std::move(function)), identity(identity), signature(signature)
    {}

    void Call(void* const* arguments, void* result) override { function->Call(signature, arguments, result); }
    bool IsInert() const override { return IsDestroyed() || !function; }

    bool IsSameAs(const Callable& other) const override
    {
        const auto* twin = dynamic_cast<const ScriptCallback*>(&other);
        return twin && twin->identity == identity;
    }

    const Ref<LuaFunction> function;
    const void* const identity;
    const Signature& signature;
};
