#pragma once

#include "platform/ui/ui_root.h"
#include "support/engine_test.h"

/// An `EngineTest` for checks that are written in Lua, with these globals:
///
///     near(actual, expected)        asserts that two numbers, vectors or colours are about equal
///     same(list, "a|b")             asserts the items of a list
///     fails(f, ...)                 asserts that the call is an error
///     make(name, parent, types...)  a new object, and the components that were added to it
class UtilityTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        RunLua(R"lua(
            G, Q, V, V2, V3, V4 = GameUtils, QZUtils, QZVEXITools, Vector2, Vector3, Vector4

            function near(actual, expected)
                if type(expected) == "number" then actual, expected = { x = actual }, { x = expected } end
                for field in ("xyzwrgba"):gmatch(".") do
                    -- A vector or colour has only some of these, and reading one that it lacks is an error.
                    local has, wanted = pcall(function() return expected[field] end)
                    if has and wanted and not (math.abs(actual[field] - wanted) < 0.002) then
                        error(("%s is %s, not %s"):format(field, actual[field], wanted), 2)
                    end
                end
            end

            function same(list, expected)
                if table.concat(list, "|") ~= expected then error("got " .. table.concat(list, "|"), 2) end
            end

            function fails(...)
                if pcall(...) then error("the call succeeded", 2) end
            end

            function make(name, parent, ...)
                local object, components = SceneObject(name), {}
                if parent then Q.AddChild(parent, object, true) end
                for i, type in ipairs({ ... }) do components[i] = object:AddComponent(type) end
                return object, table.unpack(components)
            end
        )lua");
    }

    /// Scripts know its object as `ui`.
    void AddUiRoot() { SetLuaGlobal("ui", Ref(UiRoot::Create()->Owner())); }
};
