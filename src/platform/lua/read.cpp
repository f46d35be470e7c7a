/*
 * Moves values from the Lua stack into C++ storage described by a `ValueType`, and rates how well
 * a Lua value would fit such a type. `TryReadValue` does the storing and `ConversionCost` the
 * rating; both settle nil first and then branch on the kind, so a change to what one accepts
 * belongs in the other too. Containers and optionals call back into them for their items. A value
 * that does not fit gives false or `NoFit`, but a wrong item inside a table ends in the
 * `TypeError` of `ThrowMismatch`.
 */
#include "platform/base/text.h"
#include "platform/lua/conversion.h"
#include "platform/lua/script_callback.h"
#include "platform/lua/type_tables.h"
#include "platform/reflect/registry.h"

namespace
{
// The costs of what is not exact.
constexpr int Widening = 1;
constexpr int Missing = 2;
constexpr int Narrowing = 8;
constexpr int Untyped = 16;

bool IsText(lua_State* L, int index)
{
    return lua_isstring(L, index); // A number is its text, as it is to Lua's own functions.
}

/// The number of classes between the Lua value and `wanted`.
int ObjectCost(lua_State* L, int index, const TypeInfo& wanted)
{
    const Box* box = Box::At(L, index, ValueKind::Object);
    const TypeInfo* type = box                        ? box->type
                           : lua_istable(L, index)    ? &TypeOf<LuaTable>()
                           : lua_isfunction(L, index) ? &TypeOf<LuaFunction>()
                                                      : nullptr;
    // Walks from the value's own class up to `wanted`: the class itself costs 0, its direct base
    // 1, the next 2, so the nearer of two fitting classes costs less. Lua values of other kinds
    // start at null and skip the loop.
    for (int steps = 0; type; type = type->base, ++steps)
        if (type == &wanted)
            return steps;
    return NoFit;
}

int StructCost(const Box* box, const ValueType& type)
{
    if (!box || box->valueType == &type)
        return box ? 0 : NoFit;
    if (!box->valueType->dimensions || !type.dimensions)
        return NoFit;
    // Going from 2 to 3 dimensions gains 1 and costs 1; from 3 to 2 it gains -1 and costs 8 + 1 =
    // 9. Two different types of equal dimensions cost 8.
    const int gained = type.dimensions - box->valueType->dimensions;
    return gained > 0 ? Widening * gained : Narrowing - gained;
}

/// A table cannot hold `nil`, so in a list of objects `false` stands for none.
bool IsNoObject(lua_State* L, int index, const ValueType& item)
{
    return item.kind == ValueKind::Object && lua_isboolean(L, index) && !lua_toboolean(L, index);
}

int ContainerCost(lua_State* L, int index, const ValueType& type)
{
    if (const Box* view = Box::At(L, index, type.kind))
        return view->valueType == &type ? 0 : Narrowing;
    if (!lua_istable(L, index) || TypeAt(L, index))
        return NoFit;
    if (type.kind == ValueKind::Map)
        return 0;

    // A wrong item is better reported by reading the list than by finding no overload.
    luaL_checkstack(L, LUA_MINSTACK, nullptr);
    // The first item stands for the whole list, and an empty list costs 0. The cap at 2 * 16 = 32
    // keeps a wrong first item from giving `NoFit`.
    const int cost = lua_rawgeti(L, index, 1) == LUA_TNIL || IsNoObject(L, -1, *type.item)
                         ? 0
                         : ConversionCost(L, lua_gettop(L), *type.item);
    lua_pop(L, 1);
    return std::min(cost, 2 * Untyped);
}

Ref<Object> ObjectAt(lua_State* L, int index)
{
    const Box* box = Box::At(L, index);
    return box ? Ref<Object>(box->object.Untyped()) : Ref<Object>(Interpreter::Of(L).Hold(L, index));
}

bool ReadStruct(const Box* box, const ValueType& type, void* value)
{
    if (StructCost(box, type) == NoFit)
        return false;
    // The raw copy takes the shorter of the two sizes. From 2 dimensions to 3, the remaining bytes
    // of `value` keep what they held before.
    if (box->valueType == &type)
        type.assign(value, box->self);
    else
        std::memcpy(value, box->self, std::min(type.size, box->valueType->size));
    return true;
}

bool ReadVariant(lua_State* L, int index, Variant& value)
{
    const auto readAs = [&]<class T>(T held) {
        const bool read = TryReadValue(L, index, ValueTypeOf<T>, &held);
        if (read)
            value.value = std::move(held);
        return read;
    };

    switch (lua_type(L, index))
    {
    case LUA_TBOOLEAN: return readAs(false);
    case LUA_TNUMBER: return lua_isinteger(L, index) ? readAs(std::int64_t()) : readAs(0.0);
    case LUA_TSTRING: return readAs(std::string());
    default:
        const Box* box = Box::At(L, index);
        // Two dimensions are tested first, because a `Vector3` read would accept such a value too
        // and widen it. What is no vector is tried as an object last.
        return box && box->valueType->dimensions == 2 ? readAs(Vector2()) : readAs(Vector3()) || readAs(Ref<Object>());
    }
}

// `index` must be absolute, since the loops push onto the stack and a relative index would then
// point elsewhere.
void ReadTable(lua_State* L, int index, const ValueType& type, void* container)
{
    const ContainerAccess& access = *type.container;
    if (type.kind == ValueKind::Map)
    {
        for (lua_pushnil(L); lua_next(L, index); lua_pop(L, 1))
        {
            // Number keys are refused although numbers pass for text elsewhere: `lua_tolstring`
            // would turn such a key into a string in place and confuse `lua_next`, which needs the
            // key unchanged.
            if (lua_type(L, -2) != LUA_TSTRING)
                ThrowMismatch(L, -2, "string key");
            Within(TextAt(L, -2), [&] { ReadValue(L, -1, *type.item, access.insert(container, TextAt(L, -2))); });
        }
        return;
    }

    // Up to the first gap, like `ipairs`: the length of a table with gaps can be anything.
    for (std::size_t count = 1; lua_rawgeti(L, index, static_cast<lua_Integer>(count)) != LUA_TNIL; ++count)
    {
        access.resize(container, count);
        if (void* item = access.item(container, count - 1); IsNoObject(L, -1, *type.item))
            *static_cast<RefBase*>(item) = RefBase();
        else if (!TryReadValue(L, -1, *type.item, item))
            Within(fmt::format("item {}", count), [&] { ThrowMismatch(L, -1, NameOf(*type.item)); });
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

bool ReadContainer(lua_State* L, int index, const ValueType& type, void* container)
{
    luaL_checkstack(L, LUA_MINSTACK, nullptr);
    const Box* view = Box::At(L, index, type.kind);
    if (view && view->valueType == &type)
        type.assign(container, view->self);
    else if (view)
    {
        PushValue(L, *view->valueType, view->self);
        ReadTable(L, lua_gettop(L), type, container);
        lua_pop(L, 1);
    }
    else if (lua_istable(L, index) && !TypeAt(L, index))
        ReadTable(L, index, type, container);
    else
        return false;
    return true;
}

// `make` runs only when `fits` holds, so it can rely on the check; otherwise `value` is left
// alone. `T` must be the type that `value` really points to.
template <class T, class Make>
bool StoreIf(bool fits, void* value, Make make)
{
    if (fits)
        *static_cast<T*>(value) = make();
    return fits;
}
} // namespace

bool TryReadValue(lua_State* L, int index, const ValueType& type, void* value)
{
    const int given = lua_type(L, index);
    // Nil and a missing argument succeed for a nullable type without storing anything, so the
    // caller's initial value stands.
    if (given <= LUA_TNIL)
        return type.IsNullable();
    if (index < 0)
        index = lua_absindex(L, index);

    // Compares the type rather than asking `lua_isnumber`, which would also accept a string such
    // as "12".
    const bool isNumber = given == LUA_TNUMBER;
    switch (type.kind)
    {
    case ValueKind::Bool: return StoreIf<bool>(given == LUA_TBOOLEAN, value, [&] { return lua_toboolean(L, index); });
    case ValueKind::Float:
        return StoreIf<float>(isNumber, value, [&] { return static_cast<float>(lua_tonumber(L, index)); });
    case ValueKind::Double: return StoreIf<double>(isNumber, value, [&] { return lua_tonumber(L, index); });
    case ValueKind::String: return StoreIf<std::string>(IsText(L, index), value, [&] { return TextAt(L, index); });
    case ValueKind::StringView:
        return StoreIf<std::string_view>(IsText(L, index), value, [&] { return TextAt(L, index); });
    case ValueKind::Type: return (*static_cast<const TypeInfo**>(value) = TypeAt(L, index));
    case ValueKind::Struct: return ReadStruct(Box::At(L, index), type, value);
    case ValueKind::Variant: return ReadVariant(L, index, *static_cast<Variant*>(value));
    case ValueKind::List:
    case ValueKind::Map: return ReadContainer(L, index, type, value);
    case ValueKind::Integer:
    case ValueKind::Enum:
    {
        int whole = false;
        // A float with a whole value passes: 3.0 stores 3, while 3.5 leaves `whole` at 0 and
        // stores nothing.
        const lua_Integer number = isNumber ? lua_tointegerx(L, index, &whole) : 0;
        if (whole)
            type.Store(value, number);
        return whole;
    }
    case ValueKind::Object:
        return StoreIf<RefBase>(ObjectCost(L, index, TypeOf(*type.described)) != NoFit, value,
                                [&] { return ObjectAt(L, index); });
    case ValueKind::Optional:
        type.container->resize(value, 1);
        return TryReadValue(L, index, *type.item, type.container->item(value, 0));
    case ValueKind::Callback:
        return StoreIf<CallbackBase>(given == LUA_TFUNCTION, value, [&] {
            return CallbackBase{
                New<ScriptCallback>(ObjectAt(L, index).As<LuaFunction>(), lua_topointer(L, index), *type.signature)};
        });
    case ValueKind::Void:
    case ValueKind::Event: return false;
    }
}

int ConversionCost(lua_State* L, int index, const ValueType& type)
{
    const int given = lua_type(L, index);
    // Nil costs 2 for an object and 3 for other nullable types, so of two such overloads the one
    // taking an object costs less.
    if (given <= LUA_TNIL)
        return !type.IsNullable() ? NoFit : type.kind == ValueKind::Object ? Missing : Missing + 1;

    switch (type.kind)
    {
    case ValueKind::Bool: return given == LUA_TBOOLEAN ? 0 : NoFit;
    case ValueKind::Integer:
    case ValueKind::Enum:
    {
        int whole = false;
        if (given == LUA_TNUMBER)
            lua_tointegerx(L, index, &whole);
        // For an integer type 3 costs 0 and 3.0 costs 8; for a float type 3 costs 1 and 3.0 costs
        // 0. Overloads on both thus go by the number's Lua subtype.
        return !whole ? NoFit : lua_isinteger(L, index) ? 0 : Narrowing;
    }
    case ValueKind::Float:
    case ValueKind::Double: return given != LUA_TNUMBER ? NoFit : lua_isinteger(L, index) ? Widening : 0;
    case ValueKind::String:
    // A number as text costs 32, twice what a `Variant` costs, so an overload taking a `Variant`
    // is the cheaper one for a number.
    case ValueKind::StringView: return given == LUA_TSTRING ? 0 : given == LUA_TNUMBER ? 2 * Untyped : NoFit;
    case ValueKind::Struct: return StructCost(Box::At(L, index), type);
    case ValueKind::Object: return ObjectCost(L, index, TypeOf(*type.described));
    case ValueKind::Type: return TypeAt(L, index) ? 0 : NoFit;
    case ValueKind::Variant: return Untyped;
    case ValueKind::Optional: return ConversionCost(L, index, *type.item);
    case ValueKind::List:
    case ValueKind::Map: return ContainerCost(L, index, type);
    case ValueKind::Callback: return given == LUA_TFUNCTION ? 0 : NoFit;
    case ValueKind::Void:
    case ValueKind::Event: return NoFit;
    }
}

std::string TypeNameAt(lua_State* L, int index)
{
    if (const Box* box = Box::At(L, index))
        return box->type                                  ? box->type->name
               : box->valueType->kind == ValueKind::Event ? "event"
                                                          : NameOf(*box->valueType);
    if (const TypeInfo* type = TypeAt(L, index))
        return "the type " + type->name;
    // Past the last argument there is no value at all, which the message tells apart from an
    // explicit nil.
    return lua_isnone(L, index) ? "nothing" : luaL_typename(L, index);
}

void ThrowMismatch(lua_State* L, int index, const std::string& expected)
{
    throw TypeError(fmt::format("{} expected, got {}", expected, TypeNameAt(L, index)));
}
