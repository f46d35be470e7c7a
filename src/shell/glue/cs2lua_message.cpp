/*
 * Registers the message component for scripts, with both sides of each question: the event that a
 * handler subscribes to, and the `Super` method that raises it and returns the answer.
 */
#include "shell/glue/cs2lua_message.h"

#include "platform/reflect/registry.h"

void Cs2LuaMessage::Describe(Registry& types)
{
    // The `Super` methods are virtual, so a call through these member pointers runs a derived
    // class's override.
    types.Class<Cs2LuaMessage, Component>("Cs2LuaMessage")
        .Event("OnGetScrollItemTemplate", &Cs2LuaMessage::OnGetScrollItemTemplate)
        .Event("OnGetResourcePath", &Cs2LuaMessage::OnGetResourcePath)
        .Event("OnCanGameCost", &Cs2LuaMessage::OnCanGameCost)
        .Event("OnGameCost", &Cs2LuaMessage::OnGameCost)
        .Event("OnIsGameCost", &Cs2LuaMessage::OnIsGameCost)
        .Method("SuperGetScrollItemTemplate", &Cs2LuaMessage::SuperGetScrollItemTemplate)
        .Method("SuperGetResourcePath", &Cs2LuaMessage::SuperGetResourcePath)
        .Method("SuperCanGameCost", &Cs2LuaMessage::SuperCanGameCost)
        .Method("SuperGameCost", &Cs2LuaMessage::SuperGameCost)
        .Method("SuperIsGameCost", &Cs2LuaMessage::SuperIsGameCost);
}
