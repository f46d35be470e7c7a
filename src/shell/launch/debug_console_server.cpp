#include "shell/launch/debug_console_server.h"

#include "platform/base/errors.h"
#include "platform/base/text.h"
#include "platform/reflect/registry.h"

void DebugConsoleServer::Describe(Registry& types)
{
    DescribeSingleton(types.Class<DebugConsoleServer, SingletonComponent>("DebugConsoleServer"))
        .Property("port", [](DebugConsoleServer& self) { return self.port; })
        .Property("forwardLog", [](DebugConsoleServer& self) { return self.forwardLog; })
        .Method("Start", &DebugConsoleServer::Start)
        .Method("RegisterAction", &DebugConsoleServer::RegisterAction)
        .Method("RunAction", &DebugConsoleServer::RunAction)
        .Internal("actions", &DebugConsoleServer::actions);
}

void DebugConsoleServer::Start(int port, bool forwardLog)
{
    this->port = port;
    this->forwardLog = forwardLog;
}

std::string DebugConsoleServer::RunAction(std::string_view key, const std::string& text)
{
    const TextAction action = actions.ValueOf(key);
    if (!action)
        throw KeyNotFoundError(fmt::format("the debug console has no action \"{}\"", key));
    return action(text);
}
