/*
 * Declares the one function that registers the effects' types.
 */
#pragma once

class Registry;

void DescribeEffectsTypes(Registry& types);
