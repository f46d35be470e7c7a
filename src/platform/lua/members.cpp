#include "platform/lua/members.h"

#include "platform/base/text.h"
#include "platform/lua/calls.h"
#include "platform/lua/conversion.h"
#include "platform/lua/views.h"

namespace
{
// `__index` and `__newindex` share a table from names to functions (methods) and `MemberInfo*` (all others). Either
// raises an error for a name that is in no table: a misspelt read is as plain a mistake as a misspelt write.
constexpr int MembersUpvalue = lua_upvalueindex(1);
constexpr int TypeUpvalue = lua_upvalueindex(2);

/// The box of an instance member's object; null for a static.
const Box* ReceiverOf(lua_State* L, const MemberInfo& member)
{
    const Box* box = member.isStatic ? nullptr : Box::At(L, 1);
    if (!box && !member.isStatic) [[unlikely]]
        throw NullReferenceError("the object has been collected");
    return box;
}

void PushMember(lua_State* L, const MemberInfo& member)
{
    const Box* box = ReceiverOf(L, member);
    const Ref<Object> holder = box ? box->object.Untyped() : nullptr;
    void* self = box ? box->self : nullptr;
    if (!member.address)
    {
        ValueFrame frame;
        return PushValue(L, *member.type, member.Read(self, frame));
    }

    // A struct is a copy that nothing else can change, so there is nothing to view.
    if (HasView(*member.type) && (holder.Get() || member.isStatic))
        PushView(L, member, member.address(self), holder.Get());
    else
        PushValue(L, *member.type, member.address(self));
}

void AssignMember(lua_State* L, const MemberInfo& member)
{
    if (member.readOnly)
        throw InvalidOperationError("it is read-only");

    const Box* box = ReceiverOf(L, member);
    const ChangeGuard guard(box);
    void* self = box ? box->self : nullptr;
    if (member.type->kind == ValueKind::Event)
        return ReplaceHandlers(L, 3, *member.type, *static_cast<EventBase*>(member.address(self)));

    ValueFrame frame;
    void* value = frame.Add(*member.type);
    ReadValue(L, 3, *member.type, value);
    member.Write(self, value);
}

/// Raises "Type.name: " and the problem, for the key at 2.
int MemberError(lua_State* L, const char* problem)
{
    const char* type = static_cast<const TypeInfo*>(lua_touserdata(L, TypeUpvalue))->name.c_str();
    return luaL_error(L, "%s.%s: %s", type, luaL_tolstring(L, 2, nullptr), problem);
}

constexpr char NoSuchMember[] = "there is no such member";

int Index(lua_State* L)
{
    lua_pushvalue(L, 2);
    if (const int found = lua_rawget(L, MembersUpvalue); found == LUA_TNIL)
        return MemberError(L, NoSuchMember);
    else if (found != LUA_TLIGHTUSERDATA)
        return 1;

    const auto& member = *static_cast<const MemberInfo*>(lua_touserdata(L, -1));
    return AsLuaFunction(
        L, [&] { return PushMember(L, member), 1; }, [&] { return member.FullName(); });
}

int NewIndex(lua_State* L)
{
    lua_pushvalue(L, 2);
    if (const int found = lua_rawget(L, MembersUpvalue); found != LUA_TLIGHTUSERDATA)
        return MemberError(L, found == LUA_TNIL ? NoSuchMember : "a method cannot be replaced");

    const auto& member = *static_cast<const MemberInfo*>(lua_touserdata(L, -1));
    return AsLuaFunction(
        L, [&] { return AssignMember(L, member), 0; }, [&] { return member.FullName(); });
}

/// Calls a method of the type's items with the whole stack as its arguments, the object first.
void CallItemMethod(lua_State* L, std::string_view name)
{
    const int arguments = lua_gettop(L);
    PushText(L, name);
    lua_rawget(L, MembersUpvalue);
    for (int i = 1; i <= arguments; ++i)
        lua_pushvalue(L, i);
    if (lua_pcall(L, arguments, 1, 0) == LUA_OK)
        return;

    // The method was called from here, so its error names no place; the script's place is one level up.
    if (lua_type(L, -1) == LUA_TSTRING)
    {
        luaL_where(L, 1);
        lua_insert(L, -2);
        lua_concat(L, 2);
    }
    lua_error(L);
}

/// Whether the type's items are numbered, so that a name can only be meant as a member.
bool HasNumberedItems(const TypeInfo& type)
{
    const ValueKind key = type.Find(TypeInfo::GetItemName)->overloads.front().signature->parameters.front().type->kind;
    return key == ValueKind::Integer || key == ValueKind::Float || key == ValueKind::Double;
}

template <lua_CFunction ForMember, const std::string_view& ForItem>
int MemberOrItem(lua_State* L)
{
    lua_pushvalue(L, 2);
    const bool isMember = lua_rawget(L, MembersUpvalue) != LUA_TNIL;
    lua_pop(L, 1);
    if (isMember)
        return ForMember(L);
    if (lua_type(L, 2) == LUA_TSTRING &&
        HasNumberedItems(*static_cast<const TypeInfo*>(lua_touserdata(L, TypeUpvalue))))
        return MemberError(L, NoSuchMember);

    CallItemMethod(L, ForItem);
    return 1;
}

int ItemPairs(lua_State* L)
{
    CallItemMethod(L, TypeInfo::ItemKeysName);
    return PairsOfKeys(L);
}

int ItemCount(lua_State* L)
{
    lua_settop(L, 1); // Lua passes the operand twice.
    CallItemMethod(L, TypeInfo::ItemCountName);
    return 1;
}

const MemberInfo& OperatorOf(lua_State* L)
{
    return *static_cast<const MemberInfo*>(lua_touserdata(L, lua_upvalueindex(1)));
}

int Binary(lua_State* L)
{
    return CallStatic(L, OperatorOf(L));
}

int Negate(lua_State* L)
{
    lua_settop(L, 1); // Lua passes the operand twice.
    return CallStatic(L, OperatorOf(L));
}

int Equal(lua_State* L)
{
    const Box* left = Box::At(L, 1);
    const Box* right = Box::At(L, 2);
    if (left && right && (left->type == right->type || (left->valueType->dimensions && right->valueType->dimensions)))
    {
        // Of two vectors the larger one decides, so that neither loses a component.
        const TypeInfo& type = *(right->valueType->dimensions > left->valueType->dimensions ? right : left)->type;
        return CallStatic(L, *type.Find("==", true));
    }
    lua_pushboolean(L, false);
    return 1;
}

int NameObject(lua_State* L)
{
    const Box* box = Box::At(L, 1);
    const Ref<EngineObject> object = box ? dynamic_cast<EngineObject*>(box->object.Untyped()) : nullptr;
    PushText(L, fmt::format("{} ({})", object ? object->Name() : "destroyed", TypeNameAt(L, 1)));
    return 1;
}

struct Operator
{
    std::string_view described;
    const char* metamethod;
    lua_CFunction function;
};

constexpr Operator Operators[] = {
    {"+", "__add", Binary}, {"-", "__sub", Binary},      {"*", "__mul", Binary},
    {"/", "__div", Binary}, {"negate", "__unm", Negate}, {"==", "__eq", Equal},
};

void AddOperators(lua_State* L, const TypeInfo& type)
{
    for (const Operator& entry : Operators)
    {
        if (const MemberInfo* member = type.Find(entry.described, true))
        {
            lua_pushlightuserdata(L, const_cast<MemberInfo*>(member));
            lua_pushcclosure(L, entry.function, 1);
            lua_setfield(L, -2, entry.metamethod);
        }
    }

    if (const MemberInfo* toString = type.Find("ToString"); toString && toString->IsMethod())
        PushMethod(L, *toString);
    else if (type.Is(TypeOf<EngineObject>()))
        lua_pushcfunction(L, AsLuaFunction<NameObject>);
    else
        lua_pushnil(L);
    lua_setfield(L, -2, "__tostring");
}
} // namespace

