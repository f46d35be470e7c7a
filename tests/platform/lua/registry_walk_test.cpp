/*
 * Walks the registered types and calls their members from Lua with bad arguments, then checks that
 * the types named in descriptions are themselves described. RegistryWalk lends the Walker script a
 * few functions of its own: membersOf lists what to call, and the others tell how to get an
 * instance. The script makes receivers and samples, calls each member, and keeps returned objects
 * so that types that scripts cannot make are walked too. After each member it calls endMember,
 * which runs a frame. The Descriptions test at the end calls nothing and only reads the registry.
 */
#include "platform/base/text.h"
#include "platform/reflect/registry.h"
#include "platform/scene/clock.h"
#include "support/engine_test.h"

#include <filesystem>

namespace
{
/// Calls members with one bad argument at a time, the others being plausible so that the call gets somewhere.
/// What the calls return joins the receivers and arguments, which covers the types that scripts cannot make.
constexpr std::string_view Walker = R"lua(
local nan, huge = 0 / 0, math.huge
local Destroy, DestroyImmediate, SceneObject, Vector3 = Destroy, DestroyImmediate, SceneObject, Vector3
local returned, visited = {}, {}

local function lookUp(name)
    local value = _G
    for step in name:gmatch("[^.]+") do
        local found, inner = pcall(function() return value[step] end) -- A hidden type is no member of its outer one.
        value = found and inner or nil
    end
    return value
end

local function keep(ok, ...)
    for i = 1, ok and select("#", ...) or 0 do
        local value = select(i, ...)
        if type(value) == "userdata" then returned[getmetatable(value)] = value end
    end
    return ok and (...) or nil
end

local function make(name)
    local class = lookUp(name)
    if name == "Transform" or name == "Component" then return SceneObject().transform end
    if name == "EngineObject" or name == "Object" then return SceneObject() end
    if isComponent(name) and class then
        local host = SceneObject()
        return keep(pcall(host.AddComponent, host, class)) or returned[name]
    end
    return class and keep(pcall(class)) or create(name) or returned[name]
end

local function destroyed(name)
    local value = make(name)
    pcall(function() DestroyImmediate(value.sceneObject or value) end)
    return value
end

local integers = { 0, -1, 0x7fffffff, -0x80000000, math.maxinteger }
local numbers = { 0, -1, nan, huge, -huge, 3e38, 1e-40 }
local texts = { "", "\0\255{0}%s'\"\n", ("long "):rep(200) }

--- A plausible value of the type, and the bad ones.
local function samples(name)
    local item = name:match("^list of (.*)")
    if item then
        local good, bad = samples(item)
        return { good, good }, { {}, { bad[1], bad[#bad] }, { print, {} } }
    elseif name:find("^map of ") then return {}, { { key = print }, { 1 } }
    elseif name == "boolean" then return true, { false }
    elseif name == "integer" then return 1, integers
    elseif name == "number" then return 0.5, numbers
    elseif name == "string" then return "name", texts
    elseif name == "function" then return function() end, { error }
    elseif name == "table" then return {}, {}
    elseif name == "type" then return Transform, { SceneObject, Vector3, Time }
    elseif name == "plain value or object" then return 1, { "text", nan, destroyed("SceneObject") }
    elseif name:find("^Vector%d$") or name == "Quaternion" or name == "Color" or name == "Rect" then
        local function all(n) return lookUp(name)(table.unpack({ n, n, n, n }, 1, tonumber(name:match("%d")) or 4)) end
        return all(1), { all(0), all(-1), all(nan), all(huge), all(3e38) }
    end
    return make(name), { (destroyed(name)) }
end

local function walkCall(call, parameters)
    local good, bad = {}, {}
    for i, name in ipairs(parameters) do good[i], bad[i] = samples(name) end

    local function with(position, value)
        local arguments = table.move(good, 1, #parameters, 1, {})
        arguments[position] = value
        keep(pcall(call, table.unpack(arguments, 1, #parameters)))
    end

    with(0)
    for i = 1, #parameters do
        for _, value in ipairs(bad[i]) do with(i, value) end
        with(i, nil)
        with(i, io.stdout)
    end
    keep(pcall(call))
    with(0)
end

local function walkMember(target, member)
    if member.method then
        local call = member.name == "()" and target or target[member.name]
        if member.static then return walkCall(call, member.parameters) end
        walkCall(function(...) return call(target, ...) end, member.parameters)
        pcall(call, nil)
        pcall(call, io.stdout)
        return
    end

    local function get() return target[member.name] end
    local value = keep(pcall(get))
    if getmetatable(value) == "event" then value:Add(function() end) end
    walkCall(function(new) target[member.name] = new; return get() end, member.parameters)
    if getmetatable(value) ~= "event" then pcall(function() target[member.name] = value end) end
end

local function walkInstances(name, first)
    visited[name] = true
    local members = membersOf(name, false)
    local worn, dead = first or make(name), not first and destroyed(name) or nil
    for _, member in ipairs(members) do
        -- One receiver is new, one has been through everything so far, one is destroyed.
        for _, target in pairs({ not first and make(name) or nil, worn, dead }) do
            walkMember(target, member)
        end
        endMember(name .. "." .. member.name)
    end
end

function Walk(name)
    walkInstances(name)
    local class = lookUp(name)
    for _, member in ipairs(class and membersOf(name, true) or {}) do
        walkMember(class, member)
        endMember(name .. "." .. member.name)
    end

    repeat
        local other, value
        for key, candidate in pairs(returned) do
            if not visited[key] and isOnlyHandedOut(key) then other, value = key, candidate end
        end
        if other then walkInstances(other, value) end
    until not other
end
)lua";

// Shard i walks the types at i, i + 16, i + 32 and so on, so 40 types give shard 3 those at 3, 19
// and 35.
constexpr int Shards = 16;

/// One overload of a method, or a field with the one parameter of its assignment.
struct WalkedMember
{
    std::string name;
    bool isStatic = false, isMethod = false;
    // What a script passes, in order, in the words that the samples function of Walker compares
    // with. A name that it has no case for is taken as a type to make.
    std::vector<std::string> parameters;
};

// Enums go to the script as "integer", so they get the integer samples, among them values far
// outside any enumerator.
std::string SampleName(const ValueType& type)
{
    return type.kind == ValueKind::Enum ? "integer" : NameOf(type);
}

// Lists the static or the instance members of a type. The name must be registered, as the result
// of Find is used unchecked; Walker passes names from the registry's own list, or ones that
// isOnlyHandedOut has found there.
std::vector<WalkedMember> MembersOf(std::string_view typeName, bool statics)
{
    const TypeInfo& type = *State<Registry>().Find(typeName);
    std::vector<WalkedMember> members;
    type.ForEachMember([&](const MemberInfo& member) {
        // What every component has is walked once, with the transform.
        const bool common = TypeOf<Component>().Is(*member.owner) && member.name != "enabled";
        // The members come with inherited ones, so the owner decides. What a component type
        // inherits from Component or its bases is dropped, except "enabled", and except for
        // Transform, which stands for all the others. A type that owns such members itself keeps
        // them.
        if (member.isStatic != statics || (common && member.owner != &type && typeName != "Transform"))
            return;

        // A field has one entry, the type of the value assigned to it. Walker reads it back after
        // each assignment.
        if (!member.IsMethod() && !member.hidden)
            members.push_back({member.name, statics, false, {SampleName(*member.type)}});
        // Overloads share a name but get an entry each. Walker calls them all through that name,
        // so the arguments alone decide which one runs.
        for (const FunctionInfo& function : member.overloads)
        {
            if (function.hidden)
                continue;
            // The reference stays valid because nothing more is added to the list until the loop
            // over the parameters is done.
            WalkedMember& walked = members.emplace_back(WalkedMember{member.name, statics, true});
            // A parameter that is only written to is no argument in a script, so it is left out
            // and the samples stay in step with the positions. An integer, a written number and a
            // string give "integer" and "string". In-out parameters and containers are passed, and
            // so they stay.
            for (const Parameter& parameter : function.signature->parameters)
                if (!parameter.writable || function.inOut || parameter.type->container)
                    walked.parameters.push_back(SampleName(*parameter.type));
        }
    });
    return members;
}

// The parameter is the shard's index, from 0 to 15.
class RegistryWalk : public EngineTest, public testing::WithParamInterface<int>
{
protected:
    // Adds what Walker needs to the registry under test. The field names are the ones it reads,
    // such as member.static, so a change here needs one there.
    void DescribeTestTypes(Registry& types) override
    {
        types.Struct<WalkedMember>("WalkedMember", Scripts::Hidden)
            .Field("name", &WalkedMember::name)
            .Field("static", &WalkedMember::isStatic)
            .Field("method", &WalkedMember::isMethod)
            .Field("parameters", &WalkedMember::parameters);

        using Name = std::string_view;
        // The test leaves this type out by its name, so that the walk does not call its own tools.
        types.Statics("Walking")
            .Static("membersOf", &MembersOf)
            .Static("isComponent",
                    [](Name name) {
                        // A name without a type gives false and no error, since the script may ask
                        // about any name.
                        const TypeInfo* type = State<Registry>().Find(name);
                        return type && type->Is(TypeOf<Component>());
                    })
            .Static("isOnlyHandedOut",
                    [](Name name) {
                        // True for types that scripts can get only as the result of a call: no
                        // create function, no constructor, and no Transform, which Walker takes
                        // from a new object. Walk goes on with these until it has visited each one
                        // that turned up.
                        const TypeInfo* type = State<Registry>().Find(name);
                        return type && !type->create && !type->Is(TypeOf<Transform>()) &&
                               !type->Find(TypeInfo::ConstructorName, true);
                    })
            .Static("create", [](Name name) {
                // Gives null for unknown types, those without a create function, and components,
                // which need an object to sit on. The script then falls back on an instance that
                // some call has returned.
                const TypeInfo* type = State<Registry>().Find(name);
                return type && type->create && !type->Is(TypeOf<Component>()) ? type->create() : nullptr;
            });
    }

    // Gives each type a newly started engine, so that what one walk has destroyed or changed does
    // not reach the next.
    void Walk(const std::string& type)
    {
        SCOPED_TRACE(type);
        Restart();

        // A frame after each member shows what its calls have left behind. FERNGROVE_WALK names them as they end.
        SetLuaGlobal("endMember", Callback<void(std::string)>([this](const std::string& member) {
                         if (std::getenv("FERNGROVE_WALK"))
                             fmt::print(stderr, "{}\n", member);
                         // The walk assigns fields and calls setters, so time may stand still or
                         // race by now. The frame is to run at normal speed.
                         Time::SetScale(1);
                         Step();
                     }));
        // Walker uses these names without the "Walking." prefix, so they must be globals before
        // Walk is called.
        RunLua("membersOf, isComponent = Walking.membersOf, Walking.isComponent\n"
               "isOnlyHandedOut, create = Walking.isOnlyHandedOut, Walking.create");
        RunLua(Walker);
        // Running Walker only defines the global Walk; the calls start here.
        RunLua("Walk(" + LuaQuoted(type) + ")");
        // Work that the last calls have put off gets some time to run before the shutdown.
        StepSeconds(0.6f);
        Shutdown();
        // Bad arguments are expected to log errors, so these are taken and not looked at. It comes
        // last to include those of the shutdown.
        TakeErrors();
    }
};

// To walk one type alone: FERNGROVE_WALK=DragObject ferngrove_tests --gtest_filter='*RegistryWalk*'
TEST_P(RegistryWalk, EveryCallReturnsOrRaisesALuaError)
{
    // The test states no expectation of its own: Walker catches Lua errors with pcall, so a bad
    // call shows itself by crashing or by never returning. With the variable set, the list holds
    // just the type of that name, at index 0; shard 0 walks it and the others have nothing to do.
    const char* only = std::getenv("FERNGROVE_WALK");
    // Names are copied out first, because each walk restarts the engine that the registry belongs
    // to.
    std::vector<std::string> names;
    for (const TypeInfo& type : State<Registry>().All())
        if (type.name != "Walking" && (!only || type.name == only))
            names.push_back(type.name);

    // A text may be taken for a file name.
    const std::filesystem::path before = std::filesystem::current_path();
    // Relative paths such as "name" then end up in the test's own folder.
    std::filesystem::current_path(folder.Path());
    for (std::size_t i = GetParam(); i < names.size(); i += Shards)
        Walk(names[i]);
    // The working directory belongs to the whole process, so later tests would otherwise start in
    // this folder.
    std::filesystem::current_path(before);
}

// Range leaves out its end, which gives the indices 0 to 15.
INSTANTIATE_TEST_SUITE_P(Shard, RegistryWalk, testing::Range(0, Shards));

using Descriptions = EngineTest;

TEST_F(Descriptions, NameOnlyTypesThatAreDescribed)
{
    const Registry& types = State<Registry>();
    // The lambda gets itself as its first argument so that it can descend: a list leads to its
    // item type, a callback to its parameters, to any depth.
    const auto check = [&](const auto& self, const ValueType& type, const MemberInfo& member) -> void {
        // Enums count as integers in scripts, so they need a description only where a member is
        // saved.
        const bool needed = type.described && (type.kind != ValueKind::Enum || member.saved);
        EXPECT_TRUE(!needed || types.Find(*type.described)) << member.FullName() << " uses " << NameOf(type);
        if (type.item)
            self(self, *type.item, member);
        if (type.signature)
            for (const Parameter& parameter : type.signature->parameters)
                self(self, *parameter.type, member);
    };

    for (const TypeInfo& type : types.All())
    {
        // A base may be known merely because a derived type names it; isInstance tells whether it
        // was described too.
        EXPECT_TRUE(!type.base || type.base->isInstance) << "The base of " << type.name << " is not described";
        for (const MemberInfo& member : type.members)
        {
            // Hidden members matter only if they are saved. The type is tested first because it
            // can be null, as for methods.
            if (member.type && (!member.hidden || member.saved))
                check(check, *member.type, member);
            for (const FunctionInfo& function : member.overloads)
            {
                check(check, *function.signature->result, member);
                for (const Parameter& parameter : function.signature->parameters)
                    check(check, *parameter.type, member);
            }
        }
    }
}
} // namespace
