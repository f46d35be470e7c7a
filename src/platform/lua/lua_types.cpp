/*
 * Describes the Lua handle types first, then the environment whose signatures use them.
 */
#include "platform/lua/lua_types.h"

#include "platform/lua/lua_environment.h"

void DescribeLuaTypes(Registry& types)
{
    LuaValue::Describe(types);
    LuaEnvironment::Describe(types);
}
