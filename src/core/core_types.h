/*
 * Declares the single call that registers the core types.
 */
#pragma once

class Registry;

void DescribeCoreTypes(Registry& types);
