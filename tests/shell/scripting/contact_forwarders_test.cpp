#include "shell/scripting/contact_forwarders.h"
#include "support/app_test.h"

namespace
{
/// A class with the functions that the global `wanted` names. They note their calls in `heard`, a run of them as one.
constexpr char Listener[] = R"(
    local class = {}
    for name in wanted:gmatch("%w+") do
        class[name] = function(self, contact)
            assert(self.this == this)
            local note = name .. ":" .. (name:find("Trigger") and contact or contact.collider).name
            if heard[#heard] ~= note then heard[#heard + 1] = note end
        end
    end
    function class.New() return setmetatable({}, {__index = class}) end
    return class)";

class ContactForwarders : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        AddGame("Farm");
        AddContent("Assets/Game/Farm/Listener.lua.txt", Listener);
        AddContent("Assets/MainApp/Listener.lua.txt", Listener);
        Boot();
        StartGame("Farm");
    }

    /// Drops a scripted crate through a gate onto a floor, and takes it away again.
    void DropCrate(const std::string& suffix, const std::string& wanted)
    {
        RunInGame("suffix, wanted = '" + suffix + "', '" + wanted + "'");
        RunInGame(R"(
            local function box(name, y)
                local object = SceneObject(name)
                object.transform.position = Vector3(0, y, 0)
                return object:AddComponent(_G["BoxCollider" .. suffix])
            end
            heard = {}
            box("floor", 0)
            box("gate", 3).isTrigger = true
            crate = box("crate", 5).sceneObject
            crate:AddComponent(_G["Rigidbody" .. suffix])
            crate:AddComponent(LuaBehaviour):SetScript("Listener.lua.txt"))");
        StepSeconds(2);
        RunInGame("crate.transform.position = Vector3(9, 0, 0)");
        Step(3);
    }

    static std::size_t ForwardersOn(std::string_view name)
    {
        return SceneObject::Find(name)->GetComponents<LuaBehaviourMessageBase>().size();
    }
};
} // namespace

TEST_F(ContactForwarders, AClassScriptHearsTriggersAndCollisionsIn3DAnd2D)
{
    for (const std::string suffix : {"", "2D"})
    {
        SCOPED_TRACE(suffix);
        DropCrate(suffix, "OnTriggerEnter OnTriggerExit OnCollisionEnter OnCollisionStay OnCollisionExit "
                          "OnTriggerEnter2D OnTriggerExit2D OnCollisionEnter2D OnCollisionStay2D OnCollisionExit2D");
        EXPECT_EQ(ForwardersOn("crate"), 6u);
        RunInGame(R"(
            local expected = "OnTriggerEnter#:gate OnTriggerExit#:gate " ..
                             "OnCollisionEnter#:floor OnCollisionStay#:floor OnCollisionExit#:floor"
            assert(table.concat(heard, " ") == expected:gsub("#", suffix), table.concat(heard, " "))
            DestroyImmediate(crate))");
    }
}

TEST_F(ContactForwarders, AreAddedOnlyForWhatASubGameScriptHandles)
{
    DropCrate("2D", "OnTriggerEnter2D");
    EXPECT_EQ(ForwardersOn("crate"), 1u);
    RunInGame("assert(table.concat(heard, ' ') == 'OnTriggerEnter2D:gate')");

    RunInMainApp(R"(wanted = "OnTriggerEnter2D"
                    SceneObject("menu"):AddComponent(LuaBehaviourMain):SetScript("Listener.lua.txt"))");
    EXPECT_EQ(ForwardersOn("menu"), 0u);
}
