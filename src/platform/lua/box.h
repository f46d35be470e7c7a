#pragma once

#include "platform/lua/interpreter.h"
#include "platform/reflect/type_info.h"

/// The userdata by which a script holds something of C++: an object, a copy of a struct or callback (which follows
/// the box in memory), or a view of a list, map or event that is a field.
struct Box
{
    const Interpreter* owner; ///< Tells a box from any other userdata. Null once it has been collected.
    const ValueType* valueType;
    const TypeInfo* type;              ///< Objects and structs.
    void* self;                        ///< The `Object*`, the copy, or the field.
    RefBase object;                    ///< The object, or the one whose field this is.
    const MemberInfo* field = nullptr; ///< Views: the member that they show.

    /// Null for any other value.
    static Box* At(lua_State* L, int index)
    {
        auto* box = static_cast<Box*>(lua_touserdata(L, index));
        return box && lua_rawlen(L, index) >= sizeof(Box) && box->owner == &Interpreter::Of(L) ? box : nullptr;
    }

    static Box* At(lua_State* L, int index, ValueKind kind)
    {
        Box* box = At(L, index);
        return box && box->valueType->kind == kind ? box : nullptr;
    }

    /// Pushes a box, and gives it the metatable that was on top of the stack. Without `self` it holds a default value.
    static Box& Push(lua_State* L, const ValueType& valueType, const TypeInfo* type, void* self, Object* object);

    /// Pushes a metatable that scripts can neither read nor replace.
    static void PushNewMetatable(lua_State* L, const std::string& name);

    /// Pushes the metatable kept under `key`. When it answers true the table is new, and the caller fills it.
    static bool PushMetatable(lua_State* L, const void* key, const std::string& name, bool needsFinalizer = true);
};

/// Lives while a script changes an object. A destroyed one is not left holding anything, lest it close a cycle.
class ChangeGuard
{
public:
    explicit ChangeGuard(const Box* box)
        : object(box ? box->object.Untyped() : nullptr), wasDestroyed(object.Get() && !object)
    {}

    ~ChangeGuard()
    {
        if (wasDestroyed) [[unlikely]]
            Drop();
    }

private:
    void Drop();

    Ref<Object> object; ///< A box that a finalizer has brought back may be collected at any moment.
    bool wasDestroyed;
};
