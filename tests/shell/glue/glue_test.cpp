#include "support/engine_test.h"

namespace
{
using Glue = EngineTest;

TEST_F(Glue, EachQueryIsAnsweredByTheLastHandlerOfItsOwnEvent)
{
    RunLua(R"(
        local hooks = SceneObject():AddComponent(Cs2LuaMessage)
        for name, answer in pairs({GetScrollItemTemplate = "a|b", GetResourcePath = "path", CanGameCost = true,
                                   GameCost = true, IsGameCost = true}) do
            local function ask() return hooks["Super" .. name](hooks, table.unpack({"key"}, 1, answer == "path" and 0 or 1)) end
            assert(not ask(), name)
            hooks["On" .. name]:Add(function() end)
            hooks["On" .. name]:Add(function(sender) return sender == hooks and answer end)
            assert(ask() == answer, name)
        end)");
}

TEST_F(Glue, ATextIsReadAsTheTypeOfTheValueItReplaces)
{
    RunLua(R"(local read = Lua2CsAgreement.String2Type
              assert(read("", "7") == "7" and read(0, "7") == 7 and read(0.5, "1.5") == 1.5 and read(nil, "7") == nil)
              assert(read(false, "true") == true and read(true, "True") == false)
              assert(not pcall(read, 0, "1.5")))");
}

TEST_F(Glue, TheUpdateHelperRaisesWhatIsSwitchedOn)
{
    RunLua(R"(helper, deltas = SceneObject():AddComponent(UpdateHelper), {}
              for _, name in ipairs({"OnUpdate", "OnFixedUpdate", "OnLateUpdate"}) do
                  helper[name]:Add(function(_, delta) deltas[name] = math.floor(1 / delta + 0.5) end)
              end)");
    Step(3);
    RunLua(R"(assert(deltas.OnUpdate == 60 and not deltas.OnFixedUpdate and not deltas.OnLateUpdate)
              deltas = {}
              helper.EnableUpdate, helper.EnableFixedUpdate, helper.EnableLateUpdate = false, true, true)");
    Step(3);
    RunLua("assert(not deltas.OnUpdate and deltas.OnFixedUpdate == 50 and deltas.OnLateUpdate == 60)");
}

TEST_F(Glue, TweenSettingsComeFromATemplateAndAreFoundByNameOrIndex)
{
    AddBuiltIn("Tweens.prefab", R"({"components": [
        {"type": "ToLuaGameConfigList", "m_configList": [{"name": "a", "tweenTime": 1}, {"name": "a", "tweenEase": 6}]},
        {"type": "LuaSingleTweenConfigBase", "m_particle": [{"m_particleParent": "@."}]}]})");
    RunLua(R"(local object = Instantiate(Resources.Load("Tweens"))
              local list = object:GetComponent(ToLuaGameConfigList)
              assert(list:GetFromName("a").TweenTime == 1 and list:GetFromName("A") == nil)
              assert(list:GetFromIndex(1).TweenEase == Ease.OutQuad)
              assert(list:GetFromIndex(-1) == nil and list:GetFromIndex(2) == nil)
              assert(object:GetComponent(LuaSingleTweenConfigBase).m_particle[1].m_particleParent == object))");
}
} // namespace