void AddMemberAccess(lua_State* L, const TypeInfo& type, bool statics)
{
    lua_newtable(L);
    type.ForEachMember([&](const MemberInfo& member) {
        if (member.isStatic != statics || !IsVisible(member))
            return;
        if (member.IsMethod())
            PushMethod(L, member);
        else
            lua_pushlightuserdata(L, const_cast<MemberInfo*>(&member));
        lua_setfield(L, -2, member.name.c_str());
    });

    const bool hasItems = !statics && type.Find(TypeInfo::GetItemName);
    if (hasItems)
    {
        lua_pushvalue(L, -1);
        lua_pushcclosure(L, ItemPairs, 1);
        // Numbered items start where the type's own numbers do, and `ipairs` walks them as `pairs` does.
        if (type.Find(TypeInfo::ItemKeysName) && HasNumberedItems(type))
        {
            lua_pushvalue(L, -1);
            lua_setfield(L, -4, "__ipairs");
        }
        lua_setfield(L, -3, "__pairs");
    }
    if (hasItems && type.Find(TypeInfo::ItemCountName))
    {
        lua_pushvalue(L, -1);
        lua_pushcclosure(L, ItemCount, 1);
        lua_setfield(L, -3, "__len");
    }

    lua_pushvalue(L, -1);
    lua_pushlightuserdata(L, const_cast<TypeInfo*>(&type));
    lua_pushcclosure(L, hasItems ? MemberOrItem<Index, TypeInfo::GetItemName> : Index, 2);
    lua_setfield(L, -3, "__index");

    lua_pushlightuserdata(L, const_cast<TypeInfo*>(&type));
    lua_pushcclosure(L, hasItems ? MemberOrItem<NewIndex, TypeInfo::SetItemName> : NewIndex, 2);
    lua_setfield(L, -2, "__newindex");
}

void PushInstanceMetatable(lua_State* L, const TypeInfo& type)
{
    if (!Box::PushMetatable(L, &type, type.name, !type.valueType || type.valueType->destroy))
        return;

    luaL_checkstack(L, LUA_MINSTACK, nullptr);
    AddMemberAccess(L, type, false);
    AddOperators(L, type);
}
