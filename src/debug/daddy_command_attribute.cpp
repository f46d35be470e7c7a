#include "debug/daddy_command_attribute.h"

#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/reflect/registry.h"

namespace
{
/// Empty when no overload will do.
Callback<void()> InvokerOf(const MemberInfo& method)
{
    for (const FunctionInfo& overload : method.overloads)
        if (overload.signature->parameters.empty() && overload.signature->result->kind == ValueKind::Void)
            return [call = overload.call] { call(nullptr); };
    return nullptr;
}

void AddCommands(const MemberInfo& method, std::vector<DaddyCommandAttribute>& commands)
{
    for (const auto& [label, text] : method.marks)
    {
        if (label != DaddyCommandAttribute::Label)
            continue;

        const Callback<void()> invoker = InvokerOf(method);
        if (!invoker)
        {
            Log::Error(fmt::format("Method {0}.{1} takes the wrong arguments for a rule checker.", method.owner->name,
                                   method.name));
            return;
        }
        commands.push_back({method.name, text, invoker});
        Log::Message("add :" + text);
    }
}
} // namespace

std::vector<DaddyCommandAttribute> DaddyCommandAttribute::Discover()
{
    std::vector<DaddyCommandAttribute> commands;
    for (const TypeInfo& type : State<Registry>().All())
        for (const MemberInfo& member : type.members)
            if (member.isStatic && member.IsMethod())
                AddCommands(member, commands);
    return commands;
}
