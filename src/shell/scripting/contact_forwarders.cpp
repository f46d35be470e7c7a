#include "shell/scripting/contact_forwarders.h"

#include "platform/reflect/registry.h"
#include "platform/scene/scene_object.h"
#include "shell/scripting/lua_behaviour.h"

#include <algorithm>

namespace
{
/// Everything about a kind of forwarder follows from its `Routes`.
template <class Kind>
class Forwarder : public LuaBehaviourMessageBase
{
public:
    /// A message, which is also the name of the script's function, and where that function is kept.
    struct Route
    {
        const char* message;
        Handler Kind::*handler;
    };

    static void Describe(Registry& types, std::string_view name)
    {
        TypeBuilder<Kind> type = types.Class<Kind, LuaBehaviourMessageBase>(name);
        DescribeRoutesFrom<0>(type);
    }

    static void AddIfHandled(LuaBehaviour& luaBehaviour)
    {
        const auto isHandled = [&](const Route& route) { return bool(Find(luaBehaviour, route)); };
        if (std::ranges::any_of(Kind::Routes, isHandled))
            luaBehaviour.Owner().AddComponent<Kind>()->Setup(luaBehaviour);
    }

    void Setup(LuaBehaviour& luaBehaviour) override
    {
        LuaBehaviourMessageBase::Setup(luaBehaviour);
        for (const Route& route : Kind::Routes)
            static_cast<Kind&>(*this).*route.handler = Find(luaBehaviour, route);
    }

private:
    static Handler Find(const LuaBehaviour& luaBehaviour, const Route& route)
    {
        const Ref<LuaTable> instance = luaBehaviour.GetTable();
        return instance ? instance->Get<Handler>(route.message) : nullptr;
    }

    template <std::size_t Index>
    static void DescribeRoutesFrom(TypeBuilder<Kind>& type)
    {
        static constexpr Route route = Kind::Routes[Index];
        type.Internal(std::string("lua") + route.message, route.handler)
            .Message(route.message, [](Kind& self, Object& contact) {
                if (self.mLuaBehaviour)
                    (self.*route.handler)(self.mLuaBehaviour->returnScriptEnv, contact);
            });
        if constexpr (Index + 1 < std::size(Kind::Routes))
            DescribeRoutesFrom<Index + 1>(type);
    }
};

struct LuaTriggerBehaviour2D final : Forwarder<LuaTriggerBehaviour2D>
{
    Handler luaOnTriggerEnter2D, luaOnTriggerExit2D;

    static constexpr Route Routes[] = {{"OnTriggerEnter2D", &LuaTriggerBehaviour2D::luaOnTriggerEnter2D},
                                       {"OnTriggerExit2D", &LuaTriggerBehaviour2D::luaOnTriggerExit2D}};
};

struct LuaTriggerBehaviour final : Forwarder<LuaTriggerBehaviour>
{
    Handler luaOnTriggerEnter, luaOnTriggerExit;

    static constexpr Route Routes[] = {{"OnTriggerEnter", &LuaTriggerBehaviour::luaOnTriggerEnter},
                                       {"OnTriggerExit", &LuaTriggerBehaviour::luaOnTriggerExit}};
};

struct LuaCollisionBehaviour2D final : Forwarder<LuaCollisionBehaviour2D>
{
    Handler luaOnCollisionEnter2D, luaOnCollisionExit2D;

    static constexpr Route Routes[] = {{"OnCollisionEnter2D", &LuaCollisionBehaviour2D::luaOnCollisionEnter2D},
                                       {"OnCollisionExit2D", &LuaCollisionBehaviour2D::luaOnCollisionExit2D}};
};

struct LuaCollisionBehaviour final : Forwarder<LuaCollisionBehaviour>
{
    Handler luaOnCollisionEnter, luaOnCollisionExit;

    static constexpr Route Routes[] = {{"OnCollisionEnter", &LuaCollisionBehaviour::luaOnCollisionEnter},
                                       {"OnCollisionExit", &LuaCollisionBehaviour::luaOnCollisionExit}};
};

struct LuaCollisionStayBehaviour final : Forwarder<LuaCollisionStayBehaviour>
{
    Handler luaOnCollisionStay;

    static constexpr Route Routes[] = {{"OnCollisionStay", &LuaCollisionStayBehaviour::luaOnCollisionStay}};
};

struct LuaCollisionStayBehaviour2D final : Forwarder<LuaCollisionStayBehaviour2D>
{
    Handler luaOnCollisionStay2D;

    static constexpr Route Routes[] = {{"OnCollisionStay2D", &LuaCollisionStayBehaviour2D::luaOnCollisionStay2D}};
};
} // namespace

void LuaBehaviourMessageBase::Describe(Registry& types)
{
    types.Class<LuaBehaviourMessageBase, Component>("LuaBehaviourMessageBase")
        .Field("mLuaBehaviour", &LuaBehaviourMessageBase::mLuaBehaviour)
        .NotSaved()
        .Method("Setup", &LuaBehaviourMessageBase::Setup);
    LuaTriggerBehaviour2D::Describe(types, "LuaTriggerBehaviour2D");
    LuaTriggerBehaviour::Describe(types, "LuaTriggerBehaviour");
    LuaCollisionBehaviour2D::Describe(types, "LuaCollisionBehaviour2D");
    LuaCollisionBehaviour::Describe(types, "LuaCollisionBehaviour");
    LuaCollisionStayBehaviour::Describe(types, "LuaCollisionStayBehaviour");
    LuaCollisionStayBehaviour2D::Describe(types, "LuaCollisionStayBehaviour2D");
}

void LuaBehaviourMessageBase::AddAllFor(LuaBehaviour& luaBehaviour)
{
    LuaTriggerBehaviour2D::AddIfHandled(luaBehaviour);
    LuaTriggerBehaviour::AddIfHandled(luaBehaviour);
    LuaCollisionBehaviour2D::AddIfHandled(luaBehaviour);
    LuaCollisionBehaviour::AddIfHandled(luaBehaviour);
    LuaCollisionStayBehaviour::AddIfHandled(luaBehaviour);
    LuaCollisionStayBehaviour2D::AddIfHandled(luaBehaviour);
}

void LuaBehaviourMessageBase::Setup(LuaBehaviour& luaBehaviour)
{
    mLuaBehaviour = luaBehaviour;
}
