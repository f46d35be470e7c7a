/*
 * Calls C++ functions from Lua: arguments are read from the stack into a frame, the function runs
 * on it, and its results are pushed. A closure carries the method's description as its upvalue;
 * `Choose` picks the overload, then `Call` reads, calls and hands back. A C++ callback takes the
 * same way through `Call`, with a thunk for its function. The arguments stay on the stack from
 * `first` to `last` throughout, so whatever lies above `last` after a call is a result. Failures
 * travel as C++ exceptions until `AsLuaFunction` makes them Lua errors.
 */
#include "platform/lua/calls.h"

#include "platform/base/text.h"
#include "platform/lua/conversion.h"

#include <algorithm>

namespace
{
bool IsCollection(const Parameter& parameter)
{
    return parameter.type->kind == ValueKind::List || parameter.type->kind == ValueKind::Map;
}

/// Whether the script passes a value for the parameter.
bool IsPassed(const FunctionInfo& function, const Parameter& parameter)
{
    // A plain out parameter takes no argument and comes back as a further result. A list or map is
    // passed even when it is only written, since the script's own table receives the items.
    return !parameter.writable || function.inOut || IsCollection(parameter);
}

/// The script's arguments: the stack from `first` to `last`.
struct Arguments
{
    lua_State* L;
    int first, last;

    int Count() const { return last - first + 1; }

    // Adds up the cost of each passed parameter. For one exact argument, an overload with that
    // parameter alone costs 0; one with a second, defaulted parameter costs 0 + 1, so the shorter
    // one wins. A missing argument that is neither defaulted nor required adds 64 to its
    // conversion cost.
    int CostFor(const FunctionInfo& function) const
    {
        int cost = 0, index = first;
        for (std::size_t i = 0; const Parameter& parameter : function.signature->parameters)
        {
            // Counted before the `continue`, so that each default stays with its own parameter
            // when some are not passed.
            const bool hasDefault = function.DefaultOf(i++);
            if (!IsPassed(function, parameter))
                continue;

            const int at = index++;
            if (lua_isnoneornil(L, at) && (hasDefault || parameter.required))
                cost += hasDefault ? 1 : NoFit;
            else
                cost += ConversionCost(L, at, *parameter.type) + (at > last ? 64 : 0); // The count weighs most.
        }
        // Arguments that no parameter has taken rule the overload out.
        return index <= last ? NoFit : cost;
    }

    const FunctionInfo& Choose(const MemberInfo& method) const
    {
        if (method.overloads.size() == 1) [[likely]]
            return method.overloads.front();

        const FunctionInfo* best = nullptr;
        // Starting at `NoFit` keeps out overloads that do not fit, and the strict comparison lets
        // the first of equals win.
        for (int bestCost = NoFit; const FunctionInfo& function : method.overloads)
        {
            if (const int cost = function.hidden ? NoFit : CostFor(function); cost < bestCost)
            {
                best = &function;
                bestCost = cost;
            }
        }
        return best ? *best : OnlyOverloadOfThatCount(method);
    }

    /// Reading the arguments for it tells the script exactly which one is wrong.
    const FunctionInfo& OnlyOverloadOfThatCount(const MemberInfo& method) const
    {
        // An overload that alone takes this many arguments is answered although it does not fit,
        // for `ReadInto` to fail on. Otherwise the message lists the visible forms: "(A, B) or (C)
        // expected, got ()" for a call without arguments.
        std::vector<const FunctionInfo*> candidates;
        std::vector<std::string> forms, given;
        for (const FunctionInfo& function : method.overloads)
        {
            if (function.hidden)
                continue;

            std::vector<std::string> names;
            for (const Parameter& parameter : function.signature->parameters)
                if (IsPassed(function, parameter))
                    names.push_back(NameOf(*parameter.type));
            if (std::ssize(names) == Count())
                candidates.push_back(&function);
            forms.push_back(Join(names, ", "));
        }
        if (candidates.size() == 1)
            return *candidates.front();

        for (int index = first; index <= last; ++index)
            given.push_back(TypeNameAt(L, index));
        throw TypeError(fmt::format("({}) expected, got ({})", Join(forms, ") or ("), Join(given, ", ")));
    }

    void ReadInto(ValueFrame& frame, const FunctionInfo& function) const
    {
        int index = first;
        try
        {
            for (std::size_t i = 0; const Parameter& parameter : function.signature->parameters)
            {
                // Every parameter gets its place in the frame, passed or not, since the function
                // finds its arguments by position; `index` moves only for those passed.
                void* value = frame.Add(*parameter.type);
                const Variant* fallback = function.DefaultOf(i++);
                if (!IsPassed(function, parameter))
                    continue;

                if (fallback && lua_isnoneornil(L, index))
                    AssignVariant(*parameter.type, value, *fallback);
                else if (parameter.required && lua_isnoneornil(L, index))
                    ThrowMismatch(L, index, NameOf(*parameter.type));
                else
                    ReadValue(L, index, *parameter.type, value);
                ++index;
            }
            if (index <= last)
                ThrowMismatch(L, index, "no more arguments");
        }
        catch (const Error& failure)
        {
            // Counts from the script's first argument: in a method call `first` is 2, so a failure
            // at stack index 3 is "argument 2".
            throw ArgumentError(fmt::format("argument {}: {}", index - first + 1, failure.what()));
        }
    }

