/*
 * Declares the one call that describes these components to a registry.
 */
#pragma once

class Registry;

void DescribeComponentsTypes(Registry& types);
