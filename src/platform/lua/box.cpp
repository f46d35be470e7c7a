/*
 * Makes the userdata that hold C++ values for scripts, and undoes them when Lua collects them. A
 * metatable, made once per key and kept in the registry, goes on the stack first; the new box
 * takes it, and its finalizer later destroys a copy and lets go of the object.
 */
#include "platform/lua/box.h"

#include "platform/reflect/references.h"

namespace
{
int Finalize(lua_State* L)
{
    if (Box* box = Box::At(L, 1))
    {
        // From here on `Box::At` answers null, so finalizing the box again does nothing.
        box->owner = nullptr;
        if (box->self == box + 1 && box->valueType->destroy)
            box->valueType->destroy(box->self);
        box->object = RefBase();
    }
    return 0;
}
} // namespace

Box& Box::Push(lua_State* L, const ValueType& valueType, const TypeInfo* type, void* self, Object* object)
{
    void* memory = lua_newuserdatauv(L, sizeof(Box) + (self ? 0 : valueType.size), 0);
    Box* box = new (memory) Box{&Interpreter::Of(L), &valueType, type, self, RefBase(object)};
    if (!self)
        valueType.construct(box->self = box + 1);

    lua_insert(L, -2);
    lua_setmetatable(L, -2);
    return *box;
}

void Box::PushNewMetatable(lua_State* L, const std::string& name)
{
    lua_newtable(L);
    for (const char* field : {"__name", "__metatable"})
    {
        PushText(L, name);
        lua_setfield(L, -2, field);
    }
}

bool Box::PushMetatable(lua_State* L, const void* key, const std::string& name, bool needsFinalizer)
{
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, key) != LUA_TNIL)
        return false;

    lua_pop(L, 1);
    PushNewMetatable(L, name);
    if (needsFinalizer)
    {
        // `__gc` must be there before a box gets the table, or Lua does not mark the box for
        // finalizing.
        lua_pushcfunction(L, Finalize);
        lua_setfield(L, -2, "__gc");
    }
    lua_pushvalue(L, -1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, key);
    return true;
}

void ChangeGuard::Drop()
{
    DropReferences(*object);
}
