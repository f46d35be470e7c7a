/*
 * Declares the single call that registers the debug types.
 */
#pragma once

class Registry;

void DescribeDebugTypes(Registry& types);
