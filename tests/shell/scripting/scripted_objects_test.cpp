#include "platform/base/text.h"
#include "support/app_test.h"

using testing::ElementsAre;

namespace
{
/// Notes every call that its instance gets in the global `heard`.
constexpr char Probe[] = R"(
    private = this
    local class = {}
    for name in ("Awake Start OnEnable OnDisable OnApplicationFocus ApplicationDidEnterBackground " ..
                 "ApplicationWillEnterForeground Wave Delete OnDestroy"):gmatch("%a+") do
        class[name] = function(self, flag)
            assert(self.this == private)
            _G.heard = (_G.heard or "") .. name .. (flag == nil and "" or "=" .. tostring(flag)) .. " "
        end
    end
    function class.New() return setmetatable({seenByFile = size and size.intValue}, {__index = class}) end
    return class)";

class ScriptedObjects : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        AddGame("Farm");
        AddContent("Assets/MainApp/Probe.lua.txt", Probe);
        AddContent("Assets/Game/Farm/Probe.lua.txt", Probe);
        AddContent("Assets/Game/Farm/Probe.prefab", R"({"children": [{"name": "Hat"}], "components": [{
            "type": "LuaBehaviour", "luaScript": "Assets/Game/Farm/Probe.lua.txt", "injections": [
                {"name": "size", "intValue": 1}, {"name": "size", "intValue": 2}, {"name": "hat", "objValue": "@./Hat"}]
        }]})");
        for (const auto& [name, text] : {std::pair("Silent", ""),
                                         {"Number", "return 1"},
                                         {"NoNew", "return {}"},
                                         {"NoInstance", "return {New = function() end}"},
                                         {"Doomed", "DestroyImmediate(this.sceneObject) return {New = table.pack}"}})
            AddContent(fmt::format("Assets/Game/Farm/{}.lua.txt", name), text);
        Boot();
        StartGame("Farm");
    }
};

TEST_F(ScriptedObjects, GetTheirInjectionsAndTheWholeLifecycle)
{
    RunInGame(R"(object = Instantiate(ResourcesManager.LoadByRelativePath("Probe.prefab"))
                 probe = object:GetComponent(LuaBehaviour)
                 local instance = probe:GetTable()
                 assert(heard == "Awake OnEnable " and private == nil and probe.scriptEnv.private == probe)
                 assert(instance.size.intValue == 2 and instance.seenByFile == 2)
                 assert(instance.hat.objValue.transform.parent == object.transform))");
    Step(2);
    engine->SetFocus(false);
    RunInGame(R"(object:SendMessage("ApplicationDidEnterBackground")
                 probe:ApplicationWillEnterForeground()
                 object:SendMessage("AnimationCallback", "Wave")
                 probe:AnimationCallback("Unknown")
                 Destroy(object)
                 assert(not VessaEngineObjectExtention.IsNull(object)))");
    Step();
    RunInGame(R"(assert(VessaEngineObjectExtention.IsNull(object) and VessaEngineObjectExtention.IsNull(nil))
                 assert(heard == "Awake OnEnable Start OnApplicationFocus=false ApplicationDidEnterBackground " ..
                                 "ApplicationWillEnterForeground Wave OnDisable Delete OnDestroy ", heard))");
}

TEST_F(ScriptedObjects, StartOnceWhenTheirScriptIsSetLater)
{
    RunInMainApp(R"(probe = SceneObject():AddComponent(LuaBehaviourMain)
                    probe:SetScript("Missing.lua.txt")
                    probe:SetScript("Probe.lua.txt")
                    assert(heard == "Awake Start ")
                    probe:SetScript("Probe.lua.txt"))");
    Step(2);
    RunInMainApp("probe.enabled = false; assert(heard == 'Awake Start ')");
    EXPECT_THAT(TakeErrors(), ElementsAre("your script path is error!please check filepath!",
                                          "the script was setup!Don't set again"));
}

TEST_F(ScriptedObjects, WithoutAnInstanceForwardNothingAndNameTheFileAtFault)
{
    RunInGame(R"(
        for name, fails in pairs({Silent = false, Doomed = false, Number = true, NoNew = true, NoInstance = true}) do
            local behaviour = SceneObject():AddComponent(LuaBehaviour)
            local ok, message = pcall(behaviour.SetScript, behaviour, name .. ".lua.txt")
            assert(ok ~= fails and (ok or message:find("Assets/Game/Farm/" .. name .. ".lua.txt:", 1, true)), message)
            assert(behaviour.returnScriptEnv == nil)
            Destroy(behaviour)
        end)");
    Step(2);
}
} // namespace