    /// Shows the script what the call did to its lists, and pushes the out parameters.
    void HandBack(const ValueFrame& frame, const FunctionInfo& function) const
    {
        void* const* values = frame.Values();
        for (int index = first; const Parameter& parameter : function.signature->parameters)
        {
            const void* value = *values++;
            if (parameter.writable && IsCollection(parameter))
                WriteBack(index, *parameter.type, value);
            else if (parameter.writable)
            {
                luaL_checkstack(L, LUA_MINSTACK, nullptr);
                PushValue(L, *parameter.type, value);
            }
            index += IsPassed(function, parameter);
        }
    }

    void WriteBack(int index, const ValueType& type, const void* collection) const
    {
        // An omitted argument has no slot of its own: with `last` at 2, index 3 may already hold
        // the pushed result.
        if (index > last)
            return;
        if (const Box* view = Box::At(L, index); view && view->valueType == &type)
            type.assign(view->self, collection);
        else if (lua_istable(L, index))
            FillTable(L, index, type, collection);
    }

    int Call(const FunctionInfo& function, void* self) const
    {
        ValueFrame frame;
        // Also runs for a function without parameters when the script passes something, so that
        // the surplus is refused.
        if (first <= last || !function.signature->parameters.empty())
            ReadInto(frame, function);

        const ValueType& resultType = *function.signature->result;
        void* result = frame.Add(resultType);
        function.call(self, frame.Values(), result);

        if (result)
            PushValue(L, resultType, result);
        if (std::ranges::none_of(function.signature->parameters, &Parameter::writable)) [[likely]]
            return result != nullptr;

        HandBack(frame, function);
        // The result and the out parameters lie above the arguments: with `last` at 3 and the top
        // at 5, there are two.
        return lua_gettop(L) - last;
    }
};

const MemberInfo& CalledMethod(lua_State* L)
{
    return *static_cast<const MemberInfo*>(lua_touserdata(L, lua_upvalueindex(1)));
}

int CallMethod(lua_State* L)
{
    const MemberInfo& method = CalledMethod(L);
    return AsLuaFunction(
        L,
        [&] {
            const Box* box = Box::At(L, 1);
            if (!box || !box->type || !box->type->Is(*method.owner)) [[unlikely]]
                Within("the object before the colon", [&] { ThrowMismatch(L, 1, method.owner->name); });

            // Lives inside the body, so it ends before `AsLuaFunction` raises a Lua error. Its
            // reference keeps the object alive during the call.
            const ChangeGuard guard(box);
            const Arguments arguments{L, 2, lua_gettop(L)};
            return arguments.Call(arguments.Choose(method), box->self);
        },
        [&] { return method.FullName(); });
}

int CallNativeCallback(lua_State* L)
{
    // The box is null once its finalizer has run; the call then does nothing and answers no
    // results.
    const Box* box = Box::At(L, lua_upvalueindex(1));
    if (!box)
        return 0;

    const Thunk call{[](const Thunk&, void* self, void* const* arguments, void* result) -> void* {
        // Calls through a copy rather than the value in the box. An empty callback is skipped, and
        // the result stays as the frame added it.
        if (const CallbackBase callback = *static_cast<CallbackBase*>(self))
            callback.callable->Call(arguments, result);
        return nullptr;
    }};
    return Arguments{L, 1, lua_gettop(L)}.Call({call, box->valueType->signature}, box->self);
}
} // namespace

bool IsVisible(const MemberInfo& member)
{
    return member.IsMethod() ? !std::ranges::all_of(member.overloads, &FunctionInfo::hidden) : !member.hidden;
}

void PushMethod(lua_State* L, const MemberInfo& method)
{
    const lua_CFunction callStatic = [](lua_State* L) { return CallStatic(L, CalledMethod(L)); };
    // The closure keeps a bare pointer, so the description must outlive every function pushed for
    // it.
    lua_pushlightuserdata(L, const_cast<MemberInfo*>(&method));
    lua_pushcclosure(L, method.isStatic ? callStatic : CallMethod, 1);
}

int CallStatic(lua_State* L, const MemberInfo& method)
{
    // Everything on the stack counts as an argument, so the caller must leave nothing else there.
    const Arguments arguments{L, 1, lua_gettop(L)};
    return AsLuaFunction(
        L, [&] { return arguments.Call(arguments.Choose(method), nullptr); }, [&] { return method.FullName(); });
}

void PushNativeCallback(lua_State* L, const ValueType& type, const CallbackBase& callback)
{
    // Only the address matters: it is the registry key of the metatable that all callback boxes
    // share.
    static constexpr char Key = 0;
    Box::PushMetatable(L, &Key, "callback");
    // Uses up the metatable pushed above and leaves the box on top, where the closure takes it as
    // its upvalue and so keeps the copied callback alive.
    type.assign(Box::Push(L, type, nullptr, nullptr, nullptr).self, &callback);
    lua_pushcclosure(L, AsLuaFunction<CallNativeCallback>, 1);
}
