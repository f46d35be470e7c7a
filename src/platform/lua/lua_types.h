/*
 * Declares the one call that describes the Lua types to a registry.
 */
#pragma once

class Registry;

void DescribeLuaTypes(Registry& types);
